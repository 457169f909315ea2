/*
 * Makes a kitchen on a PostgreSQL server in three ways and examines one that exists. create,
 * restoreFrom and moveFrom differ only in the two callbacks they hand to makeKitchen, which owns
 * the connection, the test for an empty database, the transaction and the order of the steps. The
 * callbacks write rows and report through a Result, whose ok turns true only after the commit.
 * check opens two connections of its own instead, makes nothing, and gathers what it finds as
 * lines of text.
 */
#include "setup/server_kitchen.h"

#include "data/db_files.h"
#include "data/schema.h"
#include "data/sql_database.h"
#include "setup/backup.h"
#include "setup/kitchen_cooks.h"
#include "setup/seed_data.h"
#include "usda/usda_import.h"

#include <QCoreApplication>
#include <QDir>
#include <functional>
#include <tuple>

namespace {

using ServerKitchen::kUsdaSchema;

// Every table the database holds outside the server's own catalogues.
QStringList tablesIn(SqlDatabase& db) {
    // Each name comes as schema.table, sorted, so a refusal names the same first tables every
    // time. The catalogue view lists views too, so a database with a view in it does not count as
    // empty.
    return db.texts(QStringLiteral(
        "SELECT table_schema || '.' || table_name FROM information_schema.tables "
        "WHERE table_schema NOT IN ('pg_catalog', 'information_schema') ORDER BY 1"));
}

// Cooks read the USDA tables; only the database's owner changes them.
bool grantUsdaReading(SqlDatabase& usda) {
    // SELECT on a table is of no use without USAGE on its schema, so both are granted. ALL TABLES
    // covers just the tables that exist at that moment, hence the call after they are made; the
    // default privileges cover those the same owner adds later.
    return usda.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO PUBLIC").arg(kUsdaSchema)) &&
           usda.exec(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO PUBLIC")
                         .arg(kUsdaSchema)) &&
           usda.exec(QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA %1 GRANT SELECT ON "
                                    "TABLES TO PUBLIC")
                         .arg(kUsdaSchema));
}

// Without a source the tables get just their version row, with one the importer fills them. Either
// way success adds one line to result.done, and failure leaves its reason in result.error for
// makeKitchen to pass on.
bool fillUsda(SqlDatabase& usda, const QString& usdaSource, const QString& release,
              ServerKitchen::Result& result) {
    if (usdaSource.isEmpty()) {
        if (!usda.query(QStringLiteral("INSERT INTO T_VERSION (VERSION) VALUES (?)"))
                 .bind(1, release)
                 .exec()) {
            result.error = usda.lastError();
            return false;
        }
        result.done << QCoreApplication::translate(
                           "ServerKitchen", "Created the empty USDA tables in schema usda on %1")
                           .arg(usda.displayName());
        return true;
    }
    const UsdaImportResult imported = UsdaImport::fill(QStringList{usdaSource}, usda, release);
    if (!imported.ok) {
        result.error =
            QCoreApplication::translate("ServerKitchen", "USDA import failed: ") + imported.error;
        return false;
    }
    // The two texts go into one arg call, so a percent sign followed by a digit inside the layout
    // name is not taken for the next marker. The counts are numbers and can be chained.
    result.done << QCoreApplication::translate(
                       "ServerKitchen",
                       "Imported %1 foods and %2 weights (%3) into schema usda on %4")
                       .arg(imported.foods)
                       .arg(imported.weights)
                       .arg(imported.layout, usda.displayName());
    return true;
}

// Rows copied with their keys: each key column's next value follows the
// largest key, so the next row added gets a key of its own.
bool continueKeys(SqlDatabase& db, const QStringList& tables) {
    // texts gives back rows and no success flag, so the watch is what notices a failed statement.
    const SqlFailureWatch watch(db);
    for (const QString& table : tables) {
        const QString key = db.rowKeyColumn(table);
        // The false makes the sequence hand out the set value itself next: with a largest key of
        // 41 it is set to 42 and the next row gets 42, and an empty table starts at 1. For a
        // column without a sequence the WHERE drops all rows and setval gets a null name, which
        // does nothing. The column name is lowered because pg_get_serial_sequence takes it
        // literally.
        db.texts(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), "
                                "COALESCE(MAX(%1), 0) + 1, false) FROM %2 "
                                "WHERE pg_get_serial_sequence(?, ?) IS NOT NULL")
                     .arg(key, table),
                 {table.toLower(), key.toLower(), table.toLower(), key.toLower()});
    }
    return !watch.failed();
}

// The kitchen's connection and the USDA tables' one; false with why not.
bool openKitchenConnections(SqlDatabase& main, SqlDatabase& usda, const QString& connInfo,
                            const ServerPassword& password, QString* error) {
    // The USDA connection is tried only once the main one is open, so main.isOpen() afterwards
    // tells which of the two holds the reason.
    if (main.openServer(connInfo, {QStringLiteral("public"), kUsdaSchema}, password) &&
        usda.openServer(connInfo, {kUsdaSchema}, password))
        return true;
    *error = main.isOpen() ? usda.lastError() : main.lastError();
    return false;
}

// What fills the made tables, inside the one transaction.
using Fill = std::function<bool(SqlDatabase& db, ServerKitchen::Result& result)>;

// The USDA tables and the main ones are made and filled on one connection
// in one transaction, so the server holds either the whole kitchen or
// nothing of it. The USDA part goes first; its lines are told after the
// main part's, as a user reads a kitchen.
ServerKitchen::Result makeKitchen(const QString& connInfo, const ServerPassword& password,
                                  TestHooks* hooks, const Fill& fillMain, const Fill& fillUsda) {
    // ok stays false through every early return; it is set at the very end, after the commit.
    ServerKitchen::Result result;
    SqlDatabase db;
    db.setTestHooks(hooks);
    // The connection starts with the USDA schema alone because the USDA tables are made first;
    // useSchemas puts public in front before the main tables are made.
    if (!db.openServer(connInfo, {kUsdaSchema}, password)) {
        result.error = db.lastError();
        return result;
    }
    // The watch must exist before the tables are listed: a failed read also gives an empty list,
    // which would pass for an empty database.
    const SqlFailureWatch watch(db);
    const QStringList present = tablesIn(db);
    if (watch.failed()) {
        result.error = watch.reason();
        return result;
    }
    // The message names at most three tables: with five present it shows three and then dots, with
    // exactly three no dots.
    if (!present.isEmpty()) {
        result.error = QCoreApplication::translate(
                           "ServerKitchen", "%1 holds tables already (%2); a kitchen is made "
                                            "only in an empty database. Nothing was written.")
                           .arg(db.displayName(),
                                present.mid(0, 3).join(QStringLiteral(", ")) +
                                    (present.size() > 3 ? QStringLiteral(", ...") : QString()));
        return result;
    }
    SqlTransaction work(db);
    QString error;
    ServerKitchen::Result usdaPart;
    // The migration reports into error and the fill into usdaPart.error, so an empty error means
    // that the migration passed and the fill failed.
    if (!Schema::migrate(db, DbKind::Usda, &error) || !fillUsda(db, usdaPart)) {
        result.error = error.isEmpty() ? usdaPart.error : error;
        return result;
    }
    if (!db.useSchemas({QStringLiteral("public"), kUsdaSchema}) ||
        !Schema::migrate(db, DbKind::Main, &error)) {
        // useSchemas has no error argument; when it fails, error is still empty and the
        // connection's own last error is used.
        result.error = error.isEmpty() ? db.lastError() : error;
        return result;
    }
    if (!fillMain(db, result))
        return result;
    // The grants wait until both migrations have made the tables they apply to. They belong to the
    // same transaction, so a failed grant keeps the whole kitchen from being committed.
    if (!KitchenCooks::grantToCooks(db, &error)) {
        result.error = error;
        return result;
    }
    if (!grantUsdaReading(db) || !work.commit()) {
        result.error = db.lastError();
        return result;
    }
    result.done << usdaPart.done;
    result.ok = true;
    return result;
}

// Copies the rows with their old keys and then moves the key sequences past them. An insert that
// brings its own key does not advance a PostgreSQL sequence, so without the second step the next
// new row could be given a key already in use.
bool copyInto(SqlDatabase& from, SqlDatabase& to, const QStringList& tables,
              ServerKitchen::Result& result) {
    if (!Backup::copyTables(from, to, tables, &result.done, &result.error))
        return false;
    if (!continueKeys(to, tables)) {
        result.error = to.lastError();
        return false;
    }
    return true;
}

// One link that check follows: a row of table is lost when its column holds a value that no
// parentKey of parentTable has. The text stays untranslated until check fills in the number of
// lost rows.
struct Reference {
    const char* what; // "%1 recipe lines name no recipe"
    QString table;
    QString column;
    QString parentTable;
    QString parentKey;
};

// QT_TRANSLATE_NOOP only marks a text for the translators and leaves it as it is. Its context must
// stay the one check passes to translate, or the translation is not found. T_Indg, T_Meal_Child
// and T_Group_Child come twice because their rows point at two parents.
QList<Reference> references() {
    return {
        {QT_TRANSLATE_NOOP("ServerKitchen", "%1 recipe lines name no recipe"), "T_Indg",
         "INDG_RCPE_ID", "T_Recipe", "RCPE_ID"},
        {QT_TRANSLATE_NOOP("ServerKitchen", "%1 recipe lines name no pantry item"), "T_Indg",
         "INDG_PANTRY_ID", "T_Pantry", "PANTRY_ID"},
        {QT_TRANSLATE_NOOP("ServerKitchen", "%1 meal members belong to no meal"), "T_Meal_Child",
         "MEAL_CHILD_PARENT_ID", "T_Meal", "MEAL_ID"},
        {QT_TRANSLATE_NOOP("ServerKitchen", "%1 meal members name no recipe"), "T_Meal_Child",
         "MEAL_CHILD_RCPE_ID", "T_Recipe", "RCPE_ID"},
        {QT_TRANSLATE_NOOP("ServerKitchen", "%1 group members belong to no group"), "T_Group_Child",
         "GROUP_CHILD_PARENT_ID", "T_Group", "GROUP_ID"},
        {QT_TRANSLATE_NOOP("ServerKitchen", "%1 group members name no recipe"), "T_Group_Child",
         "GROUP_CHILD_RCPE_ID", "T_Recipe", "RCPE_ID"},
        {QT_TRANSLATE_NOOP("ServerKitchen", "%1 conversions name no measure"), "T_Meas_Conv",
         "MEAS_CONV_MEAS_ID", "T_Meas", "MEAS_ID"},
    };
}

// Whether the connection's schema is this program's; else why not.
QString versionProblem(SqlDatabase& db, DbKind kind) {
    // An empty answer means the versions are equal. With 5 as the current version, a stored 4 is
    // reported as older and a stored 6 as made by a newer program.
    const int stored = db.schemaVersion();
    const int current = Schema::currentVersion(kind);
    if (stored == current)
        return QString();
    return stored < current
               ? QCoreApplication::translate("ServerKitchen",
                                             "schema version %1, older than this program's %2; the "
                                             "program brings it up to date when it opens it")
                     .arg(stored)
                     .arg(current)
               : QCoreApplication::translate(
                     "ServerKitchen", "schema version %1, made by a newer version of the program")
                     .arg(stored);
}

} // namespace

namespace ServerKitchen {

// Only a failed connection ends the check early. Every later problem is collected, so error can
// hold several lines, and done can hold good lines although ok is false.
Result check(const QString& connInfo, const ServerPassword& password) {
    Result result;
    SqlDatabase main;
    SqlDatabase usda;
    if (!openKitchenConnections(main, usda, connInfo, password, &result.error))
        return result;
    QStringList problems;
    // The tuples carry pointers, so the loop works on the two open connections themselves.
    for (auto [db, kind, name] :
         {std::tuple{&main, DbKind::Main,
                     QCoreApplication::translate("ServerKitchen", "the kitchen")},
          std::tuple{&usda, DbKind::Usda,
                     QCoreApplication::translate("ServerKitchen", "the USDA tables")}}) {
        const QString problem = versionProblem(*db, kind);
        if (problem.isEmpty())
            result.done << QCoreApplication::translate("ServerKitchen",
                                                       "%1 on %2: schema version %3: ok")
                               .arg(name, db->displayName())
                               .arg(db->schemaVersion());
        else
            problems << QCoreApplication::translate("ServerKitchen", "%1 on %2: %3")
                            .arg(name, db->displayName(), problem);
    }
    // A count that fails would read as 0 and look like no lost rows. The watch turns such a
    // failure into a problem of its own after the loop.
    const SqlFailureWatch watch(main);
    for (const Reference& reference : references()) {
        // With parents 1, 2 and 3, a row holding 7 is counted. One holding null is not, since NOT
        // IN gives unknown for it.
        const qint64 lost =
            main.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 NOT IN (SELECT %3 "
                                       "FROM %4)")
                            .arg(reference.table, reference.column, reference.parentKey,
                                 reference.parentTable))
                .toLongLong();
        if (lost > 0)
            problems << QCoreApplication::translate("ServerKitchen", reference.what).arg(lost);
    }
    if (watch.failed())
        problems << watch.reason();
    // This line needs the versions to be right as well, because their problems are in the same
    // list.
    if (problems.isEmpty())
        result.done << QCoreApplication::translate("ServerKitchen", "the stored rows on %1: ok")
                           .arg(main.displayName());
    result.error = problems.join(QLatin1Char('\n'));
    result.ok = problems.isEmpty();
    return result;
}

Result create(const QString& connInfo, const ServerPassword& password, const QString& usdaSource,
              const QString& release) {
    // seedMain can fail without giving a reason; the connection's last error then stands in.
    const Fill seed = [](SqlDatabase& main, Result& result) {
        if (!SeedData::seedMain(main, &result.error)) {
            if (result.error.isEmpty())
                result.error = main.lastError();
            return false;
        }
        result.done << QCoreApplication::translate(
                           "ServerKitchen",
                           "Created the kitchen's tables and seed measurements on %1")
                           .arg(main.displayName());
        return true;
    };
    // The callback refers to this function's arguments, which is sound because makeKitchen runs it
    // before returning. It is passed last but runs first.
    return makeKitchen(connInfo, password, nullptr, seed, [&](SqlDatabase& usda, Result& result) {
        return fillUsda(usda, usdaSource, release, result);
    });
}

Result restoreFrom(QIODevice& document, const QString& connInfo,
                   const ServerPassword& password, const QString& usdaSource,
                   const QString& release) {
    // The document is not read until makeKitchen has found the database empty and filled the USDA
    // tables, so a backup refused at this point gives up that work too.
    const Fill restore = [&](SqlDatabase& main, Result& result) {
        if (!Backup::restoreMain(document, main, &result.error))
            return false;
        // Restored rows bring their own keys, so the sequences need the same step as after a copy.
        if (!continueKeys(main, Backup::mainTables())) {
            result.error = main.lastError();
            return false;
        }
        result.done << QCoreApplication::translate("ServerKitchen", "Restored the kitchen into %1")
                           .arg(main.displayName());
        return true;
    };
    return makeKitchen(connInfo, password, nullptr, restore, [&](SqlDatabase& usda, Result& result) {
        return fillUsda(usda, usdaSource, release, result);
    });
}

// Opens both files and compares their versions before the server is contacted, so a wrong password
// or an old folder costs nothing there.
Result moveFrom(const QString& folder, const QString& password, const QString& connInfo,
                const ServerPassword& serverPassword, TestHooks* hooks) {
    SqlDatabase mainFile;
    SqlDatabase usdaFile;
    for (auto [db, kind] :
         {std::pair{&mainFile, DbKind::Main}, std::pair{&usdaFile, DbKind::Usda}}) {
        const QString path = QDir(folder).filePath(DbFiles::fileName(kind));
        if (!db->open(path, password, SqlDatabase::OpenMode::ReadOnlyFile)) {
            Result result;
            result.error = QCoreApplication::translate("ServerKitchen", "%1: cannot be opened: %2")
                               .arg(path, db->lastError());
            return result;
        }
        // The server's tables are made at the current version and the rows are copied column by
        // column, so the file must match exactly. It is open for reading only and cannot be
        // brought up to date on the way.
        if (db->schemaVersion() != Schema::currentVersion(kind)) {
            Result result;
            result.error = QCoreApplication::translate(
                               "ServerKitchen",
                               "%1 is not of this version of the program; open the folder with "
                               "the program once, then move it")
                               .arg(path);
            return result;
        }
    }
    return makeKitchen(
        connInfo, serverPassword, hooks,
        [&](SqlDatabase& main, Result& result) {
            return copyInto(mainFile, main, Backup::mainTables(), result);
        },
        [&](SqlDatabase& usda, Result& result) {
            // The comma expression adds the closing line and still yields true. The USDA lines are
            // told after the main ones, so this one ends the whole report.
            return copyInto(usdaFile, usda, Backup::usdaTables(), result) &&
                   (result.done << QCoreApplication::translate("ServerKitchen",
                                                               "Moved the kitchen in %1 to %2")
                                       .arg(QDir::toNativeSeparators(folder), usda.displayName()),
                    true);
        });
}

} // namespace ServerKitchen
