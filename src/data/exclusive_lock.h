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

// For a command that only reads a file whole (recover): no other program
// may write it meanwhile, while this process still reads it through other
// connections (BEGIN IMMEDIATE). Empty when taken; the same message when
// another program holds the file; a file that cannot be locked for another
// reason (too damaged to read its first page) gives the reason in
// *unlockable and empty, so that it is still read as it is.
QString lockAgainstWriters(SqlDatabase& db, QString* unlockable = nullptr);
