/*
 * Opens the kitchen's data for a command, or prints why it cannot and returns null, so callers
 * need only test the pointer and leave. Both public functions end in openData, which sets up the
 * data module, looks for missing files and then runs the program's start-up on it.
 */
#include "cli/data_folder.h"

#include "cli/command.h"
#include "data/program_folder.h"
#include "data/tmdb.h"
#include "setup/process_start.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

std::unique_ptr<TMDB> openData(const QString& dir, const QString& server,
                               PasswordSession& passwords, QTextStream& err, FileCheck check) {
    auto mdb = std::make_unique<TMDB>(dir, passwords);
    // An empty server means the files of dir. The check set below is then on for Whole and off for
    // InParallel and WhenRead; with a server, InParallel turns it on too.
    mdb->setServer(server);
    // On a server only the small settings file is local: it is checked at
    // once rather than beside the command.
    mdb->setWholeCheck(check == FileCheck::Whole ||
                       (!server.isEmpty() && check == FileCheck::InParallel));
    const QList<DbKind> missing = mdb->missingDbFiles();
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(dir));
    // A folder that does not exist gets one message of its own in place of one for each missing
    // file.
    if (!missing.isEmpty() && !QFileInfo(dir).isDir()) {
        err << QCoreApplication::translate("DataFolder", "Can not find the folder %1").arg(folder)
            << Qt::endl;
        return nullptr;
    }
    // All the missing files are named before the command gives up, so one run shows the full list.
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

} // namespace

std::unique_ptr<TMDB> openDataFolder(const QString& dir, PasswordSession& passwords,
                                     QTextStream& err, FileCheck check) {
    return openData(dir, QString(), passwords, err, check);
}

std::unique_ptr<TMDB> openKitchen(const QCommandLineParser& arguments, CommandOutput& output,
                                  FileCheck check) {
    if (!arguments.isSet(kServer))
        return openDataFolder(arguments.value(QStringLiteral("dir")), output.passwords,
                              output.err, check);
    // With --server the folder is chosen as the program chooses it, and --dir is not read.
    const QString settingsFolder =
        ProgramFolder::choose(QCoreApplication::applicationDirPath(), ProgramFolder::userDataDir());
    return openData(settingsFolder, arguments.value(kServer), output.passwords, output.err, check);
}
