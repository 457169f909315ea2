#include "setup/password_change.h"

#include "data/db_files.h"
#include "data/exclusive_lock.h"
#include "data/private_files.h"
#include "data/sql_database.h"
#include "data/test_hooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

// File-only: a password change rewrites the encrypted files themselves
// (ATTACH, sqlcipher_export and SQLite's PRAGMAs), so it never runs on a server.
namespace {

// True when a test asked the change to stop after this step; the stop is used up.
bool stopsAfter(TestHooks* hooks, int step) {
    if (!hooks || hooks->passwordChangeStopStep != step)
        return false;
    hooks->passwordChangeStopStep = 0;
    return true;
}

const PasswordChange::Outcome kStopped{false, QStringLiteral("stopped for a test")};

QString pathOf(const QString& dir, DbKind kind) {
    return QDir(dir).filePath(DbFiles::fileName(kind));
}

QString copyOf(const QString& dir, DbKind kind) {
    return pathOf(dir, kind) + PasswordChange::kCopySuffix;
}

// A copy and the journal SQLite may have left beside it.
bool removeCopy(const QString& dir, DbKind kind) {
    QFile::remove(copyOf(dir, kind) + QStringLiteral("-journal"));
    // True also when there was no copy to remove.
    return !QFileInfo::exists(copyOf(dir, kind)) || QFile::remove(copyOf(dir, kind));
}

void removeCopies(const QString& dir) {
    for (DbKind kind : DbFiles::allKinds())
        removeCopy(dir, kind);
}

// The file opened under the old password with its copy (new, empty, 0600)
// attached under the new one, and its exclusive lock taken: no other
// program's transaction is open on it from here until it is replaced.
bool lockWithCopy(const QString& dir, DbKind kind, const QString& oldPassword,
                  const QString& newPassword, SqlDatabase& source, QString* error) {
    const QString name = DbFiles::fileName(kind);
    if (!removeCopy(dir, kind)) {
        *error = QCoreApplication::translate("PasswordChange", "%1: an old copy cannot be removed")
                     .arg(name);
        return false;
    }
    if (!QFileInfo::exists(pathOf(dir, kind)) ||
        !source.open(pathOf(dir, kind), oldPassword, SqlDatabase::OpenMode::ExistingFile) ||
        !source.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).isValid()) {
        *error = QCoreApplication::translate("PasswordChange",
                                             "%1 does not open with the current password")
                     .arg(name);
        return false;
    }
    // Made 0600 first: ATTACH would make it under the umask.
    if (!PrivateFiles::createFile(copyOf(dir, kind), error))
        return false;
    // Attached before the lock: SQLite attaches nothing inside a transaction.
    SqlQuery attach = source.query(QStringLiteral("ATTACH DATABASE ? AS rekeyed KEY ?"));
    if (!attach.bind(1, copyOf(dir, kind)).bind(2, newPassword).exec() ||
        !source.exec(QStringLiteral("PRAGMA rekeyed.cipher_compatibility = 3"))) {
        *error = QCoreApplication::translate("PasswordChange", "%1 cannot be copied: %2")
                     .arg(name, attach.error().isEmpty() ? source.lastError() : attach.error());
        return false;
    }
    *error = lockExclusively(source);
    return error->isEmpty();
}

// The locked file copied, schema version and all. The copy is committed on
// its own, which lets the file's lock go for a moment: it is taken again at
// once, and a change that another program committed meanwhile (seen in
// data_version) refuses the change. Then the copy is opened again with the
// new password and checked.
bool makeCopy(const QString& dir, DbKind kind, const QString& newPassword, SqlDatabase& source,
              QString* error) {
    const QString name = DbFiles::fileName(kind);
    const int version = source.schemaVersion();
    const QVariant before = source.scalar(QStringLiteral("PRAGMA main.data_version"));
    const bool copied =
        source.exec(QStringLiteral("SELECT sqlcipher_export('rekeyed')")) &&
        source.exec(QStringLiteral("PRAGMA rekeyed.user_version = %1").arg(version)) &&
        source.commit() && source.exec(QStringLiteral("DETACH DATABASE rekeyed"));
    if (!copied) {
        *error = QCoreApplication::translate("PasswordChange", "%1 cannot be copied: %2")
                     .arg(name, source.lastError());
        return false;
    }
    *error = lockExclusively(source);
    if (!error->isEmpty())
        return false;
    if (source.scalar(QStringLiteral("PRAGMA main.data_version")) != before) {
        *error =
            QCoreApplication::translate(
                "PasswordChange", "%1 was changed by another program while it was copied; close "
                                  "it and try again")
                .arg(name);
        return false;
    }
    SqlDatabase copy;
    if (!copy.open(copyOf(dir, kind), newPassword, SqlDatabase::OpenMode::ExistingFile) ||
        copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString() != QLatin1String("ok")) {
        *error = QCoreApplication::translate("PasswordChange",
                                             "%1: the copy under the new password does not check")
                     .arg(name);
        return false;
    }
    return true;
}

// rename(2) replaces the file in one step; a file is never half written.
bool renameOver(const QString& from, const QString& to) {
    // Not QFile::rename, which refuses a target that already exists.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The renames are steps 5 to 7 of a change.
PasswordChange::Outcome finishRenames(const QString& dir, TestHooks* hooks) {
    QStringList failed;
    int step = 4;
    for (DbKind kind : DbFiles::allKinds()) {
        ++step;
        if (QFileInfo::exists(copyOf(dir, kind)) &&
            !renameOver(copyOf(dir, kind), pathOf(dir, kind)))
            failed << DbFiles::fileName(kind);
        if (stopsAfter(hooks, step))
            return kStopped;
    }
    if (!failed.isEmpty())
        return {false, QCoreApplication::translate(
                           "PasswordChange", "The password change could not be finished for %1; "
                                             "run the tool again to finish it.")
                           .arg(failed.join(QStringLiteral(", ")))};
    QFile::remove(QDir(dir).filePath(PasswordChange::kJournalName));
    return {true, QString()};
}

} // namespace

namespace PasswordChange {

Outcome change(const QString& dir, const QString& oldPassword, const QString& newPassword,
               TestHooks* hooks) {
    if (newPassword.isEmpty())
        return {false, QCoreApplication::translate(
                           "PasswordChange", "The new password is empty; nothing was changed.")};
    // Every file's lock is held until the files are replaced (the
    // connections close when this returns).
    SqlDatabase locked[3];
    for (SqlDatabase& db : locked)
        db.setTestHooks(hooks);
    const QList<DbKind> kinds = DbFiles::allKinds();
    const auto refuse = [&](const QString& error) {
        for (SqlDatabase& db : locked)
            db.close();
        removeCopies(dir);
        return Outcome{false,
                       error + QCoreApplication::translate("PasswordChange",
                                                           "; every file keeps its old password.")};
    };
    for (int index = 0; index < kinds.size(); ++index) {
        QString error;
        if (!lockWithCopy(dir, kinds.at(index), oldPassword, newPassword, locked[index], &error))
            return refuse(error);
    }
    int step = 0;
    for (int index = 0; index < kinds.size(); ++index) {
        QString error;
        if (!makeCopy(dir, kinds.at(index), newPassword, locked[index], &error))
            return refuse(error);
        if (stopsAfter(hooks, ++step))
            return kStopped;
    }
    // From here on the change is decided: an interrupted run is finished.
    QSaveFile journal(QDir(dir).filePath(kJournalName));
    const QByteArray marker = "norvane password change: copies made, renaming\n";
    if (!journal.open(QIODevice::WriteOnly) || journal.write(marker) != marker.size() ||
        !journal.commit()) {
        removeCopies(dir);
        return {false,
                QCoreApplication::translate(
                    "PasswordChange", "The change journal cannot be written; every file keeps "
                                      "its old password.")};
    }
    if (stopsAfter(hooks, 4))
        return kStopped;
    const Outcome renamed = finishRenames(dir, hooks);
    if (!renamed.ok)
        return renamed;
    return {true, QCoreApplication::translate(
                      "PasswordChange", "The password of the three database files was changed.")};
}

bool interrupted(const QString& dir) {
    if (QFileInfo::exists(QDir(dir).filePath(kJournalName)))
        return true;
    for (DbKind kind : DbFiles::allKinds())
        if (QFileInfo::exists(copyOf(dir, kind)))
            return true;
    return false;
}

Outcome recover(const QString& dir) {
    if (QFileInfo::exists(QDir(dir).filePath(kJournalName))) {
        const Outcome renamed = finishRenames(dir, nullptr);
        if (!renamed.ok)
            return renamed;
        return {true,
                QCoreApplication::translate(
                    "PasswordChange", "An interrupted password change was finished: the three "
                                      "files now open with the new password.")};
    }
    if (!interrupted(dir)) // no journal, and no copy either
        return {true, QString()};
    removeCopies(dir);
    return {true,
            QCoreApplication::translate(
                "PasswordChange", "An interrupted password change was undone: the three files "
                                  "still open with the old password.")};
}

} // namespace PasswordChange
