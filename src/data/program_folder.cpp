#include "data/program_folder.h"

#include "data/db_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString withSlash(const QString& dir) {
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}
} // namespace

namespace Program_Folder {

bool Holds_Database_Files(const QString& dir) {
    for (DbKind kind : DbFiles::allKinds())
        if (QFileInfo::exists(QDir(dir).filePath(DbFiles::fileName(kind))))
            return true;
    return false;
}

QString Choose(const QString& executableDir, const QString& userDataDir) {
    return withSlash(Holds_Database_Files(executableDir) ? executableDir : userDataDir);
}

QString User_Data_Dir() {
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString Shipped_File(const QString& executableDir, const QString& relativePath) {
    const QString beside = QDir(executableDir).filePath(relativePath);
    if (QFileInfo::exists(beside))
        return beside;
    return QDir(QStringLiteral(NORVANE_SHARE_DIR)).filePath(relativePath);
}

} // namespace Program_Folder
