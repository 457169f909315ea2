#pragma once

class SqlDatabase;

namespace Schema {
// The main data's version 5: a row version on every record a user opens
// and saves, and each kind's folded names made unique by an index, so two
// stations cannot both store one name. Names that already fold alike keep
// the first (in posting order); each later one becomes "Name (2)", "Name
// (3)" ..., a measurement's uses following it, so no row is lost.
bool addRowVersions(SqlDatabase& db);
} // namespace Schema
