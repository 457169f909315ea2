#include "cli/data_folder.h"

#include "data/tmdb.h"
#include "setup/process_start.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

std::unique_ptr<TMDB> openDataFolder(const QString& dir, QTextStream& err, FileCheck check) {
    auto mdb = std::make_unique<TMDB>(dir);
    mdb->setWholeCheck(check == FileCheck::Whole);
    const QList<DbKind> missing = mdb->missingDbFiles();
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(dir));
    if (!missing.isEmpty() && !QFileInfo(dir).isDir()) {
        err << "Can not find the folder " << folder << Qt::endl;
        return nullptr;
    }
    for (DbKind kind : missing)
        err << "Can not find database file: " << DbFiles::fileName(kind) << " in " << folder
            << Qt::endl;
    if (!missing.isEmpty())
        return nullptr;
    TMDB::OpenFailure failure;
    if (!startProcess(*mdb, &failure)) {
        err << failure.message() << Qt::endl;
        return nullptr;
    }
    return mdb;
}
