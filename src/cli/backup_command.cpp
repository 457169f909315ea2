/*
 * Saves the user's data as one JSON file, and builds a data folder or a server kitchen from such a
 * file. A backup opens the main database, from the folder or the server, and then the settings
 * file, which is local in both cases; Backup::write streams the two into a file that ReplacedFile
 * puts in place. A restore opens the backup, settles where the USDA data comes from, and hands
 * both to ServerKitchen or FolderRestore. In both commands a failure is told on the error stream
 * and gives exit code 1.
 */
#include "cli/backup_command.h"

#include "cli/usda_options.h"
#include "data/db_files.h"
#include "data/password_session.h"
#include "data/program_folder.h"
#include "data/replaced_file.h"
#include "data/sql_database.h"
#include "data/tmdb.h"
#include "setup/backup.h"
#include "setup/folder_restore.h"
#include "setup/server_kitchen.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

// The watch is set up before the open so that it covers it. When it says the file was busy, its
// text is the reason given; otherwise the database's last error is.
bool openFile(SqlDatabase& db, const QString& dir, DbKind kind, CommandOutput& output) {
    const SqlFailureWatch watch(db);
    if (db.open(QDir(dir).filePath(DbFiles::fileName(kind)), output.passwords.password(),
                SqlDatabase::OpenMode::ExistingFile))
        return true;
    // Said as every other command says it.
    output.err << TMDB::OpenFailure{kind, watch.busy() ? watch.readFailureText() : db.lastError()}
                      .message()
               << Qt::endl;
    return false;
}

// A shared kitchen's main data, read as the program reads it.
bool openServer(SqlDatabase& db, const QString& connInfo, CommandOutput& output) {
    if (db.openServer(connInfo, {QStringLiteral("public"), QStringLiteral("usda")},
                      serverPasswordOf(output)))
        return true;
    output.err << TMDB::OpenFailure{DbKind::Main, db.lastError(), true}.message() << Qt::endl;
    return false;
}

} // namespace

QString BackupCommand::summary() const {
    return tr("write the user's own data (everything but the USDA data) to one JSON "
              "file");
}

int BackupCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    const bool onServer = arguments.isSet(kServer);
    // On a server the user's settings stay in the program's own folder.
    const QString dir = onServer ? ProgramFolder::choose(QCoreApplication::applicationDirPath(),
                                                         ProgramFolder::userDataDir())
                                 : arguments.value(QStringLiteral("dir"));
    // Declared before the opens because the callback that writes the backup uses both by
    // reference; they stay open until the command returns.
    SqlDatabase main;
    SqlDatabase settings;
    // The main data is opened first and || stops at its failure, so a run reports one failed open
    // at most. The settings file comes from dir whether or not --server is given.
    if (!(onServer ? openServer(main, arguments.value(kServer), output)
                   : openFile(main, dir, DbKind::Main, output)) ||
        !openFile(settings, dir, DbKind::Cust, output))
        return 1;
    QString error;
    // Written as the rows are read: never held whole. It holds every recipe
    // and cost: for the user's eyes only, whatever the umask.
    if (!ReplacedFile::write(
            arguments.positionalArguments().constFirst(), ReplacedFile::Access::Private,
            [&](QIODevice& out, QString* reason) {
                return Backup::write(main, settings, out, reason);
            },
            &error)) {
        output.err << error << Qt::endl;
        return 1;
    }
    return 0;
}

QString RestoreCommand::summary() const {
    return tr("make a new data folder --dir from a backup");
}

QString RestoreCommand::description() const {
    return summary() + tr(".\nThe folder must hold no database file. Its USDA database is built "
                          "from --usda-source (default: the USDA files shipped with the "
                          "program).\nWith --server, the kitchen's data goes into an empty "
                          "database of that server instead, and each user's settings stay in "
                          "their own file.");
}

QList<QCommandLineOption> RestoreCommand::options() const {
    return {dataFolderOption(), serverOption(), usdaSourceOption(), releaseOption()};
}

int RestoreCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    const QString dir = arguments.value(QStringLiteral("dir"));
    QFile backup(arguments.positionalArguments().constFirst());
    // Opened before anything is made, so a backup that cannot be read ends the command with the
    // target untouched.
    if (!backup.open(QIODevice::ReadOnly)) {
        output.err << tr("%1: cannot be read").arg(backup.fileName()) << Qt::endl;
        return 1;
    }
    QString usdaSource = arguments.value(QStringLiteral("usda-source"));
    // Tests the value, not whether the option was set, so --usda-source with an empty value also
    // falls back to the shipped files.
    if (usdaSource.isEmpty())
        usdaSource = ProgramFolder::shippedFile(QCoreApplication::applicationDirPath(),
                                                QStringLiteral("usda"));
    if (arguments.isSet(kServer)) {
        const ServerKitchen::Result restored =
            ServerKitchen::restoreFrom(backup, arguments.value(kServer),
                                       serverPasswordOf(output), usdaSource,
                                       arguments.value(QStringLiteral("release")));
        // The lines of what was done are printed for a success only; a failure loops over an empty
        // list and prints its one error below.
        for (const QString& line : restored.ok ? restored.done : QStringList())
            output.out << line << Qt::endl;
        if (!restored.ok)
            output.err << tr("%1: %2").arg(backup.fileName(), restored.error) << Qt::endl;
        return restored.ok ? 0 : 1;
    }
    FolderRestore::Request request;
    // The request holds only a pointer: the backup must stay open, in this frame, until restore
    // returns.
    request.document = &backup;
    request.target = dir;
    request.usdaSource = usdaSource;
    request.release = arguments.value(QStringLiteral("release"));
    request.password = output.passwords.password();
    const FolderRestore::Result restored = FolderRestore::restore(request);
    // Notes are printed for a success and a failure alike, and on the error stream, so standard
    // output carries the closing line only.
    for (const QString& line : restored.notes)
        output.err << line << Qt::endl;
    if (!restored.ok) {
        for (const QString& line : restored.errors)
            output.err << tr("%1: %2").arg(backup.fileName(), line) << Qt::endl;
        return 1;
    }
    output.out << tr("Restored into %1").arg(QDir::toNativeSeparators(dir)) << Qt::endl;
    return 0;
}
