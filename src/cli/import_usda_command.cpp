#include "cli/import_usda_command.h"

#include "cli/usda_options.h"
#include "data/db_files.h"
#include "data/db_password.h"
#include "data/exclusive_lock.h"
#include "data/part_file.h"
#include "data/sql_database.h"
#include "data/tmdb.h"
#include "setup/data_folder_maker.h"
#include "setup/server_kitchen.h"
#include "usda/usda_import.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The About box shows the release recorded in the settings; empty when it was
// written, else why not.
QString recordReleaseInSettings(const QString& dir) {
    const QString release = DataFolderMaker::usdaRelease(
        QDir(dir).filePath(DbFiles::fileName(DbKind::Usda)), databasePassword());
    SqlDatabase cust;
    if (!cust.open(QDir(dir).filePath(DbFiles::fileName(DbKind::Cust)), databasePassword(),
                   SqlDatabase::OpenMode::ExistingFile))
        return TMDB::OpenFailure{DbKind::Cust, cust.lastError()}.message();
    SqlQuery update = cust.query(QStringLiteral("UPDATE T_CUST SET CUST_USDA_VERSION = ?"));
    if (!update.bind(1, release.left(25)).exec())
        return DbFiles::fileName(DbKind::Cust) + QStringLiteral(": ") + update.error();
    return QString();
}

// A new USDA file under a password the user's files do not take would leave
// a folder that no longer opens: the password is checked first.
QString passwordMismatch(const QString& dir) {
    for (DbKind kind : {DbKind::Main, DbKind::Cust}) {
        const QString path = QDir(dir).filePath(DbFiles::fileName(kind));
        SqlDatabase db;
        if (QFileInfo::exists(path) &&
            !db.open(path, databasePassword(), SqlDatabase::OpenMode::ReadOnlyFile))
            return TMDB::OpenFailure{kind, db.lastError()}.message();
    }
    return QString();
}

// What an import did, the same on the files and on a server.
void reportImport(const UsdaImportResult& result, const QString& target, CommandOutput& output) {
    output.out << "Imported " << result.foods << " foods and " << result.weights << " weights ("
               << result.layout << ") into " << target << Qt::endl;
    if (result.skipped > 0)
        output.out << result.skipped
                   << (result.skipped == 1 ? " food was passed over: an earlier release holds it."
                                           : " foods were passed over: an earlier release holds "
                                             "them.")
                   << Qt::endl;
}

void reportTiedItems(int lacking, CommandOutput& output) {
    if (lacking > 0)
        output.out << lacking << (lacking == 1 ? " pantry item is" : " pantry items are")
                   << " tied to a food the new data lacks; they keep their stored values."
                   << Qt::endl;
}

// A line at each tenth of each release: a Branded download takes minutes.
UsdaImport::Progress progressLines(CommandOutput& output) {
    return [&output](const QString& folder, int percent, qint64 rows) {
        output.out << QDir::toNativeSeparators(folder) << ": " << percent << "% (" << rows
                   << " rows read)" << Qt::endl;
    };
}

// A shared kitchen's USDA tables, replaced in one transaction on its server;
// each user's settings file keeps its own record of the release.
int importToServer(const QCommandLineParser& arguments, CommandOutput& output) {
    const ServerKitchen::UsdaRebuild rebuild = ServerKitchen::importUsda(
        arguments.value(kServer), arguments.values(QStringLiteral("usda-source")),
        arguments.value(QStringLiteral("release")), progressLines(output));
    if (!rebuild.imported.ok) {
        output.err << "USDA import failed: " << rebuild.imported.error << Qt::endl
                   << "Nothing was imported; the kitchen keeps its USDA data." << Qt::endl;
        return 1;
    }
    reportImport(rebuild.imported, rebuild.target, output);
    reportTiedItems(rebuild.tiedItemsLacking, output);
    return 0;
}

} // namespace

QString ImportUsdaCommand::summary() const {
    return QStringLiteral("rebuild NORVANE_USDA.mdb in --dir from the USDA releases in "
                          "--usda-source (SR abbreviated files or FDC CSV downloads)");
}

QString ImportUsdaCommand::description() const {
    return summary() + QStringLiteral("; with --server CONNINFO in place of --dir, a shared "
                                      "kitchen's USDA tables on its server, in one transaction");
}

QList<QCommandLineOption> ImportUsdaCommand::options() const {
    return {dataFolderOption(), serverOption(), usdaSourceOption(), releaseOption()};
}

int ImportUsdaCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    if (!arguments.isSet(QStringLiteral("usda-source"))) {
        output.err << "import-usda needs --usda-source" << Qt::endl;
        return 2;
    }
    if (arguments.isSet(kServer))
        return importToServer(arguments, output);
    const QString dir = arguments.value(QStringLiteral("dir"));
    const QString target = QDir(dir).filePath(DbFiles::fileName(DbKind::Usda));
    for (const QString& line : PartFile::removeStale(dir))
        output.err << line << Qt::endl;
    const QString mismatch = passwordMismatch(dir);
    if (!mismatch.isEmpty()) {
        output.err << mismatch << Qt::endl
                   << "Nothing was imported: the new file would not open with your files' "
                      "password."
                   << Qt::endl;
        return 1;
    }
    // The old file is replaced only while no other program's transaction is
    // open on it. A file that does not open (damaged) has no user to wait for.
    SqlDatabase held;
    if (held.open(target, databasePassword(), SqlDatabase::OpenMode::ExistingFile)) {
        const QString busy = lockExclusively(held);
        if (!busy.isEmpty()) {
            output.err << busy << Qt::endl;
            return 1;
        }
    }
    const UsdaImportResult result = UsdaImport::build(
        arguments.values(QStringLiteral("usda-source")), target, databasePassword(),
        arguments.value(QStringLiteral("release")), progressLines(output));
    held.close();
    if (!result.ok) {
        output.err << "USDA import failed: " << result.error << Qt::endl;
        return 1;
    }
    reportImport(result, target, output);
    const QString releaseFailure = recordReleaseInSettings(dir);
    if (!releaseFailure.isEmpty()) {
        output.err << "The release name could not be recorded in the settings: " << releaseFailure
                   << Qt::endl;
        return 1;
    }
    reportTiedItems(
        UsdaImport::tiedItemsLackingFood(QDir(dir).filePath(DbFiles::fileName(DbKind::Main)),
                                         target, databasePassword()),
        output);
    return 0;
}
