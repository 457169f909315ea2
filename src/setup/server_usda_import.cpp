// A kitchen's USDA tables on its server rebuilt from a new release.
#include "data/db_files.h"
#include "data/schema.h"
#include "data/sql_database.h"
#include "setup/backup.h"
#include "setup/server_kitchen.h"

#include <QCoreApplication>

namespace {

// Emptied, not dropped: the tables keep their grants and schema version,
// and readers keep the old rows until the commit.
bool emptyTables(SqlDatabase& usda) {
    // Runs inside the caller's transaction and stops at the first failure, whose reason the caller
    // takes from the connection.
    for (const QString& table : Backup::usdaTables())
        if (!usda.exec(QStringLiteral("DELETE FROM %1").arg(table)))
            return false;
    return true;
}

} // namespace

namespace ServerKitchen {

// The import works on the usda connection alone; main serves only for the count at the end.
UsdaRebuild importUsda(const QString& connInfo, const ServerPassword& password,
                       const QStringList& sourceDirs, const QString& release,
                       const UsdaImport::Progress& progress) {
    UsdaRebuild rebuild;
    UsdaImportResult& result = rebuild.imported;
    SqlDatabase main;
    SqlDatabase usda;
    if (!main.openServer(connInfo, {QStringLiteral("public"), kUsdaSchema}, password) ||
        !usda.openServer(connInfo, {kUsdaSchema}, password)) {
        result.error = main.isOpen() ? usda.lastError() : main.lastError();
        return rebuild;
    }
    rebuild.target =
        QCoreApplication::translate("ServerKitchen", "schema usda on %1").arg(usda.displayName());
    {
        // holdsDatabase answers false both for a missing kitchen and for a failed read, and the
        // watch tells them apart.
        const SqlFailureWatch watch(usda);
        if (!Schema::holdsDatabase(usda)) {
            result.error =
                watch.failed()
                    ? watch.reason()
                    : QCoreApplication::translate(
                          "ServerKitchen", "%1 holds no kitchen; make one with norvane-db create "
                                           "--server")
                          .arg(usda.displayName());
            return rebuild;
        }
    }
    SqlTransaction work(usda);
    QString error;
    // The tables are brought to the current version first, so the import fills the layout it
    // expects.
    if (!Schema::migrate(usda, DbKind::Usda, &error)) {
        result.error = error;
        return rebuild;
    }
    if (!emptyTables(usda)) {
        result.error = usda.lastError();
        return rebuild;
    }
    // result refers to rebuild.imported, so this replaces all its fields at once, error included.
    result = UsdaImport::fill(sourceDirs, usda, release, progress);
    if (!result.ok)
        return rebuild;
    if (!work.commit()) {
        // The import has already set ok to true, so a failed commit must take it back.
        result.ok = false;
        result.error = usda.lastError();
        return rebuild;
    }
    // Counted after the commit because main is a separate connection, which could not see the new
    // rows earlier.
    rebuild.tiedItemsLacking = UsdaImport::tiedItemsLackingFood(main, usda);
    return rebuild;
}

} // namespace ServerKitchen
