/*
 * Makes a new kitchen, either as files in a folder or as tables on a server. The command only
 * passes on the options and the password and prints the outcome; DataFolderMaker and ServerKitchen
 * do the work. Exit code 0 means the maker reported success, 1 that it did not.
 */
#include "cli/create_command.h"

#include "cli/usda_options.h"
#include "data/password_session.h"
#include "setup/data_folder_maker.h"
#include "setup/server_kitchen.h"

#include <QCommandLineParser>
#include <QTextStream>

QString CreateCommand::summary() const {
    return tr("make the missing database files in --dir (never overwrites)");
}

QString CreateCommand::description() const {
    return summary() + tr(".\nThe USDA file is built from --usda-source when it is given.\n"
                          "With --server, makes the kitchen's tables, its seed measurements and "
                          "the USDA tables (schema usda, read-only for every other role) in an "
                          "empty database of that server, all or nothing.");
}

QList<QCommandLineOption> CreateCommand::options() const {
    // The last option is a switch that run does not read; listing it lets a script pass it without
    // being refused for an unknown option.
    return {dataFolderOption(), serverOption(), usdaSourceOption(), releaseOption(),
            QCommandLineOption(QStringLiteral("if-missing"),
                               tr("Accepted for clarity: create never overwrites."))};
}

int CreateCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    if (arguments.isSet(kServer)) {
        // An option not given is passed on as an empty string; unlike restore, nothing here falls
        // back to the shipped USDA files.
        const ServerKitchen::Result made = ServerKitchen::create(
            arguments.value(kServer), serverPasswordOf(output),
            arguments.value(QStringLiteral("usda-source")),
            arguments.value(QStringLiteral("release")));
        // All or nothing: what was made is told only once it all stands.
        for (const QString& line : made.ok ? made.done : QStringList())
            output.out << line << Qt::endl;
        if (!made.ok)
            output.err << tr("Cannot create the kitchen: %1").arg(made.error) << Qt::endl;
        return made.ok ? 0 : 1;
    }
    const DataFolderMaker::Result made = DataFolderMaker::makeMissing(
        arguments.value(QStringLiteral("dir")), arguments.value(QStringLiteral("usda-source")),
        arguments.value(QStringLiteral("release")), output.passwords.password());
    // A folder can be made in part: the files that were made are told even when others failed, and
    // the errors follow.
    for (const QString& line : made.done)
        output.out << line << Qt::endl;
    for (const QString& line : made.errors)
        output.err << line << Qt::endl;
    return made.ok ? 0 : 1;
}
