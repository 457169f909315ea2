#include "data/schema.h"

#include "data/db_names.h"
#include "data/folded_keys.h"
#include "data/sql_database.h"
#include "data/unicode_case.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <functional>

namespace {

QString nutrientColumns(int count) {
    QStringList columns;
    for (const QString& field : nutrientFields(count))
        columns << QStringLiteral("\"%1\" REAL").arg(field);
    return columns.join(QStringLiteral(", "));
}

QString mainVersion1() {
    return QStringLiteral(
               "CREATE TABLE T_Pantry (PANTRY_ID INTEGER PRIMARY KEY AUTOINCREMENT,"
               " PANTRY_NAME TEXT, PANTRY_AMNT INTEGER, PANTRY_MEAS TEXT, PANTRY_COST REAL,"
               " PANTRY_COST_LAST_TOUCHED DATETIME, PANTRY_CREATE_DATE DATETIME,"
               " PANTRY_GMWT_CONV TEXT, PANTRY_FACTOR REAL, PANTRY_MEMO TEXT, NDB_NO TEXT,"
               " NDB_NAME TEXT, %1);"
               "CREATE INDEX IX_Pantry_Name ON T_Pantry (PANTRY_NAME COLLATE UNICASE);"
               "CREATE TABLE T_Recipe (RCPE_ID INTEGER PRIMARY KEY AUTOINCREMENT, RCPE_NAME TEXT,"
               " RCPE_SERV INTEGER, RCPE_MEMO TEXT, RCPE_CKBK_ID INTEGER);"
               "CREATE INDEX IX_Recipe_Name ON T_Recipe (RCPE_NAME COLLATE UNICASE);"
               "CREATE TABLE T_Indg (INDG_RCPE_ID INTEGER, INDG_AMNT TEXT, INDG_MEAS TEXT,"
               " INDG_PANTRY_ID INTEGER);"
               "CREATE INDEX IX_Indg_Recipe ON T_Indg (INDG_RCPE_ID);"
               "CREATE INDEX IX_Indg_Pantry ON T_Indg (INDG_PANTRY_ID);"
               "CREATE INDEX IX_Indg_Meas ON T_Indg (INDG_MEAS COLLATE UNICASE);"
               "CREATE TABLE T_Meal (MEAL_ID INTEGER PRIMARY KEY AUTOINCREMENT, MEAL_NAME TEXT,"
               " MEAL_MEMO TEXT);"
               "CREATE INDEX IX_Meal_Name ON T_Meal (MEAL_NAME COLLATE UNICASE);"
               "CREATE TABLE T_Meal_Child (MEAL_CHILD_PARENT_ID INTEGER, MEAL_CHILD_RCPE_ID "
               "INTEGER);"
               "CREATE INDEX IX_Meal_Child_Parent ON T_Meal_Child (MEAL_CHILD_PARENT_ID);"
               "CREATE INDEX IX_Meal_Child_Recipe ON T_Meal_Child (MEAL_CHILD_RCPE_ID);"
               "CREATE TABLE T_Group (GROUP_ID INTEGER PRIMARY KEY AUTOINCREMENT, GROUP_NAME TEXT,"
               " GROUP_MEMO TEXT);"
               "CREATE INDEX IX_Group_Name ON T_Group (GROUP_NAME COLLATE UNICASE);"
               "CREATE TABLE T_Group_Child (GROUP_CHILD_PARENT_ID INTEGER,"
               " GROUP_CHILD_RCPE_ID INTEGER);"
               "CREATE INDEX IX_Group_Child_Parent ON T_Group_Child (GROUP_CHILD_PARENT_ID);"
               "CREATE INDEX IX_Group_Child_Recipe ON T_Group_Child (GROUP_CHILD_RCPE_ID);"
               "CREATE TABLE T_Meas (MEAS_ID INTEGER PRIMARY KEY AUTOINCREMENT, MEAS_NAME TEXT,"
               " MEAS_MY_LIST INTEGER NOT NULL DEFAULT 0);"
               "CREATE INDEX IX_Meas_Name ON T_Meas (MEAS_NAME COLLATE UNICASE);"
               "CREATE TABLE T_Meas_Conv (MEAS_CONV_MEAS_ID INTEGER, MEAS_CONV_MEAS TEXT,"
               " MEAS_CONV_FACTOR REAL);"
               "CREATE INDEX IX_Meas_Conv_Meas ON T_Meas_Conv (MEAS_CONV_MEAS_ID);")
        .arg(nutrientColumns(kNutrientCount));
}

QString custVersion1() {
    return QStringLiteral(
        "CREATE TABLE T_CUST (CUST_N_FILTER TEXT, CUST_DECIMAL_PT INTEGER,"
        " CUST_SAVE_DESKTOP INTEGER, CUST_SHOW_HINT INTEGER, CUST_NUM_LOGINS INTEGER,"
        " CUST_CUR_VERSION TEXT, CUST_USDA_VERSION TEXT, CUST_GRID_WIDTH TEXT,"
        " CUST_IMAGE_PATH TEXT, CUST_EXPORT_PATH TEXT, CUST_LEGACY_PATH TEXT,"
        " CUST_LAST_ACCESS TEXT);"
        "CREATE TABLE T_DESKTOP (DESKTOP_FORM_NAME TEXT, DESKTOP_TOP INTEGER,"
        " DESKTOP_LEFT INTEGER, DESKTOP_WIDTH INTEGER, DESKTOP_HEIGHT INTEGER);"
        "CREATE TABLE T_NUTR_NAMES (NUTR_NO INTEGER PRIMARY KEY, NUTR_NAME TEXT, NUTR_UNITS TEXT,"
        " NUTR_FIELD TEXT);");
}

QString usdaVersion1() {
    return QStringLiteral(
               "CREATE TABLE T_DESC (NDB_No TEXT PRIMARY KEY, Long_Desc TEXT);"
               "CREATE INDEX IX_Desc_Long_Desc ON T_DESC (Long_Desc COLLATE UNICASE);"
               "CREATE TABLE T_USDA (NDB_No TEXT PRIMARY KEY, %1);"
               "CREATE TABLE T_WEIGHT (NDB_No TEXT, Seq INTEGER, Amount REAL, Msre_Desc TEXT,"
               " Gm_Wgt REAL);"
               "CREATE INDEX IX_Weight_Food ON T_WEIGHT (NDB_No, Seq);"
               "CREATE TABLE T_VERSION (VERSION TEXT);")
        .arg(nutrientColumns(kUsdaNutrientCount));
}

// Version 2: the case-blind indexes of version 1 used a collation only
// this program registered, so no other SQLite tool could read or check the
// files. Each looked-up name gets a folded twin column with a plain index.
bool addFoldedKeys(SqlDatabase& db, DbKind kind) {
    for (const FoldedKey& key : foldedKeys()) {
        const bool inUsda = key.table == DbNames::kDesc;
        if (inUsda != (kind == DbKind::Usda))
            continue;
        const QString index = QStringLiteral("IX_%1_%2").arg(key.table, key.keyColumn);
        // The name rides in the index too: a list reads names in folded
        // order from the index alone, without a look-up per row.
        if (!db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT;"
                                    "CREATE INDEX %3 ON %1 (%2, \"%4\");")
                         .arg(key.table, key.keyColumn, index, key.column)))
            return false;
        QList<QPair<qint64, QString>> rows;
        {
            SqlQuery read = db.query(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %1 IS NOT NULL")
                                         .arg(key.column, key.table));
            while (read.next())
                rows.append({read.value(0).toLongLong(), read.value(1).toString()});
            if (!read.error().isEmpty())
                return false;
        }
        const QString update =
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(key.table, key.keyColumn);
        for (const auto& row : rows)
            if (!db.query(update).bind(1, foldKey(row.second)).bind(2, row.first).exec())
                return false;
    }
    const QStringList oldIndexes =
        kind == DbKind::Usda
            ? QStringList{QStringLiteral("IX_Desc_Long_Desc")}
            : QStringList{QStringLiteral("IX_Pantry_Name"), QStringLiteral("IX_Recipe_Name"),
                          QStringLiteral("IX_Indg_Meas"),   QStringLiteral("IX_Meal_Name"),
                          QStringLiteral("IX_Group_Name"),  QStringLiteral("IX_Meas_Name")};
    for (const QString& index : oldIndexes)
        if (!db.exec(QStringLiteral("DROP INDEX IF EXISTS ") + index))
            return false;
    return true;
}

// Version 3: the pantry list shows every name with its measure. With the
// measure in the folded names' index the list reads that small index alone
// instead of every wide row of the table (200,000 items: 12 MB, not 100).
// Look-ups by the folded name use the new index as they used the old.
QString mainVersion3() {
    return QStringLiteral("CREATE INDEX IX_T_Pantry_Name_Meas ON T_Pantry"
                          " (PANTRY_NAME_KEY, PANTRY_NAME, PANTRY_MEAS);"
                          "DROP INDEX IF EXISTS IX_T_Pantry_PANTRY_NAME_KEY;");
}

// Version 4: a recipe's menu price per serving, for its food cost; empty
// until the user sets one.
QString mainVersion4() {
    return QStringLiteral("ALTER TABLE T_Recipe ADD COLUMN RCPE_MENU_PRICE REAL;");
}

// Version 3: branded foods, with the maker, the barcode (looked up by the
// find) and the package's serving.
QString usdaVersion3() {
    return QStringLiteral("CREATE TABLE %1 (%2 TEXT PRIMARY KEY, %3 TEXT, %4 TEXT, %5 TEXT, %6 REAL,"
                          " %7 TEXT, %8 TEXT, %9 TEXT);"
                          "CREATE INDEX IX_Brand_Gtin_Upc ON %1 (%5);")
        .arg(DbNames::kBrand, DbNames::kNdbNo, DbNames::kBrandOwner, DbNames::kBrandName,
             DbNames::kBrandGtinUpc, DbNames::kBrandServingSize, DbNames::kBrandServingSizeUnit,
             DbNames::kBrandHouseholdServing, DbNames::kBrandCategory);
}

using Step = std::function<bool(SqlDatabase&)>;

Step sqlStep(QString (*sql)()) {
    return [sql](SqlDatabase& db) { return db.exec(sql()); };
}

// Step i brings a file from version i to version i + 1.
QList<Step> stepsOf(DbKind kind) {
    const Step foldedKeys = [kind](SqlDatabase& db) { return addFoldedKeys(db, kind); };
    switch (kind) {
    case DbKind::Main:
        return {sqlStep(mainVersion1), foldedKeys, sqlStep(mainVersion3), sqlStep(mainVersion4)};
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
    return int(stepsOf(kind).size());
}

bool migrate(SqlDatabase& db, DbKind kind, QString* error) {
    return migrateTo(db, kind, currentVersion(kind), error);
}

bool migrateTo(SqlDatabase& db, DbKind kind, int target, QString* error) {
    if (target > currentVersion(kind)) {
        if (error)
            *error =
                QCoreApplication::translate("Schema", "there is no schema version %1").arg(target);
        return false;
    }
    const int version = db.schemaVersion();
    if (version == target)
        return true;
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
    bool ok = transaction.isActive();
    for (int step = version; ok && step < target; ++step)
        ok = steps.at(step)(db);
    ok = ok && db.setSchemaVersion(target) && transaction.commit();
    if (!ok && error)
        *error = db.lastError();
    return ok;
}

QString damage(SqlDatabase& db, CheckDepth depth) {
    const SqlFailureWatch watch(db);
    const QStringList problems =
        db.texts(depth == CheckDepth::Quick ? QStringLiteral("PRAGMA quick_check")
                                            : QStringLiteral("PRAGMA integrity_check"));
    if (watch.busy())
        return watch.readFailureText();
    if (!watch.failed() && problems == QStringList{QStringLiteral("ok")})
        return QString();
    const QString why = watch.failed() ? watch.reason() : problems.join(QStringLiteral("; "));
    return QFileInfo(db.path()).fileName() +
           QCoreApplication::translate("Schema", " is damaged: ") + why +
           QCoreApplication::translate("Schema",
                                       "\nRestore a backup, or see what norvane-db check reports.");
}

bool holdsDatabase(SqlDatabase& db) {
    return db.schemaVersion() > 0 ||
           db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() > 0;
}

} // namespace Schema
