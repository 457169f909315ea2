/*
 * Decides between the executable's folder and the user's or package's by looking at which files
 * exist at the time of the call; nothing is remembered.
 */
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
    // One file is enough: with one of three missing, 1 < 3 is true; with all missing, 3 < 3 is
    // false.
    return DbFiles::missingIn(dir).size() < DbFiles::allKinds().size();
}

QString Choose(const QString& executableDir, const QString& userDataDir) {
    return withSlash(Holds_Database_Files(executableDir) ? executableDir : userDataDir);
}

bool Needs_First_Start(const QString& folder, const QString& executableDir) {
    // Compared as QDir, so a closing slash on only one of the paths makes no difference.
    return QDir(folder) != QDir(executableDir) && !Holds_Database_Files(folder);
}

QString User_Data_Dir() {
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString Shipped_Data_Dir() {
    // The environment may point elsewhere (tests, a relocated install).
    const QString chosen = qEnvironmentVariable("NORVANE_SHARE_DIR");
    // A variable that is set but empty counts as unset.
    return chosen.isEmpty() ? QStringLiteral(NORVANE_SHARE_DIR) : chosen;
}

QString Shipped_File(const QString& executableDir, const QString& relativePath) {
    const QString beside = QDir(executableDir).filePath(relativePath);
    if (QFileInfo::exists(beside))
        return beside;
    return QDir(Shipped_Data_Dir()).filePath(relativePath);
}

} // namespace Program_Folder
