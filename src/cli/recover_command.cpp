#include "cli/recover_command.h"

#include "data/db_files.h"
#include "data/db_password.h"
#include "data/exclusive_lock.h"
#include "data/sql_database.h"
#include "setup/main_recovery.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

QString RecoverCommand::summary() const {
    return QStringLiteral("copy every readable row of a damaged NORVANE_MAIN.mdb in --dir into a "
                          "fresh one in the folder --to");
}

QString RecoverCommand::description() const {
    return summary() + QStringLiteral(".\nThe damaged file is only read.");
}

QList<QCommandLineOption> RecoverCommand::options() const {
    return {dataFolderOption(),
            QCommandLineOption(QStringLiteral("to"),
                               QStringLiteral("The folder that gets the new file."),
                               QStringLiteral("folder"))};
}

int RecoverCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    if (!arguments.isSet(QStringLiteral("to"))) {
        output.err << "recover needs --to" << Qt::endl;
        return 2;
    }
    const QString toDir = arguments.value(QStringLiteral("to"));
    const QString name = DbFiles::fileName(DbKind::Main);
    if (!QDir().mkpath(toDir)) {
        output.err << "cannot make " << toDir << Qt::endl;
        return 1;
    }
    const QString damaged = QDir(arguments.value(QStringLiteral("dir"))).filePath(name);
    // Held for the whole copy, so that no other program writes the file
    // while its rows are read; a file too damaged to lock is read as it is.
    SqlDatabase guard;
    if (guard.open(damaged, databasePassword(), SqlDatabase::OpenMode::ExistingFile)) {
        if (const QString inUse = lockAgainstWriters(guard); !inUse.isEmpty()) {
            output.err << inUse << "; nothing was copied." << Qt::endl;
            return 1;
        }
    }
    const MainRecovery::Result result =
        MainRecovery::Recover(damaged, QDir(toDir).filePath(name), databasePassword());
    for (const QString& line : result.report)
        (result.made ? output.out : output.err) << line << Qt::endl;
    if (result.made)
        output.out << (result.whole ? "Every row was copied to "
                                    : "What could be read was copied to ")
                   << QDir(toDir).filePath(name) << Qt::endl;
    return result.made && result.whole ? 0 : 1;
}
