#include "data/part_file.h"

#include "data/db_files.h"
#include "data/private_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// flock(2) locks are apart from the fcntl(2) locks SQLite takes on the same
// file, so holding one never disturbs the connection that builds the file.
int lockedDescriptor(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void removeWithJournal(const QString& path) {
    QFile::remove(path + QStringLiteral("-journal"));
    QFile::remove(path);
}

} // namespace

PartFile::~PartFile() {
    // Closed only now: SQLite has closed its own connection to the file by then.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool PartFile::create(QString* error) {
    if (QFile::exists(m_path)) {
        const int fd = lockedDescriptor(m_path);
        if (fd < 0) {
            *error = QCoreApplication::translate("PartFile",
                                                 "%1 is being built by another run of the program")
                         .arg(QDir::toNativeSeparators(m_path));
            return false;
        }
        removeWithJournal(m_path);
        ::close(fd);
    }
    if (!PrivateFiles::createFile(m_path, error))
        return false;
    m_fd = lockedDescriptor(m_path);
    if (m_fd < 0) {
        *error = QCoreApplication::translate("PartFile", "%1 cannot be locked")
                     .arg(QDir::toNativeSeparators(m_path));
        QFile::remove(m_path);
        return false;
    }
    return true;
}

void PartFile::remove() {
    removeWithJournal(m_path);
}

QStringList PartFile::removeStale(const QString& dir) {
    QStringList lines;
    for (DbKind kind : DbFiles::allKinds()) {
        const QString path = QDir(dir).filePath(DbFiles::fileName(kind)) + kSuffix;
        if (!QFile::exists(path))
            continue;
        const int fd = lockedDescriptor(path);
        if (fd < 0)
            continue; // a run is building it now
        removeWithJournal(path);
        ::close(fd);
        lines << QCoreApplication::translate("PartFile",
                                             "Removed %1, left by a run that did not finish.")
                     .arg(QDir::toNativeSeparators(path));
    }
    return lines;
}
