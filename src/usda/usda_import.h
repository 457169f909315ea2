#pragma once

#include <QString>

// Builds NORVANE_USDA.mdb from the USDA Standard Reference "abbreviated"
// files (ABBREV.txt, FOOD_DES.txt, WEIGHT.txt). Columns are mapped by their
// field names through one layout table per release, picked by field count.
struct UsdaImportResult {
    bool ok = false;
    QString error;  // names the file and line
    QString layout; // "SR21" or "SR28"
    int foods = 0;
    int weights = 0;
};

namespace UsdaImport {
// Writes the database to a temporary file beside target and renames it over
// target only when everything succeeded; on failure nothing is left behind.
// An empty release names the data after its layout.
UsdaImportResult build(const QString& sourceDir, const QString& targetFile, const QString& password,
                       const QString& release = QString());
} // namespace UsdaImport
