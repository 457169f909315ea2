#pragma once

#include <QString>

class SqlDatabase;

// Builds NORVANE_USDA.mdb from a USDA release in a folder, read by the
// UsdaSource for the files it holds.
struct UsdaImportResult {
    bool ok = false;
    QString error;  // names the file and line
    QString layout; // the source's layout, such as "SR21" or "SR28"
    int foods = 0;
    int weights = 0;
};

namespace UsdaImport {
// Writes the database to a temporary file beside target and renames it over
// target only when everything succeeded; on failure nothing is left behind.
// An empty release names the data after its layout.
UsdaImportResult build(const QString& sourceDir, const QString& targetFile, const QString& password,
                       const QString& release = QString());

// Reads the release in sourceDir into the USDA tables of db, within the
// caller's transaction (a server's USDA schema, made and empty).
UsdaImportResult fill(const QString& sourceDir, SqlDatabase& db, const QString& release);

// How many pantry items of the main file are tied to a food the USDA file
// lacks (they keep their stored values); -1 when either cannot be read.
int tiedItemsLackingFood(const QString& mainFile, const QString& usdaFile, const QString& password);
} // namespace UsdaImport
