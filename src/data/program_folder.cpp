/*
 * Decides whether the program works in the executable's folder or the user's own by which database
 * kinds DbFiles reports missing, and looks for shipped files beside the executable before the
 * package folder. No answer is kept between calls.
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

namespace ProgramFolder {

bool holdsDatabaseFiles(const QString& dir) {
    // One kind present is enough: with three kinds, two missing gives 2 < 3, true; three missing
    // gives 3 < 3, false.
    return DbFiles::missingIn(dir).size() < DbFiles::allKinds().size();
}

QString choose(const QString& executableDir, const QString& userDataDir) {
    return withSlash(holdsDatabaseFiles(executableDir) ? executableDir : userDataDir);
}

bool needsFirstStart(const QString& folder, const QString& executableDir, bool onServer) {
    // Compared as QDir, so the slash choose appends does not make one folder look like two.
    if (QDir(folder) == QDir(executableDir))
        return false;
    return onServer ? DbFiles::missingIn(folder).contains(DbKind::Cust)
                    : !holdsDatabaseFiles(folder);
}

QString userDataDir() {
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString shippedDataDir() {
    // The environment may point elsewhere (tests, a relocated install).
    const QString chosen = qEnvironmentVariable("NORVANE_SHARE_DIR");
    // An unset and an empty variable both fall back to the path built in.
    return chosen.isEmpty() ? QStringLiteral(NORVANE_SHARE_DIR) : chosen;
}

QString shippedFile(const QString& executableDir, const QString& relativePath) {
    const QString beside = QDir(executableDir).filePath(relativePath);
    if (QFileInfo::exists(beside))
        return beside;
    return QDir(shippedDataDir()).filePath(relativePath);
}

} // namespace ProgramFolder
