#pragma once

#include <QString>

class SqlDatabase;

// Case-insensitive matching for all of Unicode ("crème" finds "Crème"), which
// SQLite's own NOCASE only does for ASCII.
namespace UnicodeCase {
// Registers the collation UNICASE and the function unifold(text) that files
// of schema version 1 need while they are converted.
void registerWith(SqlDatabase& db);
int compare(const QString& a, const QString& b);
bool equal(const QString& a, const QString& b);
} // namespace UnicodeCase
