#pragma once

#include <QString>
#include <QStringList>

// The user's data is readable by the user alone, whatever the umask: the
// data folder is 0700, the database files, their journals and backups 0600.
// (SQLite gives a journal the mode of its database file.)
namespace PrivateFiles {
constexpr int kFolderMode = 0700;
constexpr int kFileMode = 0600;

// Makes the folder (and its parents) when missing and sets it to 0700.
bool makeFolder(const QString& dir);
// Makes an empty file at path with mode 0600 before anything is written to
// it, so its content is never readable by others; false when the path is
// taken or cannot be made.
bool createFile(const QString& path, QString* error = nullptr);
// Sets an existing file to 0600.
bool restrictFile(const QString& path);

// Tightens a data folder whose modes are looser than these (a folder made by
// an older version): one line per folder or file changed, for the log. The
// folder itself is left as it is when it is the program's own (a build or a
// portable copy), which holds the program too.
QStringList tightenDataFolder(const QString& dir, bool folderToo = true);
} // namespace PrivateFiles
