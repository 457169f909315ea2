#pragma once

#include "data/sql_engine.h"

#include "usda/usda_import.h"

#include <QString>
#include <QStringList>

class QIODevice;
class TestHooks;

// A shared kitchen made on a PostgreSQL server (password: the run's, asked
// when the server wants one libpq found nowhere): the main tables with their
// seed measurements in the database's public schema, the USDA tables in a
// schema of their own that every role may read and only the owner writes.
namespace ServerKitchen {
// The schema of the USDA tables, beside the kitchen's own in public.
inline const QString kUsdaSchema = QStringLiteral("usda");

struct Result {
    bool ok = false;
    QStringList done; // what was made, one line each
    QString error;    // names the server; never the connection string
};

// Only in a database that holds no table yet; all or nothing. The USDA
// tables are filled from usdaSource when it is given, else left empty
// under the release name given.
Result create(const QString& connInfo, const ServerPassword& password, const QString& usdaSource,
              const QString& release);

// A kitchen's main and USDA data copied from its files into an empty
// database, in one transaction, the files only read; done gets each
// table's count. hooks, a test's, fail a write on the server.
Result moveFrom(const QString& folder, const QString& password, const QString& connInfo,
                const ServerPassword& serverPassword, TestHooks* hooks = nullptr);
// A backup's main data restored into an empty database, the USDA tables
// made as create makes them; all or nothing.
// The document is read as its rows are written.
Result restoreFrom(QIODevice& document, const QString& connInfo,
                   const ServerPassword& password, const QString& usdaSource,
                   const QString& release);
// The kitchen's and the USDA tables' schema versions against this
// program's, and rows that name a row that is gone (a recipe line's recipe
// or pantry item, a meal's or group's member, a conversion's measure);
// done gets one line for each, error the first problem.
Result check(const QString& connInfo, const ServerPassword& password);

// The USDA tables of a kitchen replaced by the releases in sourceDirs, in
// one transaction: on any failure the old ones stay as they were, and
// stations reading them meanwhile see the old ones whole.
struct UsdaRebuild {
    UsdaImportResult imported; // error names the server or the source line
    QString target;            // "schema usda on the database X on HOST:PORT"
    int tiedItemsLacking = 0;  // pantry items tied to a food the new data lacks
};
UsdaRebuild importUsda(const QString& connInfo, const ServerPassword& password,
                       const QStringList& sourceDirs, const QString& release,
                       const UsdaImport::Progress& progress);
} // namespace ServerKitchen
