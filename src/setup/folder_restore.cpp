/*
 * Restores a backup into a folder that is new or empty. The work happens in a sibling folder: the
 * databases are made, the backup is written into them, and the files are checked and synced,
 * before a single rename puts the folder in place. One error string links the steps: while it is
 * empty the next one runs, and otherwise the temporary folder is removed and the error reported.
 */
#include "setup/folder_restore.h"

#include "data/db_files.h"
#include "data/sql_database.h"
#include "data/tmdb.h"
#include "setup/backup.h"
#include "setup/data_folder_maker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Works for folders as well as files, since a read-only descriptor is enough for fsync. Syncing a
// folder puts the names in it on disk, which syncing the files alone does not ensure.
bool syncPath(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Every page of each file readable and every index sound, then on disk.
// File-only: SQLite's integrity check of the folder's files.
QString checkFilesAndSync(const QString& dir, const QString& password) {
    for (DbKind kind : DbFiles::allKinds()) {
        const QString path = QDir(dir).filePath(DbFiles::fileName(kind));
        SqlDatabase db;
        if (!db.open(path, password, SqlDatabase::OpenMode::ReadOnlyFile))
            return TMDB::OpenFailure{kind, db.lastError()}.message();
        // SQLite answers "ok" for a sound file; any other text describes a problem and goes into
        // the message.
        const QString check = db.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (check != QLatin1String("ok"))
            return QCoreApplication::translate("FolderRestore", "%1 does not check: %2")
                .arg(DbFiles::fileName(kind), check);
        // Closed first, so that the sync comes after SQLite has finished with the file.
        db.close();
        if (!syncPath(path))
            return QCoreApplication::translate("FolderRestore", "%1 cannot be synced to disk")
                .arg(DbFiles::fileName(kind));
    }
    // The folder comes last, when each file in it has been synced. An empty string means success.
    return syncPath(dir)
               ? QString()
               : QCoreApplication::translate("FolderRestore", "%1 cannot be synced to disk")
                     .arg(dir);
}

// Returns the reason for a failure, or an empty string. Both connections end with this function,
// before the check opens the files again.
QString restoreInto(const QString& dir, QIODevice& document, const QString& password) {
    SqlDatabase main;
    SqlDatabase settings;
    // Each database is paired with its kind, so the message can name the file that did not open.
    for (auto [db, kind] : {std::pair{&main, DbKind::Main}, std::pair{&settings, DbKind::Cust}})
        if (!db->open(QDir(dir).filePath(DbFiles::fileName(kind)), password,
                      SqlDatabase::OpenMode::ExistingFile))
            return TMDB::OpenFailure{kind, db->lastError()}.message();
    QString error;
    return Backup::restore(document, main, settings, &error) ? QString() : error;
}

// rename(2) moves the whole folder in one step. An empty target folder (made
// by the user beforehand) is taken away first, so a cut here leaves none.
bool moveIntoPlace(const QString& temporary, const QString& target) {
    // rmdir removes empty folders only, so a target that has gained files since the earlier check
    // makes the move fail and keeps them.
    if (QFileInfo(target).isDir() && !QDir().rmdir(target))
        return false;
    // The two folders are siblings, so the rename stays within the same parent. Syncing that
    // parent afterwards makes the new name last through a power cut.
    return std::rename(QFile::encodeName(temporary).constData(),
                       QFile::encodeName(target).constData()) == 0 &&
           syncPath(QFileInfo(target).absolutePath());
}

} // namespace

namespace FolderRestore {

Result restore(const Request& request) {
    Result result;
    // The path is made absolute and loses a trailing slash, so the suffix names a sibling and not
    // a folder inside the target: "/srv/data/" gives "/srv/data.restoring".
    const QString target = QDir::cleanPath(QDir(request.target).absolutePath());
    const QString temporary = target + kTemporarySuffix;
    // Looked for before the general test for an empty folder, so the message can name the database
    // file found.
    for (DbKind kind : DbFiles::allKinds())
        if (QFileInfo::exists(QDir(target).filePath(DbFiles::fileName(kind)))) {
            result.errors << QCoreApplication::translate(
                                 "FolderRestore", "%1 holds %2 already; restore makes a new data "
                                                  "folder only")
                                 .arg(request.target, DbFiles::fileName(kind));
            return result;
        }
    if (QFileInfo(target).isDir() && !QDir(target).isEmpty()) {
        result.errors << QCoreApplication::translate(
                             "FolderRestore",
                             "%1 is not empty; restore makes a new data folder only")
                             .arg(QDir::toNativeSeparators(target));
        return result;
    }
    // Must be cleared before the files are made: makeMissing() skips files that exist, so
    // leftovers would be taken over into this restore.
    if (QFileInfo::exists(temporary)) {
        if (!QDir(temporary).removeRecursively()) {
            result.errors << QCoreApplication::translate(
                                 "FolderRestore",
                                 "%1, left by a restore that did not finish, cannot "
                                 "be removed")
                                 .arg(QDir::toNativeSeparators(temporary));
            return result;
        }
        result.notes << QCoreApplication::translate(
                            "FolderRestore", "Removed %1, left by a restore that did not finish.")
                            .arg(QDir::toNativeSeparators(temporary));
    }
    const DataFolderMaker::Result made = DataFolderMaker::makeMissing(
        temporary, request.usdaSource, request.release, request.password);
    // The early stops leave ok false and the temporary folder where it is, as a killed process
    // would.
    if (request.stopAfterStep == 1)
        return result;
    // The backup is read only if all files were made; otherwise their errors, one to a line,
    // become the error of the whole restore.
    QString error = made.ok ? restoreInto(temporary, *request.document, request.password)
                            : made.errors.join(QLatin1Char('\n'));
    if (request.stopAfterStep == 2)
        return result;
    if (error.isEmpty())
        error = checkFilesAndSync(temporary, request.password);
    if (request.stopAfterStep == 3)
        return result;
    // A failed check skips the move, so the target is left as it was.
    if (error.isEmpty() && !moveIntoPlace(temporary, target))
        error = QCoreApplication::translate("FolderRestore", "%1 cannot be moved to %2")
                    .arg(QDir::toNativeSeparators(temporary), QDir::toNativeSeparators(target));
    if (!error.isEmpty()) {
        QDir(temporary).removeRecursively(); // nothing half made is left
        result.errors << error;
        return result;
    }
    // Set only here, after the move. Each earlier return leaves ok at false.
    result.ok = true;
    return result;
}

} // namespace FolderRestore
