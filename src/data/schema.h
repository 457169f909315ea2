#pragma once

#include "data/db_files.h"

class SqlDatabase;

// Each file records its schema version in PRAGMA user_version. Opening an
// older file brings it up to date in one transaction; version 0 is an empty
// file, so creating a database is migrating it from nothing.
namespace Schema {
int currentVersion(DbKind kind);
// False, with a reason, for a file from a newer program or a failed step.
bool migrate(SqlDatabase& db, DbKind kind, QString* error);
// The same, stopping at an older version (tests make files of past versions).
bool migrateTo(SqlDatabase& db, DbKind kind, int target, QString* error);
// Empty when SQLite's check finds the file sound; else what to tell the
// user: the file, "is damaged" and the reason, or that it is in use. The
// quick check skips the indexes' agreement with their tables.
enum class CheckDepth { Quick, Whole };
QString damage(SqlDatabase& db, CheckDepth depth = CheckDepth::Quick);
// False for an empty file (such as one of zero bytes): only the database
// tool makes new files, the program never fills an empty one.
bool holdsDatabase(SqlDatabase& db);
} // namespace Schema
