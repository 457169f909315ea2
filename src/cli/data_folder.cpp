#include "cli/data_folder.h"

#include "data/tmdb.h"
#include "setup/process_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

std::unique_ptr<TMDB> openDataFolder(const QString& dir, QTextStream& err, FileCheck check) {
    auto mdb = std::make_unique<TMDB>(dir);
    mdb->setWholeCheck(check == FileCheck::Whole);
    const QList<DbKind> missing = mdb->missingDbFiles();
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(dir));
    if (!missing.isEmpty() && !QFileInfo(dir).isDir()) {
        err << QCoreApplication::translate("DataFolder", "Can not find the folder %1").arg(folder)
            << Qt::endl;
        return nullptr;
    }
    for (DbKind kind : missing)
        err << QCoreApplication::translate("DataFolder", "Can not find database file: %1 in %2")
                   .arg(DbFiles::fileName(kind), folder)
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
