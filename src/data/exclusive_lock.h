#pragma once

#include <QString>

class SqlDatabase;

// A file is replaced only while this process holds its exclusive lock, so
// that no other program's transaction is open on it and no later commit of
// theirs goes to the file being replaced. Takes the lock (BEGIN EXCLUSIVE on
// the open connection, waiting as long as any statement waits); empty when
// taken, else "NORVANE_MAIN.mdb is in use by another program; close it
// first" or the reason it could not be taken.
QString lockExclusively(SqlDatabase& db);
