/*
 * Gives five tables a row version column and a unique index on their folded names. For each table
 * the column comes first, then the renaming of later duplicates, and the index last, since it
 * cannot be made while two rows share a key. A renamed measurement is carried on into the tables
 * that store it as text. The first failure ends the step with false, leaving the caller's
 * transaction uncommitted.
 */
#include "data/row_version_step.h"

#include "data/db_names.h"
#include "data/folded_keys.h"
#include "data/row_versions.h"
#include "data/schema_ops.h"
#include "data/sql_database.h"

#include <QSet>

namespace {

using SchemaOps::Op;

// Holds table and column names, not values: SQL cannot bind identifiers, so they are put into the
// statement text.
struct NamedTable {
    QString table;
    QString id;
    QString name;
    QString nameKey;
};

QList<NamedTable> namedTables() {
    using namespace DbNames;
    return {{kPantry, kPantryId, kPantryName, kPantryNameKey},
            {kRecipe, kRcpeId, kRcpeName, kRcpeNameKey},
            {kMeal, kMealId, kMealName, kMealNameKey},
            {kGroup, kGroupId, kGroupName, kGroupNameKey},
            {kMeas, kMeasId, kMeasName, kMeasNameKey}};
}

// Where a measurement is named by its text rather than its key.
bool renameMeasurementUses(SqlDatabase& db, const QString& from, const QString& to) {
    using namespace DbNames;
    // An ingredient's text and its folded key change in one statement, so the two stay in step.
    // The && stops at the first update that fails.
    return db.query(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %2 = ?")
                        .arg(kIngredient, kIndgMeas, kIndgMeasKey))
               .bindAll({to, foldKey(to), from})
               .exec() &&
           db.query(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(kPantry, kPantryMeas))
               .bindAll({to, from})
               .exec() &&
           db.query(
                 QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(kMeasConv, kMeasConvMeas))
               .bindAll({to, from})
               .exec();
}

bool renameLaterDuplicates(SqlDatabase& db, const NamedTable& named) {
    struct Row {
        qint64 id;
        QString name;
    };
    // Collected first and renamed after the read is closed, so no query is open on the table while
    // its rows change. With ids 1 "Salt", 4 "SALT" and 9 "salt", this gets 4 and 9, which become
    // "SALT (2)" and "salt (3)".
    QList<Row> later;
    {
        QSet<QString> seen;
        // Ordering by id makes the lowest id the one that keeps its name. Rows without a key are
        // left out; a unique index lets several NULLs stand.
        SqlQuery read = db.query(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %3 IS NOT NULL"
                                                " ORDER BY %1")
                                     .arg(named.id, named.name, named.nameKey, named.table));
        while (read.next()) {
            const QString key = read.value(2).toString();
            if (seen.contains(key))
                later.append({read.value(0).toLongLong(), read.value(1).toString()});
            seen.insert(key);
        }
        // A failed read also ends the loop; unchecked, it would pass for a complete list.
        if (!read.error().isEmpty())
            return false;
    }
    const QString rename = QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                               .arg(named.table, named.name, named.nameKey, named.id);
    for (const Row& row : later) {
        // Asked one at a time: each new name is taken before the next is chosen.
        const QString name = RowVersions::firstFreeName(db, named.table, named.nameKey, row.name);
        if (!db.query(rename).bindAll({name, foldKey(name), row.id}).exec())
            return false;
        if (named.table == DbNames::kMeas && !renameMeasurementUses(db, row.name, name))
            return false;
    }
    return true;
}

} // namespace

namespace Schema {

bool addRowVersions(SqlDatabase& db) {
    for (const NamedTable& named : namedTables()) {
        // The default gives rows already stored version 1, the same version stampNew reports for a
        // new row.
        const QList<Op> ops{
            Op::addColumn(named.table, {RowVersions::kColumn, SchemaOps::ColumnType::Integer,
                                        QStringLiteral("NOT NULL DEFAULT 1")}),
            Op::createUniqueIndex(QStringLiteral("UX_%1_Name").arg(named.table), named.table,
                                  {{named.nameKey}})};
        if (!SchemaOps::apply(db, {ops.first()}) || !renameLaterDuplicates(db, named) ||
            !SchemaOps::apply(db, {ops.last()}))
            return false;
    }
    return true;
}

} // namespace Schema
