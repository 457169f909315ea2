#pragma once

#include "data/db_files.h"

#include <QString>

// Creates a fresh database file with its whole schema and seed data. Writes
// to a temporary file and renames it into place, so a failure leaves nothing
// behind; an existing file is never overwritten.
namespace DbCreator {
// For Usda this makes the empty tables and the release row only; the food
// data comes from UsdaImport.
bool create(DbKind kind, const QString& path, const QString& password, const QString& usdaRelease,
            QString* error);
} // namespace DbCreator
