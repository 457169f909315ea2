#include "data/replaced_file.h"

#include "data/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A name nobody holds, made with O_EXCL so an existing file or symlink of
// that name is never opened. -1 with errno set when none could be made.
int createBeside(const QString& target, int mode, QByteArray* made) {
    const QFileInfo info(target);
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName();
    for (int attempt = 0; attempt < 100; ++attempt) {
        *made = QFile::encodeName(
            stem + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                 QLatin1Char('0')));
        const int fd = ::open(made->constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(mode));
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// The rename is kept over a crash only once the folder's entry is on disk.
void syncFolder(const QString& target) {
    const int fd = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

namespace ReplacedFile {

bool write(const QString& path, const QByteArray& bytes, Access access, QString* error) {
    const auto fail = [&](int code) {
        *error = QStringLiteral("%1: cannot be written: %2")
                     .arg(QDir::toNativeSeparators(path), reason(code));
        return false;
    };
    if (QFileInfo(path).fileName().isEmpty())
        return fail(EISDIR);
    // open(2) takes the umask away from 0666; 0600 is within every umask's reach.
    const int mode = access == Access::Private ? PrivateFiles::kFileMode : 0666;
    QByteArray temporary;
    const int fd = createBeside(path, mode, &temporary);
    if (fd < 0)
        return fail(errno);
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int writeError = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) {
        ::unlink(temporary.constData());
        return fail(writeError);
    }
    // rename(2) replaces the entry at path, whatever it is, in one step.
    if (std::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.constData());
        return fail(renameError);
    }
    syncFolder(path);
    return true;
}

} // namespace ReplacedFile
