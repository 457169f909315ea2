/*
 * Maps each kind of database to its file name and finds which files a folder lacks.
 */
#include "data/db_files.h"

#include <QDir>
#include <QFileInfo>

namespace DbFiles {

QString fileName(DbKind kind) {
    switch (kind) {
    case DbKind::Main:
        return QStringLiteral("NORVANE_MAIN.mdb");
    case DbKind::Cust:
        return QStringLiteral("NORVANE_CUST.mdb");
    case DbKind::Usda:
        return QStringLiteral("NORVANE_USDA.mdb");
    }
    return QString();
}

QList<DbKind> allKinds() {
    return {DbKind::Main, DbKind::Cust, DbKind::Usda};
}

QList<DbKind> missingIn(const QString& dir) {
    QList<DbKind> missing;
    // A directory bearing one of these names counts as missing, since isFile() is false for it.
    for (DbKind kind : allKinds())
        if (!QFileInfo(QDir(dir).filePath(fileName(kind))).isFile())
            missing << kind;
    return missing;
}

} // namespace DbFiles
