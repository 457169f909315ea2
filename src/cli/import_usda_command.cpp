/*
 * Replaces the USDA food data of a data folder, or of a shared kitchen on its server, and tells
 * the user what came of it. run() turns to importToServer() as soon as --server is given, and none
 * of the folder steps apply there. For a folder the order matters: the password is tried on the
 * user's other files, the old USDA file is locked, the new one is built, and only then is its
 * release copied into the settings and the pantry compared with the new foods. Helpers that can
 * fail return a message, and an empty string means success.
 */
#include "cli/import_usda_command.h"

#include "cli/usda_options.h"
#include "data/db_files.h"
#include "data/exclusive_lock.h"
#include "data/part_file.h"
#include "data/password_session.h"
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
QString recordReleaseInSettings(const QString& dir, const QString& password) {
    // The release is read back from the USDA file in the folder, not taken from --release, so the
    // import must be complete and its file closed before this is called.
    const QString release = DataFolderMaker::usdaRelease(
        QDir(dir).filePath(DbFiles::fileName(DbKind::Usda)), password);
    SqlDatabase cust;
    if (!cust.open(QDir(dir).filePath(DbFiles::fileName(DbKind::Cust)), password,
                   SqlDatabase::OpenMode::ExistingFile))
        return TMDB::OpenFailure{DbKind::Cust, cust.lastError()}.message();
    SqlQuery update = cust.query(QStringLiteral("UPDATE T_CUST SET CUST_USDA_VERSION = ?"));
    // Names longer than 25 characters are cut to the first 25; shorter ones are stored as they
    // are.
    if (!update.bind(1, release.left(25)).exec())
        return DbFiles::fileName(DbKind::Cust) + QStringLiteral(": ") + update.error();
    return QString();
}

// A new USDA file under a password the user's files do not take would leave
// a folder that no longer opens: the password is checked first.
QString passwordMismatch(const QString& dir, const QString& password) {
    // The USDA file itself is not tried: it is about to be replaced, and one that does not open
    // must not block the import.
    for (DbKind kind : {DbKind::Main, DbKind::Cust}) {
        const QString path = QDir(dir).filePath(DbFiles::fileName(kind));
        SqlDatabase db;
        // A file that does not exist is passed over, so a folder with neither file accepts the
        // password given. The first file that refuses ends the check with its own message.
        if (QFileInfo::exists(path) &&
            !db.open(path, password, SqlDatabase::OpenMode::ReadOnlyFile))
            return TMDB::OpenFailure{kind, db.lastError()}.message();
    }
    return QString();
}

// What an import did, the same on the files and on a server.
void reportImport(const UsdaImportResult& result, const QString& target, CommandOutput& output) {
    // All four values go into one arg() call, which replaces the markers in a single pass: a "%1"
    // inside the target path is printed as it stands. That overload takes strings only, hence
    // QString::number.
    output.out << QCoreApplication::translate("ImportUsdaCommand",
                                              "Imported %1 foods and %2 weights (%3) into %4")
                      .arg(QString::number(result.foods), QString::number(result.weights),
                           result.layout, target)
               << Qt::endl;
    // Nothing is printed for 0; a count of 1 has a sentence of its own, so that each wording can
    // be translated whole.
    if (result.skipped > 0)
        output.out << (result.skipped == 1
                           ? QCoreApplication::translate(
                                 "ImportUsdaCommand",
                                 "%1 food was passed over: an earlier release holds it.")
                           : QCoreApplication::translate(
                                 "ImportUsdaCommand",
                                 "%1 foods were passed over: an earlier release holds them."))
                          .arg(result.skipped)
                   << Qt::endl;
}

// Prints nothing when the count is zero or below, so callers pass their result on unchecked. With
// 3 the line begins "3 pantry items are tied".
void reportTiedItems(int lacking, CommandOutput& output) {
    if (lacking > 0)
        output.out
            << (lacking == 1
                    ? QCoreApplication::translate("ImportUsdaCommand",
                                                  "%1 pantry item is tied to a food the new data "
                                                  "lacks; they keep their stored values.")
                    : QCoreApplication::translate("ImportUsdaCommand",
                                                  "%1 pantry items are tied to a food the new data "
                                                  "lacks; they keep their stored values."))
                   .arg(lacking)
            << Qt::endl;
}

// A line at each tenth of each release: a Branded download takes minutes.
UsdaImport::Progress progressLines(CommandOutput& output) {
    // The lambda keeps a reference to output, so it must not be called after the command's output
    // is gone; both callers use it only for the length of the import. Qt::endl flushes, which lets
    // each line appear while the work is still going on.
    return [&output](const QString& folder, int percent, qint64 rows) {
        output.out << QCoreApplication::translate("ImportUsdaCommand", "%1: %2% (%3 rows read)")
                          .arg(QDir::toNativeSeparators(folder), QString::number(percent),
                               QString::number(rows))
                   << Qt::endl;
    };
}

// A shared kitchen's USDA tables, replaced in one transaction on its server;
// each user's settings file keeps its own record of the release.
int importToServer(const QCommandLineParser& arguments, CommandOutput& output) {
    // --usda-source may be given several times, so values() hands over the whole list; --release
    // is an empty string when it was not given.
    const ServerKitchen::UsdaRebuild rebuild = ServerKitchen::importUsda(
        arguments.value(kServer), serverPasswordOf(output),
        arguments.values(QStringLiteral("usda-source")), arguments.value(QStringLiteral("release")),
        progressLines(output));
    // A failed import returns before either report, so no counts are printed for it.
    if (!rebuild.imported.ok) {
        output.err << QCoreApplication::translate("ImportUsdaCommand", "USDA import failed: %1")
                          .arg(rebuild.imported.error)
                   << Qt::endl
                   << QCoreApplication::translate(
                          "ImportUsdaCommand",
                          "Nothing was imported; the kitchen keeps its USDA data.")
                   << Qt::endl;
        return 1;
    }
    reportImport(rebuild.imported, rebuild.target, output);
    reportTiedItems(rebuild.tiedItemsLacking, output);
    return 0;
}

} // namespace

QString ImportUsdaCommand::summary() const {
    return tr("rebuild NORVANE_USDA.mdb in --dir from the USDA releases in "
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
    // Wrong use returns 2, a failure of the work itself 1. This test comes before the server
    // branch and so holds for both targets.
    if (!arguments.isSet(QStringLiteral("usda-source"))) {
        output.err << tr("import-usda needs --usda-source") << Qt::endl;
        return 2;
    }
    if (arguments.isSet(kServer))
        return importToServer(arguments, output);
    const QString dir = arguments.value(QStringLiteral("dir"));
    const QString password = output.passwords.password();
    const QString target = QDir(dir).filePath(DbFiles::fileName(DbKind::Usda));
    // Lines about stale part files go to standard error and do not stop the import.
    for (const QString& line : PartFile::removeStale(dir))
        output.err << line << Qt::endl;
    const QString mismatch = passwordMismatch(dir, password);
    if (!mismatch.isEmpty()) {
        output.err << mismatch << Qt::endl
                   << tr("Nothing was imported: the new file would not "
                         "open with your files' password.")
                   << Qt::endl;
        return 1;
    }
    // The old file is replaced only while no other program's transaction is
    // open on it. A file that does not open (damaged) has no user to wait for.
    SqlDatabase held;
    // held is declared outside the condition because the connection, and with it the lock, has to
    // last until the build is over. When the file does not open, the build goes ahead without a
    // lock.
    if (held.open(target, password, SqlDatabase::OpenMode::ExistingFile)) {
        // An empty text means the lock was obtained; otherwise it says why not, and the old file
        // is left as it was.
        const QString busy = lockExclusively(held);
        if (!busy.isEmpty()) {
            output.err << busy << Qt::endl;
            return 1;
        }
    }
    const UsdaImportResult result =
        UsdaImport::build(arguments.values(QStringLiteral("usda-source")), target, password,
                          arguments.value(QStringLiteral("release")), progressLines(output));
    // Closed before the result is looked at, so success and failure both let go of the file, and
    // before recordReleaseInSettings() opens the same path to read the release.
    held.close();
    if (!result.ok) {
        output.err << tr("USDA import failed: %1").arg(result.error) << Qt::endl;
        return 1;
    }
    reportImport(result, target, output);
    // The new data are already in place here: a failure returns 1 but does not undo the import,
    // and the report above has told the user what was imported.
    const QString releaseFailure = recordReleaseInSettings(dir, password);
    if (!releaseFailure.isEmpty()) {
        output.err
            << tr("The release name could not be recorded in the settings: %1").arg(releaseFailure)
            << Qt::endl;
        return 1;
    }
    // Counted last, since the pantry in the main file is compared with the foods of the new USDA
    // file.
    reportTiedItems(UsdaImport::tiedItemsLackingFood(
                        QDir(dir).filePath(DbFiles::fileName(DbKind::Main)), target, password),
                    output);
    return 0;
}
