#pragma once

#include <QString>

class SqlDatabase;

// The contents a fresh database starts with.
namespace SeedData {
// Household measurements: mass, volume and count units, with a direct
// conversion for every ordered pair inside the mass group and inside the
// volume group (conversions never chain, so each useful pair is stored).
bool seedMain(SqlDatabase& db, QString* error);
// The single settings row with its defaults, and the nutrient names table.
bool seedCust(SqlDatabase& db, const QString& usdaRelease, QString* error);
} // namespace SeedData
