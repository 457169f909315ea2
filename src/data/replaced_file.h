#pragma once

#include <QByteArray>
#include <QString>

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

} // namespace ReplacedFile
