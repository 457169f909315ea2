/*
 * Builds the SQL text and column lists for copying tables between a database and a backup, and
 * checks the result. Column names come from the database through columnsOf(), and
 * columnsMatching() maps a backup's names onto them. selectAll() and insertInto() then write the
 * statements, with columns quoted and table names put in as they are. countMatches() compares the
 * row count once the rows are written.
 */
#include "setup/backup_sql.h"

#include "data/db_names.h"
#include "data/sql_database.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// Doubles a quote within the name, so a"b becomes "a""b". The copy is needed because replace()
// changes the string it is called on.
QString quoted(const QString& identifier) {
    return QLatin1Char('"') +
           QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString quotedList(const QStringList& columns) {
    QStringList quotedColumns;
    for (const QString& column : columns)
        quotedColumns << quoted(column);
    return quotedColumns.join(QLatin1Char(','));
}

} // namespace

namespace BackupSql {

QJsonValue jsonOf(const QVariant& value) {
    if (value.isNull())
        return QJsonValue::Null;
    // Both integer types go out as 64-bit whole numbers. Types not listed, including blobs, are
    // written as their text form.
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return value.toLongLong();
    case QMetaType::Double:
        return value.toDouble();
    default:
        return value.toString();
    }
}


QStringList columnsOf(SqlDatabase& db, const QString& table) {
    QStringList columns;
    // LIMIT 0 returns no rows, but the result still describes its columns.
    SqlQuery all = db.query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(table));
    all.next();
    for (int column = 0; column < all.columnCount(); ++column)
        columns << all.columnName(column);
    // A server's rowid column stands in for SQLite's hidden one: the order
    // rows were posted in, which a copy keeps by its order, not data.
    if (const QString standIn = db.standInRowKey(table); !standIn.isEmpty())
        columns.removeAll(standIn);
    return columns;
}

// The columns are listed by name, so the values arrive in the order given and not in the table's
// own.
QString selectAll(const QString& table, const QStringList& columns) {
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
        .arg(quotedList(columns), table, postingOrder(table));
}

QString insertInto(const QString& table, const QStringList& columns) {
    QStringList marks;
    // One mark for each column: three columns give ?,?,?.
    marks.fill(QStringLiteral("?"), columns.size());
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, quotedList(columns), marks.join(QLatin1Char(',')));
}

// The names come back in the order of the given ones, so the nth name still belongs to the nth
// value of a row. An empty given list also returns an empty list, but leaves error untouched.
QStringList columnsMatching(SqlDatabase& db, const QString& table, const QStringList& given,
                            const QString& where, QString* error) {
    const QStringList own = columnsOf(db, table);
    QStringList names;
    for (const QString& column : given) {
        const auto at = std::find_if(own.cbegin(), own.cend(), [&](const QString& name) {
            return name.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (at == own.cend()) {
            *error = QCoreApplication::translate("Backup", "%1: %2 has no column \"%3\"")
                         .arg(where, table, column);
            return {};
        }
        names << *at;
    }
    return names;
}

bool countMatches(SqlDatabase& db, const QString& table, qint64 expected, const QString& where,
                  QString* error) {
    const QVariant stored = db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table));
    // An invalid result counts as a mismatch, and the message then shows an empty number of rows.
    if (stored.isValid() && stored.toLongLong() == expected)
        return true;
    *error = QCoreApplication::translate("Backup",
                                         "%1: %2 holds %3 rows after the restore, the backup %4")
                 .arg(where, table, stored.toString())
                 .arg(expected);
    return false;
}

} // namespace BackupSql
