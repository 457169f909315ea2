/*
 * Carries whole tables from one database to another, or from a backup document into a database, in
 * one JSON form: an object keyed by table name, each entry holding a list of columns and a list of
 * rows. copyTables builds that object from the source and restoreMain takes it from the document;
 * both then check it, replace the target's rows and compare the counts. No step opens a
 * transaction, so the caller must hold one on the target for a failure halfway to be undone.
 */
#include "setup/backup.h"
#include "setup/backup_sql.h"

#include "data/db_names.h"
#include "data/folded_keys.h"
#include "data/sql_database.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>
#include <optional>

namespace {

using BackupSql::columnsOf;
using BackupSql::jsonOf;

// This one list decides which USDA tables are copied, and in what order; importUsda empties the
// same ones.
const QStringList kUsdaTables = {DbNames::kDesc, DbNames::kUsda, DbNames::kWeight, DbNames::kBrand,
                                 DbNames::kVersion};

// Columns are named as the database reports them, quoted (one nutrient
// column holds a "+"); the tables are our own plain names, written bare.
QString quoted(const QString& identifier) {
    // A quote inside a name is doubled, so a"b becomes "a""b". The replacement works on a copy
    // because replace changes the string it is called on.
    return QLatin1Char('"') +
           QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}


// Reads each table into an entry of out. Values stand in the order of the listed columns, and that
// position is all that ties a value to its column later.
bool writeTables(SqlDatabase& db, const QStringList& tables, QJsonObject* out, QString* error) {
    const SqlFailureWatch watch(db);
    for (const QString& table : tables) {
        const QStringList columns = columnsOf(db, table);
        QStringList quotedColumns;
        for (const QString& column : columns)
            quotedColumns << quoted(column);
        SqlQuery rows =
            db.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                         .arg(quotedColumns.join(QLatin1Char(',')), table, postingOrder(table)));
        QJsonArray values;
        // next() gives false at the end of the rows and after a failure alike. The watch, asked
        // once after all tables, tells a short read from a complete one; until then out may be
        // incomplete.
        while (rows.next()) {
            QJsonArray row;
            for (int column = 0; column < columns.size(); ++column)
                row.append(jsonOf(rows.value(column)));
            values.append(row);
        }
        out->insert(table,
                    QJsonObject{{QStringLiteral("columns"), QJsonArray::fromStringList(columns)},
                                {QStringLiteral("rows"), values}});
    }
    if (watch.failed()) {
        *error = watch.readFailureText();
        return false;
    }
    return true;
}

// A whole number written as one stays whole, beyond 2^53 too: the parser
// keeps every integer that fits 64 bits as an integer.
bool isInteger(const QJsonValue& value) {
    // isDouble is true for every JSON number, so the type of the variant decides.
    // 9007199254740993, one above 2^53, stays exact this way, while a double would turn it into
    // 9007199254740992.
    return value.isDouble() && value.toVariant().typeId() == QMetaType::LongLong;
}

// Turns a JSON value into one to bind, null becoming an SQL null. Whatever is left at the end is
// text, because checkTables has already refused arrays, objects and booleans; toString would make
// them empty.
QVariant variantOf(const QJsonValue& value) {
    if (value.isNull())
        return QVariant();
    // Must come before the isDouble test, which whole numbers pass too and which would round the
    // large ones.
    if (isInteger(value))
        return value.toInteger();
    if (value.isDouble())
        return value.toDouble();
    return value.toString();
}

// Positions count from 0 in the document's column list; -1 means the column is not there.
struct KeyPlace {
    int name = -1;
    int folded = -1;
    QString keyColumn;
};

// Where the looked-up names of a table and their folded twins sit in the
// document's columns.
QList<KeyPlace> keyPlaces(const QString& table, const QJsonArray& columns) {
    // Names are compared without regard to case, since a file and a server may spell them
    // differently. With the columns id, name and name_key, a key from name to name_key gives the
    // places 1 and 2.
    QList<KeyPlace> places;
    for (const FoldedKey& key : foldedKeys()) {
        if (key.table.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        KeyPlace place{-1, -1, key.keyColumn};
        for (int column = 0; column < columns.size(); ++column) {
            if (columns.at(column).toString().compare(key.column, Qt::CaseInsensitive) == 0)
                place.name = column;
            if (columns.at(column).toString().compare(key.keyColumn, Qt::CaseInsensitive) == 0)
                place.folded = column;
        }
        // With one of the two columns absent there is nothing to compare, so that key is passed
        // over.
        if (place.name >= 0 && place.folded >= 0)
            places << place;
    }
    return places;
}

// A looked-up name's stored folded twin must be the fold of the name, or the
// lookups would miss the row. One left null stays null, as it was stored.
bool checkFoldedKeys(const QString& table, const QJsonArray& columns, const QJsonArray& rows,
                     const QString& partName, QString* error) {
    // Relies on every row having as many values as there are columns, which checkTables makes sure
    // of before it calls this. A table without looked-up names has no places and passes at once.
    for (const KeyPlace& key : keyPlaces(table, columns)) {
        for (const QJsonValue& row : rows) {
            const QJsonArray values = row.toArray();
            const QString text = values.at(key.name).toString();
            const QJsonValue folded = values.at(key.folded);
            if (!folded.isNull() && folded.toString() != foldKey(text)) {
                *error =
                    QCoreApplication::translate("Backup",
                                                "%1: the row of %2 named \"%3\" has %4 \"%5\", not "
                                                "the folded name")
                        .arg(partName, table, text, key.keyColumn, folded.toVariant().toString());
                return false;
            }
        }
    }
    return true;
}

// Checks the document's part for the file before anything is written.
bool checkTables(SqlDatabase& db, const QStringList& tables, const QJsonObject& part,
                 const QString& partName, QString* error) {
    // Looks for tables that do not belong before looking for missing ones. Names must match
    // exactly, case included, because replaceTables later finds the entries by the same names.
    for (auto it = part.begin(); it != part.end(); ++it)
        if (!tables.contains(it.key())) {
            *error = QCoreApplication::translate("Backup",
                                                 "%1: the table \"%2\" is not one a backup holds")
                         .arg(partName, it.key());
            return false;
        }
    for (const QString& table : tables) {
        if (!part.contains(table)) {
            *error = QCoreApplication::translate("Backup", "%1: the table \"%2\" is missing")
                         .arg(partName, table);
            return false;
        }
        // An entry that is not an object reads as an empty one and is refused below for having no
        // columns.
        const QJsonObject entry = part.value(table).toObject();
        const QJsonArray columns = entry.value(QStringLiteral("columns")).toArray();
        // A server names its columns in lower case, a file as they were made.
        QSet<QString> known;
        // Only columns the table lacks are refused. One the document leaves out is no error: the
        // insert does not name it, and the database gives it its default.
        for (const QString& column : columnsOf(db, table))
            known.insert(column.toLower());
        for (const QJsonValue& column : columns)
            if (!column.isString() || !known.contains(column.toString().toLower())) {
                *error = QCoreApplication::translate("Backup", "%1: %2 has no column \"%3\"")
                             .arg(partName, table, column.toVariant().toString());
                return false;
            }
        // An empty list of rows is valid and leaves the table empty; a missing list is not.
        if (columns.isEmpty() || !entry.value(QStringLiteral("rows")).isArray()) {
            *error = QCoreApplication::translate("Backup", "%1: %2 has no columns or no rows")
                         .arg(partName, table);
            return false;
        }
        // Values are matched to columns by position alone, so with three columns a row of two or
        // four values is refused.
        for (const QJsonValue& row : entry.value(QStringLiteral("rows")).toArray()) {
            const QJsonArray values = row.toArray();
            if (!row.isArray() || values.size() != columns.size()) {
                *error = QCoreApplication::translate("Backup",
                                                     "%1: a row of %2 does not match its columns")
                             .arg(partName, table);
                return false;
            }
            // What remains is null, number or text, the shapes variantOf can bind.
            for (const QJsonValue& value : values)
                if (value.isArray() || value.isObject() || value.isBool()) {
                    *error = QCoreApplication::translate(
                                 "Backup", "%1: a row of %2 holds a value of another shape")
                                 .arg(partName, table);
                    return false;
                }
        }
        if (!checkFoldedKeys(table, columns, entry.value(QStringLiteral("rows")).toArray(),
                             partName, error))
            return false;
    }
    return true;
}

// Inside the caller's transaction on db.
bool replaceTables(SqlDatabase& db, const QStringList& tables, const QJsonObject& part,
                   QString* error) {
    // ok ends both loops at the first failure, and nothing is undone at this level; the caller's
    // transaction has to do that.
    bool ok = true;
    for (const QString& table : tables) {
        if (!ok)
            break;
        const QJsonObject entry = part.value(table).toObject();
        QStringList columns;
        QStringList marks;
        for (const QJsonValue& column : entry.value(QStringLiteral("columns")).toArray()) {
            columns << quoted(column.toString());
            marks << QStringLiteral("?");
        }
        // The old rows go first, since the new ones may bring the same keys.
        ok = db.exec(QStringLiteral("DELETE FROM %1").arg(table));
        const QString insert =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        for (const QJsonValue& row : entry.value(QStringLiteral("rows")).toArray()) {
            if (!ok)
                break;
            // Each row gets a fresh query from the same text, which has one mark for each column.
            // Marks are bound from 1 while the values count from 0.
            SqlQuery q = db.query(insert);
            const QJsonArray values = row.toArray();
            for (int column = 0; column < values.size(); ++column)
                q.bind(column + 1, variantOf(values.at(column)));
            ok = q.exec();
            if (!ok)
                *error = QStringLiteral("%1: %2").arg(table, q.error());
        }
    }
    // A failed insert has already named its table; a failed delete has written nothing, so the
    // connection's reason is taken. This needs error to be empty on entry.
    if (!ok && error->isEmpty())
        *error = db.lastError();
    return ok;
}

// How many rows each table of a file holds against the document's part.
bool countsMatch(SqlDatabase& db, const QStringList& tables, const QJsonObject& part,
                 const QString& partName, QString* error) {
    for (const QString& table : tables) {
        const qint64 expected =
            part.value(table).toObject().value(QStringLiteral("rows")).toArray().size();
        const QVariant stored = db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table));
        // A count that could not be read is invalid and would turn into 0, which would wrongly
        // match a table expected to be empty.
        if (!stored.isValid() || stored.toLongLong() != expected) {
            *error = QCoreApplication::translate(
                         "Backup", "%1: %2 holds %3 rows after the restore, the backup %4")
                         .arg(partName, table, stored.toString())
                         .arg(expected);
            return false;
        }
    }
    return true;
}

// The document's object when it is a backup this program reads.
std::optional<QJsonObject> readDocument(const QByteArray& text, QString* error) {
    // Goes from the general to the particular: valid JSON with an object at the top, then the
    // format name, then the version. A foreign file is thus told to be no backup before its
    // version is looked at.
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        *error = QCoreApplication::translate("Backup", "not a backup: %1 at offset %2")
                     .arg(parse.errorString())
                     .arg(parse.offset);
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != Backup::kFormatName) {
        *error = QCoreApplication::translate("Backup", "not a backup of this program");
        return std::nullopt;
    }
    // A missing version is not a number and fails the same test, as do 1.5 and 1e12. The bound
    // also keeps the later casts to qint64 in range. For the message the value is wrapped in an
    // array, since a JSON document cannot hold a bare value, and the brackets are cut off again.
    const QJsonValue version = root.value(QStringLiteral("version"));
    // 1 and 1.0 are the same number; "1" is text.
    if (!version.isDouble() || version.toDouble() != std::floor(version.toDouble()) ||
        qAbs(version.toDouble()) > 1e9) {
        *error =
            QCoreApplication::translate("Backup", "the format version is not a whole number: %1")
                .arg(QString::fromUtf8(QJsonDocument(QJsonArray{version})
                                           .toJson(QJsonDocument::Compact)
                                           .mid(1)
                                           .chopped(1)));
        return std::nullopt;
    }
    if (qint64(version.toDouble()) != Backup::kFormatVersion) {
        *error = QCoreApplication::translate(
                     "Backup", "a backup of format version %1; this program reads version %2")
                     .arg(qint64(version.toDouble()))
                     .arg(Backup::kFormatVersion);
        return std::nullopt;
    }
    return root;
}

} // namespace

namespace Backup {

QStringList usdaTables() {
    return kUsdaTables;
}

// Holds all the tables in memory between reading and writing. The checks run before the first
// delete, so data that does not fit leaves the target untouched. Problems in the data are told
// under the source's name, a wrong count under the target's.
bool copyTables(SqlDatabase& from, SqlDatabase& to, const QStringList& tables, QStringList* counts,
                QString* error) {
    QJsonObject part;
    if (!writeTables(from, tables, &part, error) ||
        !checkTables(to, tables, part, from.displayName(), error) ||
        !replaceTables(to, tables, part, error) ||
        !countsMatch(to, tables, part, to.displayName(), error))
        return false;
    // Reached only when the stored counts have matched, so the numbers taken from the data are
    // those of the target too. One row has its own text; 0 reads as "0 rows".
    for (const QString& table : tables) {
        const qsizetype rows =
            part.value(table).toObject().value(QStringLiteral("rows")).toArray().size();
        *counts
            << (rows == 1
                    ? QCoreApplication::translate("Backup", "%1: 1 row").arg(table)
                    : QCoreApplication::translate("Backup", "%1: %2 rows").arg(table).arg(rows));
    }
    return true;
}

// Expects the caller's transaction on main, as copyTables does on its target.
bool restoreMain(const QByteArray& text, SqlDatabase& main, QString* error) {
    const std::optional<QJsonObject> read = readDocument(text, error);
    if (!read)
        return false;
    // A document without this part gives an empty object, which checkTables refuses by naming the
    // first missing table.
    const QJsonObject mainPart = read->value(QStringLiteral("main")).toObject();
    return checkTables(main, Backup::mainTables(), mainPart, QStringLiteral("main"), error) &&
           replaceTables(main, Backup::mainTables(), mainPart, error) &&
           countsMatch(main, Backup::mainTables(), mainPart, QStringLiteral("main"), error);
}

} // namespace Backup
