/*
 * Rebuilds the USDA file of a data folder and then brings the rest of the folder into step with
 * it. The build comes first; the release is then read back from the new file into the settings,
 * and the pantry is compared with the new foods. Both later steps read the finished file, so they
 * run only after a successful build.
 */
#include "cli/import_usda_command.h"

#include "cli/usda_options.h"
#include "data/db_files.h"
#include "data/db_password.h"
#include "data/sql_database.h"
#include "setup/data_folder_maker.h"
#include "usda/usda_import.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

namespace {

// The About box shows the release recorded in the settings.
void recordReleaseInSettings(const QString& dir) {
    // The release is read from the USDA file itself, not from --release, which the user may have
    // left out.
    const QString release = DataFolderMaker::usdaRelease(
        QDir(dir).filePath(DbFiles::fileName(DbKind::Usda)), Database_Password());
    // The update has no WHERE, so it sets every row of T_CUST, with at most 25 characters of the
    // release. A settings file that does not open is passed over: the new data is already in
    // place.
    SqlDatabase cust;
    if (cust.open(QDir(dir).filePath(DbFiles::fileName(DbKind::Cust)), Database_Password(),
                  SqlDatabase::OpenMode::ExistingFile))
        cust.query(QStringLiteral("UPDATE T_CUST SET CUST_USDA_VERSION = ?"))
            .bind(1, release.left(25))
            .exec();
}

} // namespace

QString ImportUsdaCommand::summary() const {
    return QStringLiteral("rebuild NORVANE_USDA.mdb in --dir from a USDA release in "
                          "--usda-source (SR abbreviated files or an FDC SR Legacy download)");
}

QList<QCommandLineOption> ImportUsdaCommand::options() const {
    return {dataFolderOption(), usdaSourceOption(), releaseOption()};
}

int ImportUsdaCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    // The shared checks in main.cpp count the plain words but do not demand options, so a needed
    // option is tested here.
    if (!arguments.isSet(QStringLiteral("usda-source"))) {
        output.err << "import-usda needs --usda-source" << Qt::endl;
        return 2;
    }
    const QString dir = arguments.value(QStringLiteral("dir"));
    const QString target = QDir(dir).filePath(DbFiles::fileName(DbKind::Usda));
    const UsdaImportResult result =
        UsdaImport::build(arguments.value(QStringLiteral("usda-source")), target,
                          Database_Password(), arguments.value(QStringLiteral("release")));
    // Returning here leaves the recorded release as it was, in step with a build that did not
    // succeed.
    if (!result.ok) {
        output.err << "USDA import failed: " << result.error << Qt::endl;
        return 1;
    }
    output.out << "Imported " << result.foods << " foods and " << result.weights << " weights ("
               << result.layout << ") into " << target << Qt::endl;
    recordReleaseInSettings(dir);
    // Items without their food are only reported; the import still returns 0.
    const int lacking = UsdaImport::tiedItemsLackingFood(
        QDir(dir).filePath(DbFiles::fileName(DbKind::Main)), target, Database_Password());
    if (lacking > 0)
        output.out << lacking << (lacking == 1 ? " pantry item is" : " pantry items are")
                   << " tied to a food the new data lacks; they keep their stored values."
                   << Qt::endl;
    return 0;
}
