/*
 * Writes the main and settings databases to one JSON file, and makes a new data folder from such a
 * file. Both commands open the two databases through openFile and leave the JSON to Backup::write
 * and Backup::restore. Restore first makes sure that the folder holds no database file, then has
 * the files built, and only then fills them. That first test is what allows it to delete the files
 * of every kind when a later step fails.
 */
#include "cli/backup_command.h"

#include "cli/usda_options.h"
#include "data/db_files.h"
#include "data/db_password.h"
#include "data/program_folder.h"
#include "data/sql_database.h"
#include "data/tmdb.h"
#include "setup/backup.h"
#include "setup/data_folder_maker.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Reports a failure on err itself, so the callers need no message of their own.
bool openFile(SqlDatabase& db, const QString& dir, DbKind kind, QTextStream& err) {
    if (db.open(QDir(dir).filePath(DbFiles::fileName(kind)), Database_Password(),
                SqlDatabase::OpenMode::ExistingFile))
        return true;
    err << TMDB::Open_Failure{kind, db.lastError()}.message() << Qt::endl;
    return false;
}

} // namespace

QString BackupCommand::summary() const {
    return QStringLiteral("write the user's own data (everything but the USDA data) to one JSON "
                          "file");
}

int BackupCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    const QString dir = arguments.value(QStringLiteral("dir"));
    SqlDatabase main;
    SqlDatabase settings;
    if (!openFile(main, dir, DbKind::Main, output.err) ||
        !openFile(settings, dir, DbKind::Cust, output.err))
        return 1;
    QString error;
    const QByteArray document = Backup::write(main, settings, &error);
    // An empty document is the sign of failure; the reason is then in error.
    if (document.isEmpty()) {
        output.err << error << Qt::endl;
        return 1;
    }
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed write
    // leaves an earlier backup of the same name as it was. The size comparison catches a write
    // that took only part of the bytes.
    QSaveFile file(arguments.positionalArguments().constFirst());
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size() ||
        !file.commit()) {
        output.err << file.fileName() << ": cannot be written" << Qt::endl;
        return 1;
    }
    return 0;
}

QString RestoreCommand::summary() const {
    return QStringLiteral("make a new data folder --dir from a backup");
}

QString RestoreCommand::description() const {
    return summary() +
           QStringLiteral(".\nThe folder must hold no database file. Its USDA database is built "
                          "from --usda-source (default: the USDA files shipped with the "
                          "program).");
}

QList<QCommandLineOption> RestoreCommand::options() const {
    return {dataFolderOption(), usdaSourceOption(), releaseOption()};
}

int RestoreCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    const QString dir = arguments.value(QStringLiteral("dir"));
    // This has to come before anything is made: removeMade deletes by name, so a file that was
    // already here would be lost with the new ones.
    for (DbKind kind : DbFiles::allKinds())
        if (QFile::exists(QDir(dir).filePath(DbFiles::fileName(kind)))) {
            output.err << dir << " holds " << DbFiles::fileName(kind)
                       << " already; restore makes a new data folder only" << Qt::endl;
            return 1;
        }
    // The backup is read into memory before the folder is touched, so a mistyped file name creates
    // nothing. Its content is judged later, by Backup::restore.
    QFile backup(arguments.positionalArguments().constFirst());
    if (!backup.open(QIODevice::ReadOnly)) {
        output.err << backup.fileName() << ": cannot be read" << Qt::endl;
        return 1;
    }
    const QByteArray document = backup.readAll();
    QString usdaSource = arguments.value(QStringLiteral("usda-source"));
    if (usdaSource.isEmpty())
        usdaSource = Program_Folder::Shipped_File(QCoreApplication::applicationDirPath(),
                                                  QStringLiteral("usda"));
    const DataFolderMaker::Result made = DataFolderMaker::makeMissing(
        dir, usdaSource, arguments.value(QStringLiteral("release")), Database_Password());
    // Removing a file that does not exist merely returns false, so this also serves when only some
    // of the files were made. The folder itself stays.
    const auto removeMade = [&dir] {
        for (DbKind kind : DbFiles::allKinds())
            QFile::remove(QDir(dir).filePath(DbFiles::fileName(kind)));
    };
    if (!made.ok) {
        for (const QString& line : made.errors)
            output.err << line << Qt::endl;
        removeMade();
        return 1;
    }
    QString error;
    bool restored = false;
    {
        // The inner block ends the life of both databases before removeMade may delete their
        // files. The chain stops at the first failure, so nothing is restored unless both files
        // are open.
        SqlDatabase main;
        SqlDatabase settings;
        restored = openFile(main, dir, DbKind::Main, output.err) &&
                   openFile(settings, dir, DbKind::Cust, output.err) &&
                   Backup::restore(document, main, settings, &error);
    }
    if (!restored) {
        // After a failed open this text is empty, and openFile has already printed the reason.
        if (!error.isEmpty())
            output.err << backup.fileName() << ": " << error << Qt::endl;
        removeMade(); // nothing half made is left
        return 1;
    }
    output.out << "Restored into " << QDir::toNativeSeparators(dir) << Qt::endl;
    return 0;
}
