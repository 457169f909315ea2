#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// A file written whole to a new temporary file in its target's folder and
// renamed over the target. The target itself is never opened: a symlink
// there is replaced by the file, never followed, and a write cut short
// leaves the target as it was.
namespace ReplacedFile {

enum class Access {
    UserFile, // an export the user asked for: the mode the umask gives
    Private,  // holds the user's data: 0600 whatever the umask
};

// False with "<path>: cannot be written: <reason>" in error (the temporary
// file removed).
bool write(const QString& path, const QByteArray& bytes, Access access, QString* error);

// The same, the bytes written by fill piece by piece, so they need never be
// held whole. A fill that returns false has set error itself (why it could
// not make the bytes); the target is left as it was.
using Fill = std::function<bool(QIODevice& out, QString* error)>;
bool write(const QString& path, Access access, const Fill& fill, QString* error);

} // namespace ReplacedFile
