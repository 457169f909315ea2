#pragma once

#include <QString>
#include <QStringList>

// The file a database is built in before it is renamed over its target
// ("<target>.part"). While it is being built its maker holds a lock on it,
// so that a part file nobody holds is known to be left by a run that was
// killed, and is removed by the next run without touching a build in
// progress.
class PartFile {
public:
    static inline const QString kSuffix = QStringLiteral(".part");

    explicit PartFile(const QString& targetPath) : m_path(targetPath + kSuffix) {}
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    QString path() const { return m_path; }
    // Makes the part file afresh, empty, 0600, and holds its lock until this
    // goes; false with the reason when another run is building it.
    bool create(QString* error);
    // Removes the part file (and its journal); the lock goes with this object.
    void remove();

    // Removes the part files of the three database files in dir that no run
    // holds: one line per file removed, for the user.
    static QStringList removeStale(const QString& dir);

private:
    QString m_path;
    int m_fd = -1;
};
