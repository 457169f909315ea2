#pragma once

#include <QString>
#include <QStringList>

// Saves what can be read of a damaged main database: a fresh main file is
// made at the target and every row that can still be read is copied into
// it, table by table, rowids kept. The damaged file is opened read-only and
// never written.
namespace MainRecovery {

struct Result {
    bool made = false;  // the new file exists (even when rows were lost)
    bool whole = false; // every row was read
    QStringList report; // one line per table, then what could not be read
};

Result Recover(const QString& damagedPath, const QString& targetPath, const QString& password);

} // namespace Main_Recovery
