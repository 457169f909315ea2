#pragma once

#include <QString>

struct sqlite3;

// Case-insensitive matching for all of Unicode ("crème" finds "Crème"), which
// SQLite's own NOCASE only does for ASCII.
namespace UnicodeCase {
// Registers the collation UNICASE and the function unifold(text).
void registerWith(sqlite3* db);
int compare(const QString& a, const QString& b);
bool equal(const QString& a, const QString& b);
} // namespace UnicodeCase
