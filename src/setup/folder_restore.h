#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// Makes a new data folder from a backup, all or nothing: the three files are
// built in a temporary folder beside the target ("<target>.restoring") and
// moved into place only when each is written, synced, checked whole and
// holds the backup's row counts. A restore cut short leaves no target
// folder, or only the temporary one, which the next restore removes.
namespace FolderRestore {
inline const QString kTemporarySuffix = QStringLiteral(".restoring");

struct Request {
    QIODevice* document = nullptr; // open for reading; read once, in pieces
    QString target;
    QString usdaSource;
    QString release;
    QString password;
    // Tests: stop after this step as a kill there would (1: files made in the
    // temporary folder, 2: backup written into them, 3: checked and synced);
    // 0 runs whole.
    int stopAfterStep = 0;
};

struct Result {
    bool ok = false;
    QStringList notes;  // said on standard error before the outcome
    QStringList errors; // each names its file
};

Result restore(const Request& request);
} // namespace FolderRestore
