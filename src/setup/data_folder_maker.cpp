/*
 * Fills a data folder with the database files it lacks, in a fixed order: the USDA database first,
 * then main and settings. The order matters because the release name handed to DbCreator may have
 * to be read from the USDA file. Each outcome is gathered in one Result, and a failure with one
 * file does not stop the others from being tried.
 */
#include "setup/data_folder_maker.h"

#include "data/db_files.h"
#include "data/private_files.h"
#include "data/sql_database.h"
#include "setup/db_creator.h"
#include "usda/usda_import.h"

#include <QCoreApplication>
#include <QDir>

namespace DataFolderMaker {

// A file that does not open gives an empty string, and no error is reported.
QString usdaRelease(const QString& usdaPath, const QString& password) {
    SqlDatabase usda;
    if (!usda.open(usdaPath, password, SqlDatabase::OpenMode::ExistingFile))
        return QString();
    return usda.scalar(QStringLiteral("SELECT VERSION FROM T_VERSION LIMIT 1")).toString();
}

Result makeMissing(const QString& dir, const QString& usdaSource, const QString& release,
                   const QString& password, const Step& step, const QList<DbKind>& kinds) {
    Result result;
    // Without the folder no file can be made, so this is the one failure that returns early.
    if (!PrivateFiles::makeFolder(dir)) {
        result.ok = false;
        result.errors << QCoreApplication::translate("DataFolderMaker",
                                                     "%1: the folder cannot be made")
                             .arg(dir);
        return result;
    }
    QList<DbKind> missing = DbFiles::missingIn(dir);
    // The kinds not asked for are dropped here, so the size of the list is also the count shown in
    // the progress.
    missing.removeIf([&kinds](DbKind kind) { return !kinds.contains(kind); });
    // Once a report has failed, ok stays false, whatever succeeds afterwards.
    const auto report = [&](bool ok, const QString& text) {
        (ok ? result.done : result.errors) << text;
        result.ok = result.ok && ok;
    };
    // Counts the files begun. With all three missing, the steps are told as 0, 1 and 2 of 3.
    int index = 0;
    // Needed even when the USDA file exists already, since the release may be read from it below.
    const QString usdaPath = QDir(dir).filePath(DbFiles::fileName(DbKind::Usda));
    if (missing.contains(DbKind::Usda)) {
        if (step)
            step(QCoreApplication::translate("DataFolderMaker",
                                             "Building the USDA nutrient database"),
                 index, int(missing.size()), 0);
        ++index;
        if (usdaSource.isEmpty()) {
            report(false,
                   usdaPath + QCoreApplication::translate(
                                  "DataFolderMaker", " is missing and no USDA source folder was "
                                                     "given (--usda-source)"));
        } else {
            // A large release takes a while: the step's text tells how far it is.
            const int usdaIndex = index - 1;
            // The index was raised before the import began, so the progress uses usdaIndex to stay
            // on the same step. %L2 writes the row count with the locale's digit grouping.
            const auto progress = [&](const QString&, int percent, qint64 rows) {
                if (step)
                    step(QCoreApplication::translate("DataFolderMaker",
                                                     "Building the USDA nutrient database: %1%, "
                                                     "%L2 rows read")
                             .arg(percent)
                             .arg(rows),
                         usdaIndex, int(missing.size()), percent);
            };
            const UsdaImportResult built =
                UsdaImport::build({usdaSource}, usdaPath, password, release, progress);
            // One report covers both outcomes: the counts and layout on success, the importer's
            // error otherwise.
            report(built.ok,
                   built.ok
                       ? QCoreApplication::translate(
                             "DataFolderMaker", "Imported %1 foods and %2 weights (%3) into %4")
                             .arg(built.foods)
                             .arg(built.weights)
                             .arg(built.layout, usdaPath)
                       : QCoreApplication::translate("DataFolderMaker", "USDA import failed: ") +
                             built.error);
        }
    }
    // Read only after the import above, so that a USDA file built a moment ago can supply its
    // release. It is empty when that file is missing or does not open.
    const QString releaseName = release.isEmpty() ? usdaRelease(usdaPath, password) : release;
    // Usda is left out of this loop because DbCreator would make it with empty food tables.
    for (DbKind kind : {DbKind::Main, DbKind::Cust}) {
        if (!missing.contains(kind))
            continue; // a user's data is never overwritten
        const QString path = QDir(dir).filePath(DbFiles::fileName(kind));
        if (step)
            step(QCoreApplication::translate("DataFolderMaker", "Creating %1")
                     .arg(DbFiles::fileName(kind)),
                 index, int(missing.size()), 0);
        ++index;
        QString error;
        const bool made = DbCreator::create(kind, path, password, releaseName, &error);
        report(made, made ? QCoreApplication::translate("DataFolderMaker", "Created ") + path
                          : QCoreApplication::translate("DataFolderMaker", "Cannot create %1: %2")
                                .arg(path, error));
    }
    // Files that were made stay in the folder even when another one failed; a later call finds
    // them present and makes only the rest.
    return result;
}

} // namespace DataFolderMaker
