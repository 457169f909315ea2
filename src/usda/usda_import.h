#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class SqlDatabase;

// Builds NORVANE_USDA.mdb from a USDA release in a folder, read by the
// UsdaSource for the files it holds.
struct UsdaImportResult {
    bool ok = false;
    QString error;  // names the file and line
    QString layout; // the source's layout, such as "SR21" or "SR28"
    int foods = 0;
    int weights = 0;
    int skipped = 0; // foods of a later release that an earlier one holds
};

namespace UsdaImport {
// Told at each tenth of a release read: its folder, the share done, the rows read.
using Progress = std::function<void(const QString& folder, int percent, qint64 rows)>;

// Writes the database to a temporary file beside target and renames it over
// target only when everything succeeded; on failure nothing is left behind.
// An empty release names the data after its layout.
UsdaImportResult build(const QString& sourceDir, const QString& targetFile, const QString& password,
                       const QString& release = QString());
// Several releases in one file (such as SR Legacy and Branded Foods), read
// in the order given; a food that two of them hold is kept from the first.
UsdaImportResult build(const QStringList& sourceDirs, const QString& targetFile,
                       const QString& password, const QString& release, const Progress& progress);

// Reads the releases in sourceDirs, in that order, into the USDA tables of
// db, within the caller's transaction (a server's USDA schema, made and empty).
UsdaImportResult fill(const QStringList& sourceDirs, SqlDatabase& db, const QString& release,
                      const Progress& progress = Progress());

// How many pantry items of the main file are tied to a food the USDA file
// lacks (they keep their stored values); -1 when either cannot be read.
int tiedItemsLackingFood(const QString& mainFile, const QString& usdaFile, const QString& password);
// The same for open connections, such as a kitchen's on its server.
int tiedItemsLackingFood(SqlDatabase& main, SqlDatabase& usda);
} // namespace UsdaImport
