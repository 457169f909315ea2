#include "setup/backup.h"
#include "setup/backup_sql.h"

#include "data/sql_database.h"

#include <QCoreApplication>

namespace {

// One table's rows, each written into the other database as it is read,
// so memory stays flat however many rows the table holds.
bool copyTable(SqlDatabase& from, SqlDatabase& to, const QString& table, qint64* copied,
               QString* error) {
    const QStringList columns = BackupSql::columnsOf(from, table);
    const QStringList targetColumns =
        BackupSql::columnsMatching(to, table, columns, from.displayName(), error);
    if (targetColumns.isEmpty()) {
        if (error->isEmpty())
            *error = QCoreApplication::translate("Backup", "%1: %2 has no columns or no rows")
                         .arg(from.displayName(), table);
        return false;
    }
    const QString insert = BackupSql::insertInto(table, targetColumns);
    const SqlFailureWatch readWatch(from);
    SqlQuery rows = from.query(BackupSql::selectAll(table, columns));
    *copied = 0;
    while (rows.next()) {
        SqlQuery write = to.query(insert);
        for (int column = 0; column < columns.size(); ++column)
            write.bind(column + 1, rows.value(column));
        if (!write.exec()) {
            *error = QStringLiteral("%1: %2").arg(table, write.error());
            return false;
        }
        ++*copied;
    }
    if (readWatch.failed()) {
        *error = readWatch.readFailureText();
        return false;
    }
    return BackupSql::countMatches(to, table, *copied, to.displayName(), error);
}

} // namespace

namespace Backup {

bool copyTables(SqlDatabase& from, SqlDatabase& to, const QStringList& tables, QStringList* counts,
                QString* error) {
    for (const QString& table : tables) {
        qint64 rows = 0;
        if (!copyTable(from, to, table, &rows, error))
            return false;
        *counts
            << (rows == 1
                    ? QCoreApplication::translate("Backup", "%1: 1 row").arg(table)
                    : QCoreApplication::translate("Backup", "%1: %2 rows").arg(table).arg(rows));
    }
    return true;
}

} // namespace Backup
