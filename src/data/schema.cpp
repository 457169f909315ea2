/*
 * Builds and upgrades the three kinds of database from lists of steps, one step per version. The
 * version stored in a file says which step comes next, and the length of the kind's list is the
 * current version. migrateTo runs the steps still due and stores the new version in one
 * transaction. A new file passes through the same steps as an old one, so later steps rely on the
 * tables, columns and index names that earlier ones made. damage and holdsDatabase stand apart
 * from this and only look at a database.
 */
#include "data/schema.h"

#include "data/db_names.h"
#include "data/folded_keys.h"
#include "data/row_version_step.h"
#include "data/schema_ops.h"
#include "data/sql_database.h"
#include "data/unicode_case.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <functional>

namespace {

using SchemaOps::Column;
using SchemaOps::ColumnType;
using SchemaOps::IndexColumn;
using SchemaOps::Op;

// T_Pantry and T_USDA both append these columns after their own, each with its own count, so the
// field names of the two tables come from one source, nutrientFields.
QList<Column> nutrientColumns(int count) {
    QList<Column> columns;
    for (const QString& field : nutrientFields(count))
        columns.append({field, ColumnType::Real, QString(), true});
    return columns;
}

Op index(const QString& name, const QString& table, const QString& column) {
    return Op::createIndex(name, table, {{column}});
}

// The last flag asks for the collation that only this program registers. Just the version 1 lists
// use it, and addFoldedKeys drops each index made here, so an index added through this function in
// a later step would bring the collation back.
Op caseBlindIndex(const QString& name, const QString& table, const QString& column) {
    return Op::createIndex(name, table, {{column, false, true}});
}

// A file at version 1 or above does not run this list again, so an edit here reaches new files
// only and leaves existing ones different. A change to the tables belongs in a new step at the end
// of stepsOf, which new files run as well; that is why the folded keys, the menu price and the row
// versions are absent here.
QList<Op> mainVersion1() {
    const ColumnType key = ColumnType::AutoKey;
    const ColumnType integer = ColumnType::Integer;
    const ColumnType real = ColumnType::Real;
    const ColumnType text = ColumnType::Text;
    const ColumnType date = ColumnType::DateTime;
    // The type is spelled out because the + needs a QList on its left; a bare braced list has no
    // operators.
    const QList<Column> pantry =
        QList<Column>{{QStringLiteral("PANTRY_ID"), key},
                      {QStringLiteral("PANTRY_NAME"), text},
                      {QStringLiteral("PANTRY_AMNT"), integer},
                      {QStringLiteral("PANTRY_MEAS"), text},
                      {QStringLiteral("PANTRY_COST"), real},
                      {QStringLiteral("PANTRY_COST_LAST_TOUCHED"), date},
                      {QStringLiteral("PANTRY_CREATE_DATE"), date},
                      {QStringLiteral("PANTRY_GMWT_CONV"), text},
                      {QStringLiteral("PANTRY_FACTOR"), real},
                      {QStringLiteral("PANTRY_MEMO"), text},
                      {QStringLiteral("NDB_NO"), text},
                      {QStringLiteral("NDB_NAME"), text}} +
        nutrientColumns(kNutrientCount);
    // Each index stands after the table it is made on. T_Indg, T_Meal_Child and T_Group_Child link
    // records by plain integer ids without constraint text, so these definitions do not remove or
    // refuse child rows when a parent goes. Both ids of each link are indexed, for look-ups from
    // either side.
    return {
        Op::createTable(QStringLiteral("T_Pantry"), pantry),
        caseBlindIndex(QStringLiteral("IX_Pantry_Name"), QStringLiteral("T_Pantry"),
                       QStringLiteral("PANTRY_NAME")),
        Op::createTable(QStringLiteral("T_Recipe"), {{QStringLiteral("RCPE_ID"), key},
                                                     {QStringLiteral("RCPE_NAME"), text},
                                                     {QStringLiteral("RCPE_SERV"), integer},
                                                     {QStringLiteral("RCPE_MEMO"), text},
                                                     {QStringLiteral("RCPE_CKBK_ID"), integer}}),
        caseBlindIndex(QStringLiteral("IX_Recipe_Name"), QStringLiteral("T_Recipe"),
                       QStringLiteral("RCPE_NAME")),
        Op::createTable(QStringLiteral("T_Indg"), {{QStringLiteral("INDG_RCPE_ID"), integer},
                                                   {QStringLiteral("INDG_AMNT"), text},
                                                   {QStringLiteral("INDG_MEAS"), text},
                                                   {QStringLiteral("INDG_PANTRY_ID"), integer}}),
        index(QStringLiteral("IX_Indg_Recipe"), QStringLiteral("T_Indg"),
              QStringLiteral("INDG_RCPE_ID")),
        index(QStringLiteral("IX_Indg_Pantry"), QStringLiteral("T_Indg"),
              QStringLiteral("INDG_PANTRY_ID")),
        caseBlindIndex(QStringLiteral("IX_Indg_Meas"), QStringLiteral("T_Indg"),
                       QStringLiteral("INDG_MEAS")),
        Op::createTable(QStringLiteral("T_Meal"), {{QStringLiteral("MEAL_ID"), key},
                                                   {QStringLiteral("MEAL_NAME"), text},
                                                   {QStringLiteral("MEAL_MEMO"), text}}),
        caseBlindIndex(QStringLiteral("IX_Meal_Name"), QStringLiteral("T_Meal"),
                       QStringLiteral("MEAL_NAME")),
        Op::createTable(QStringLiteral("T_Meal_Child"),
                        {{QStringLiteral("MEAL_CHILD_PARENT_ID"), integer},
                         {QStringLiteral("MEAL_CHILD_RCPE_ID"), integer}}),
        index(QStringLiteral("IX_Meal_Child_Parent"), QStringLiteral("T_Meal_Child"),
              QStringLiteral("MEAL_CHILD_PARENT_ID")),
        index(QStringLiteral("IX_Meal_Child_Recipe"), QStringLiteral("T_Meal_Child"),
              QStringLiteral("MEAL_CHILD_RCPE_ID")),
        Op::createTable(QStringLiteral("T_Group"), {{QStringLiteral("GROUP_ID"), key},
                                                    {QStringLiteral("GROUP_NAME"), text},
                                                    {QStringLiteral("GROUP_MEMO"), text}}),
        caseBlindIndex(QStringLiteral("IX_Group_Name"), QStringLiteral("T_Group"),
                       QStringLiteral("GROUP_NAME")),
        Op::createTable(QStringLiteral("T_Group_Child"),
                        {{QStringLiteral("GROUP_CHILD_PARENT_ID"), integer},
                         {QStringLiteral("GROUP_CHILD_RCPE_ID"), integer}}),
        index(QStringLiteral("IX_Group_Child_Parent"), QStringLiteral("T_Group_Child"),
              QStringLiteral("GROUP_CHILD_PARENT_ID")),
        index(QStringLiteral("IX_Group_Child_Recipe"), QStringLiteral("T_Group_Child"),
              QStringLiteral("GROUP_CHILD_RCPE_ID")),
        Op::createTable(QStringLiteral("T_Meas"),
                        {{QStringLiteral("MEAS_ID"), key},
                         {QStringLiteral("MEAS_NAME"), text},
                         {QStringLiteral("MEAS_MY_LIST"), integer,
                          QStringLiteral("NOT NULL DEFAULT 0")}}),
        caseBlindIndex(QStringLiteral("IX_Meas_Name"), QStringLiteral("T_Meas"),
                       QStringLiteral("MEAS_NAME")),
        Op::createTable(QStringLiteral("T_Meas_Conv"),
                        {{QStringLiteral("MEAS_CONV_MEAS_ID"), integer},
                         {QStringLiteral("MEAS_CONV_MEAS"), text},
                         {QStringLiteral("MEAS_CONV_FACTOR"), real}}),
        index(QStringLiteral("IX_Meas_Conv_Meas"), QStringLiteral("T_Meas_Conv"),
              QStringLiteral("MEAS_CONV_MEAS_ID")),
    };
}

// The settings kind has this one step, so its current version is 1. T_CUST has no key column, and
// nothing in its definition limits it to a single row.
QList<Op> custVersion1() {
    const ColumnType integer = ColumnType::Integer;
    const ColumnType text = ColumnType::Text;
    return {
        Op::createTable(QStringLiteral("T_CUST"), {{QStringLiteral("CUST_N_FILTER"), text},
                                                   {QStringLiteral("CUST_DECIMAL_PT"), integer},
                                                   {QStringLiteral("CUST_SAVE_DESKTOP"), integer},
                                                   {QStringLiteral("CUST_SHOW_HINT"), integer},
                                                   {QStringLiteral("CUST_NUM_LOGINS"), integer},
                                                   {QStringLiteral("CUST_CUR_VERSION"), text},
                                                   {QStringLiteral("CUST_USDA_VERSION"), text},
                                                   {QStringLiteral("CUST_GRID_WIDTH"), text},
                                                   {QStringLiteral("CUST_IMAGE_PATH"), text},
                                                   {QStringLiteral("CUST_EXPORT_PATH"), text},
                                                   {QStringLiteral("CUST_LEGACY_PATH"), text},
                                                   {QStringLiteral("CUST_LAST_ACCESS"), text}}),
        Op::createTable(QStringLiteral("T_DESKTOP"),
                        {{QStringLiteral("DESKTOP_FORM_NAME"), text},
                         {QStringLiteral("DESKTOP_TOP"), integer},
                         {QStringLiteral("DESKTOP_LEFT"), integer},
                         {QStringLiteral("DESKTOP_WIDTH"), integer},
                         {QStringLiteral("DESKTOP_HEIGHT"), integer}}),
        Op::createTable(QStringLiteral("T_NUTR_NAMES"),
                        {{QStringLiteral("NUTR_NO"), ColumnType::IntegerKey},
                         {QStringLiteral("NUTR_NAME"), text},
                         {QStringLiteral("NUTR_UNITS"), text},
                         {QStringLiteral("NUTR_FIELD"), text}}),
    };
}

// The food number is text, so leading zeros count: "01001" and "1001" are different foods. It is
// the key of T_DESC and T_USDA, with one row per food, but not of T_WEIGHT, where a food may have
// several rows; the index on number and Seq finds those in order.
QList<Op> usdaVersion1() {
    const ColumnType real = ColumnType::Real;
    const ColumnType text = ColumnType::Text;
    return {
        Op::createTable(QStringLiteral("T_DESC"), {{QStringLiteral("NDB_No"), ColumnType::TextKey},
                                                   {QStringLiteral("Long_Desc"), text}}),
        caseBlindIndex(QStringLiteral("IX_Desc_Long_Desc"), QStringLiteral("T_DESC"),
                       QStringLiteral("Long_Desc")),
        Op::createTable(QStringLiteral("T_USDA"),
                        QList<Column>{{QStringLiteral("NDB_No"), ColumnType::TextKey}} +
                            nutrientColumns(kUsdaNutrientCount)),
        Op::createTable(QStringLiteral("T_WEIGHT"), {{QStringLiteral("NDB_No"), text},
                                                     {QStringLiteral("Seq"), ColumnType::Integer},
                                                     {QStringLiteral("Amount"), real},
                                                     {QStringLiteral("Msre_Desc"), text},
                                                     {QStringLiteral("Gm_Wgt"), real}}),
        Op::createIndex(QStringLiteral("IX_Weight_Food"), QStringLiteral("T_WEIGHT"),
                        {{QStringLiteral("NDB_No")}, {QStringLiteral("Seq")}}),
        Op::createTable(QStringLiteral("T_VERSION"), {{QStringLiteral("VERSION"), text}}),
    };
}

// Version 2: the case-blind indexes of version 1 used a collation only
// this program registered, so no other SQLite tool could read or check the
// files. Each looked-up name gets a folded twin column with a plain index.
bool addFoldedKeys(SqlDatabase& db, DbKind kind) {
    // foldedKeys lists the names of both kinds in one list, so each run takes its own share. For
    // Usda only the entry on kDesc passes the test below; for Main that entry is skipped and the
    // others pass.
    for (const FoldedKey& key : foldedKeys()) {
        const bool inUsda = key.table == DbNames::kDesc;
        if (inUsda != (kind == DbKind::Usda))
            continue;
        // For T_Pantry and PANTRY_NAME_KEY this gives "IX_T_Pantry_PANTRY_NAME_KEY", the very name
        // mainVersion3 drops. A different pattern here would leave that step without its index to
        // drop.
        const QString index = QStringLiteral("IX_%1_%2").arg(key.table, key.keyColumn);
        // The name rides in the index too: a list reads names in folded
        // order from the index alone, without a look-up per row.
        if (!SchemaOps::apply(
                db, {Op::addColumn(key.table, {key.keyColumn, ColumnType::Text, QString(), false, true}),
                     Op::createIndex(index, key.table, {{key.keyColumn}, {key.column, true}})}))
            return false;
        // The tables do not share a kind of key: T_Indg has no key column and T_DESC has a text
        // one. The database object names the column that identifies a row, which is read below as
        // a 64-bit number.
        const QString rowKey = db.rowKeyColumn(key.table);
        QList<QPair<qint64, QString>> rows;
        {
            // The placeholders are out of order on purpose: %3 puts the row key first, so value(0)
            // is the key and value(1) the name. Rows without a name are skipped and keep a NULL
            // key. The inner block closes the read before the updates write to the same table.
            SqlQuery read = db.query(QStringLiteral("SELECT %3, %1 FROM %2 WHERE %1 IS NOT NULL")
                                         .arg(key.column, key.table, rowKey));
            while (read.next())
                rows.append({read.value(0).toLongLong(), read.value(1).toString()});
            // The loop ends alike on the last row and on an error. Going on after an error would
            // leave some names without a key, and look-ups by key would miss them.
            if (!read.error().isEmpty())
                return false;
        }
        const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                   .arg(key.table, key.keyColumn, rowKey);
        // foldKey is program code that SQL cannot call here, so each row needs an UPDATE of its
        // own. They run inside migrateTo's transaction, which spares a commit per row.
        for (const auto& row : rows)
            if (!db.query(update).bind(1, foldKey(row.second)).bind(2, row.first).exec())
                return false;
    }
    // These are the indexes caseBlindIndex made; the ones on id columns use no collation and stay.
    // The second list is Main's: stepsOf gives the settings kind no folded-key step, so Cust does
    // not get here.
    const QStringList oldIndexes =
        kind == DbKind::Usda
            ? QStringList{QStringLiteral("IX_Desc_Long_Desc")}
            : QStringList{QStringLiteral("IX_Pantry_Name"), QStringLiteral("IX_Recipe_Name"),
                          QStringLiteral("IX_Indg_Meas"),   QStringLiteral("IX_Meal_Name"),
                          QStringLiteral("IX_Group_Name"),  QStringLiteral("IX_Meas_Name")};
    QList<Op> drops;
    for (const QString& index : oldIndexes)
        drops << Op::dropIndex(index);
    return SchemaOps::apply(db, drops);
}

// Version 3: the pantry list shows every name with its measure. With the
// measure in the folded names' index the list reads that small index alone
// instead of every wide row of the table (200,000 items: 12 MB, not 100).
// Look-ups by the folded name use the new index as they used the old.
QList<Op> mainVersion3() {
    // PANTRY_NAME_KEY has to come first, as an index serves a search from its leading columns. The
    // name and the measure follow only so that the list finds them without going to the table.
    return {Op::createIndex(QStringLiteral("IX_T_Pantry_Name_Meas"), QStringLiteral("T_Pantry"),
                            {{QStringLiteral("PANTRY_NAME_KEY")},
                             {QStringLiteral("PANTRY_NAME")},
                             {QStringLiteral("PANTRY_MEAS")}}),
            Op::dropIndex(QStringLiteral("IX_T_Pantry_PANTRY_NAME_KEY"))};
}

// Version 4: a recipe's menu price per serving, for its food cost; empty
// until the user sets one.
QList<Op> mainVersion4() {
    // The column has no default, so existing recipes hold NULL, which stays distinct from a price
    // of 0.
    return {Op::addColumn(QStringLiteral("T_Recipe"),
                          {QStringLiteral("RCPE_MENU_PRICE"), ColumnType::Real})};
}

// Version 3: branded foods, with the maker, the barcode (looked up by the
// find) and the package's serving.
QList<Op> usdaVersion3() {
    const ColumnType text = ColumnType::Text;
    // The food number is the key, so a food has at most one brand row. The barcode's index is not
    // unique: several foods may carry the same code, and a look-up by it can give more than one
    // row.
    return {Op::createTable(DbNames::kBrand, {{DbNames::kNdbNo, ColumnType::TextKey},
                                              {DbNames::kBrandOwner, text},
                                              {DbNames::kBrandName, text},
                                              {DbNames::kBrandGtinUpc, text},
                                              {DbNames::kBrandServingSize, ColumnType::Real},
                                              {DbNames::kBrandServingSizeUnit, text},
                                              {DbNames::kBrandHouseholdServing, text},
                                              {DbNames::kBrandCategory, text}}),
            Op::createIndex(QStringLiteral("IX_Brand_Gtin_Upc"), DbNames::kBrand,
                            {{DbNames::kBrandGtinUpc}})};
}

using Step = std::function<bool(SqlDatabase&)>;

// Takes the function rather than its list, so the operations are built only when the step runs.
// currentVersion builds the whole list of steps just to count them, and this keeps that cheap.
Step sqlStep(QList<Op> (*ops)()) {
    return [ops](SqlDatabase& db) { return SchemaOps::apply(db, ops()); };
}

// Step i brings a file from version i to version i + 1.
QList<Step> stepsOf(DbKind kind) {
    // Captures kind by value, because the step is called after stepsOf has returned.
    const Step foldedKeys = [kind](SqlDatabase& db) { return addFoldedKeys(db, kind); };
    switch (kind) {
    case DbKind::Main:
        // The position is the version, so a new step goes at the end; one put in the middle would
        // shift the others, and existing files would skip it or repeat a neighbour. The order also
        // matters for content: mainVersion3 replaces an index the folded-key step made, and
        // addRowVersions needs the folded columns filled.
        return {sqlStep(mainVersion1), foldedKeys, sqlStep(mainVersion3), sqlStep(mainVersion4),
                Schema::addRowVersions};
    case DbKind::Cust:
        return {sqlStep(custVersion1)};
    case DbKind::Usda:
        return {sqlStep(usdaVersion1), foldedKeys, sqlStep(usdaVersion3)};
    }
    return {};
}

} // namespace

namespace Schema {

int currentVersion(DbKind kind) {
    // Counted from the lists above: 5 for Main, 1 for Cust and 3 for Usda. Adding a step raises
    // the number by itself.
    return int(stepsOf(kind).size());
}

bool migrate(SqlDatabase& db, DbKind kind, QString* error) {
    return migrateTo(db, kind, currentVersion(kind), error);
}

bool migrateTo(SqlDatabase& db, DbKind kind, int target, QString* error) {
    // Refused before the database is touched; this also keeps the index into the steps below
    // within the list.
    if (target > currentVersion(kind)) {
        if (error)
            *error =
                QCoreApplication::translate("Schema", "there is no schema version %1").arg(target);
        return false;
    }
    // A version of 0 means no step has been run yet. A file already at the target returns without
    // opening a transaction.
    const int version = db.schemaVersion();
    if (version == target)
        return true;
    // Steps lead upwards only, so a file above the target is refused and left unchanged.
    if (version > target) {
        if (error)
            *error = QCoreApplication::translate("Schema",
                                                 "it was made by a newer version of the program");
        return false;
    }
    // Files of version 1 name the old collation in their indexes; it is
    // known to the connection only while they are converted.
    UnicodeCase::registerWith(db);
    SqlTransaction transaction(db);
    const auto steps = stepsOf(kind);
    // prepareSchema is for a database still at version 0 and runs before its first step. If the
    // transaction did not start, neither it nor the steps run.
    bool ok = transaction.isActive() && (version > 0 || db.prepareSchema());
    // A Usda file at version 1 with target 3 runs steps 1 and 2, the folded keys and then the
    // brand table. The first step that fails stops the loop.
    for (int step = version; ok && step < target; ++step)
        ok = steps.at(step)(db);
    // The version is written in the same transaction as the tables, so a stored number cannot run
    // ahead of the steps it stands for. After a failure, neither the version nor the commit is
    // reached.
    ok = ok && db.setSchemaVersion(target) && transaction.commit();
    if (!ok && error)
        *error = db.lastError();
    return ok;
}

// Returns an empty string when the check finds nothing wrong, otherwise a text for the user.
QString damage(SqlDatabase& db, CheckDepth depth) {
    if (db.isServer())
        return QString(); // a server checks its own pages
    const QString check = db.pageCheckSql(depth == CheckDepth::Whole);
    // Has to exist before the query runs, since it is what tells a failed read from a check that
    // answered.
    const SqlFailureWatch watch(db);
    const QStringList problems = db.texts(check);
    // A busy database says nothing about the state of its pages, so it gets its own message and is
    // not called damaged.
    if (watch.busy())
        return watch.readFailureText();
    // A sound file answers with the single row "ok". Other answers count as damage, an empty one
    // included.
    if (!watch.failed() && problems == QStringList{QStringLiteral("ok")})
        return QString();
    // When the check could not be read, the reason is the read's failure; otherwise the reported
    // problems are joined into one line, as in "first; second".
    const QString why = watch.failed() ? watch.reason() : problems.join(QStringLiteral("; "));
    return QFileInfo(db.path()).fileName() +
           QCoreApplication::translate("Schema", " is damaged: ") + why +
           QCoreApplication::translate("Schema",
                                       "\nRestore a backup, or see what norvane-db check reports.");
}

bool holdsDatabase(SqlDatabase& db) {
    // Tables without a stored version also count, so a file that migrateTo did not make is still
    // seen as holding something.
    return db.schemaVersion() > 0 || db.holdsTables();
}

} // namespace Schema
