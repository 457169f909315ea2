#include "data/replaced_file.h"

#include "data/private_files.h"

#include <QCoreApplication>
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

// The fill's bytes through a buffered file on fd, then on disk. Empty when
// written, else the fill's own error (fillFailed set) or the write's reason.
QString fillFile(int fd, const ReplacedFile::Fill& fill, bool* fillFailed) {
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return out.errorString();
    QString error;
    *fillFailed = !fill(out, &error);
    if (*fillFailed)
        return error;
    if (!out.flush() || out.error() != QFileDevice::NoError)
        return out.errorString();
    out.close();
    return ::fsync(fd) == 0 ? QString() : reason(errno);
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
    return write(
        path, access,
        [&bytes](QIODevice& out, QString* reason) {
            if (out.write(bytes) == bytes.size())
                return true;
            *reason = out.errorString();
            return false;
        },
        error);
}

bool write(const QString& path, Access access, const Fill& fill, QString* error) {
    const auto fail = [&](const QString& why) {
        *error = QCoreApplication::translate("ReplacedFile", "%1: cannot be written: %2")
                     .arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    if (QFileInfo(path).fileName().isEmpty())
        return fail(reason(EISDIR));
    // open(2) takes the umask away from 0666; 0600 is within every umask's reach.
    const int mode = access == Access::Private ? PrivateFiles::kFileMode : 0666;
    QByteArray temporary;
    const int fd = createBeside(path, mode, &temporary);
    if (fd < 0)
        return fail(reason(errno));
    bool fillFailed = false;
    QString writeError = fillFile(fd, fill, &fillFailed);
    if (::close(fd) != 0 && writeError.isEmpty())
        writeError = reason(errno);
    if (!writeError.isEmpty()) {
        ::unlink(temporary.constData());
        if (fillFailed) {
            *error = writeError;
            return false;
        }
        return fail(writeError);
    }
    // rename(2) replaces the entry at path, whatever it is, in one step.
    if (std::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.constData());
        return fail(reason(renameError));
    }
    syncFolder(path);
    return true;
}

} // namespace ReplacedFile
