/*
 * Creates folders and files with fixed permission bits and strips excess bits from database files
 * already on disk. New paths get their mode set explicitly after creation, whereas
 * tightenDataFolder only takes bits away and returns a translated line for each path it changed.
 */
#include "data/private_files.h"

#include "data/db_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// The permission bits of an existing path; -1 when it cannot be read.
int modeOf(const QString& path) {
    struct stat info {};
    if (::stat(native(path).constData(), &info) != 0)
        return -1;
    // Drops the file type and keeps the permission, set-id and sticky bits.
    return int(info.st_mode & 07777);
}

// Takes away what others (group and world) may do; true when it changed.
bool tighten(const QString& path, int wanted, QStringList* lines) {
    // With wanted 0600, a mode of 0644 becomes 0600, while 0400 stays as it is. A path that cannot
    // be read gives -1 and is passed over.
    const int mode = modeOf(path);
    if (mode < 0 || (mode & ~wanted) == 0)
        return false;
    if (::chmod(native(path).constData(), mode_t(mode & wanted)) != 0)
        return false;
    *lines << QCoreApplication::translate("PrivateFiles",
                                          "%1 was readable by other users (mode %2); it is now %3")
                  .arg(QDir::toNativeSeparators(path), QString::number(mode, 8),
                       QString::number(mode & wanted, 8));
    return true;
}

} // namespace

namespace PrivateFiles {

bool makeFolder(const QString& dir) {
    if (!QDir().mkpath(dir))
        return false;
    // mkpath also succeeds for a folder that already exists, so its mode is set here too.
    return ::chmod(native(dir).constData(), kFolderMode) == 0;
}

bool createFile(const QString& path, QString* error) {
    // O_EXCL makes this fail when the path exists, so a file already there is never opened or
    // changed.
    const int fd =
        ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        if (error)
            *error = QCoreApplication::translate("PrivateFiles", "%1: cannot be created: %2")
                         .arg(QDir::toNativeSeparators(path),
                              QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The umask may have taken bits away, never added: set them exactly.
    const bool ok = ::fchmod(fd, kFileMode) == 0;
    ::close(fd);
    return ok;
}

bool restrictFile(const QString& path) {
    return ::chmod(native(path).constData(), kFileMode) == 0;
}

QStringList tightenDataFolder(const QString& dir, bool folderToo) {
    QStringList lines;
    if (folderToo)
        tighten(QDir::cleanPath(dir), kFolderMode, &lines);
    for (DbKind kind : DbFiles::allKinds()) {
        const QString file = QDir(dir).filePath(DbFiles::fileName(kind));
        // The rollback journal holds pages of the database, so it gets the same limit.
        for (const QString& suffix : {QString(), QStringLiteral("-journal")})
            tighten(file + suffix, kFileMode, &lines);
    }
    return lines;
}

} // namespace PrivateFiles
