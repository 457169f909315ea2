/*
 * Copies what can still be read of a damaged main file into a file of the same name in another
 * folder. The target folder is made first, then the damaged file is opened and locked through
 * guard where that is possible, and MainRecovery does the copying and reports on it. The exit code
 * is 2 without --to, 1 when nothing or only a part was copied, and 0 for a whole copy.
 */
#include "cli/recover_command.h"

#include "data/db_files.h"
#include "data/password_session.h"
#include "data/exclusive_lock.h"
#include "data/sql_database.h"
#include "setup/main_recovery.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

QString RecoverCommand::summary() const {
    return tr("copy every readable row of a damaged NORVANE_MAIN.mdb in --dir into a "
              "fresh one in the folder --to");
}

QString RecoverCommand::description() const {
    return summary() + tr(".\nThe damaged file is only read.");
}

QList<QCommandLineOption> RecoverCommand::options() const {
    return {dataFolderOption(),
            QCommandLineOption(QStringLiteral("to"), tr("The folder that gets the new file."),
                               QStringLiteral("folder"))};
}

int RecoverCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    if (!arguments.isSet(QStringLiteral("to"))) {
        output.err << tr("recover needs --to") << Qt::endl;
        return 2;
    }
    const QString toDir = arguments.value(QStringLiteral("to"));
    const QString name = DbFiles::fileName(DbKind::Main);
    // mkpath also succeeds when the folder is there already, so only a folder that cannot be made
    // stops the command.
    if (!QDir().mkpath(toDir)) {
        output.err << tr("cannot make %1").arg(toDir) << Qt::endl;
        return 1;
    }
    const QString damaged = QDir(arguments.value(QStringLiteral("dir"))).filePath(name);
    // Held for the whole copy, so that no other program writes the file
    // while its rows are read; a file too damaged to lock is read as it is.
    SqlDatabase guard;
    if (guard.open(damaged, output.passwords.password(), SqlDatabase::OpenMode::ExistingFile)) {
        if (const QString inUse = lockAgainstWriters(guard); !inUse.isEmpty()) {
            output.err << tr("%1; nothing was copied.").arg(inUse) << Qt::endl;
            return 1;
        }
    }
    const MainRecovery::Result result =
        MainRecovery::recover(damaged, QDir(toDir).filePath(name), output.passwords.password());
    // The report goes to standard output when a new file was made, and to the error stream when
    // none was.
    for (const QString& line : result.report)
        (result.made ? output.out : output.err) << line << Qt::endl;
    if (result.made)
        output.out << (result.whole ? tr("Every row was copied to %1")
                                    : tr("What could be read was copied to %1"))
                          .arg(QDir(toDir).filePath(name))
                   << Qt::endl;
    // A partial copy leaves a usable message and a file behind but still ends with 1, so a script
    // can tell it from a whole one.
    return result.made && result.whole ? 0 : 1;
}
