#include "cli/create_command.h"

#include "cli/usda_options.h"
#include "data/db_password.h"
#include "setup/data_folder_maker.h"

#include <QCommandLineParser>
#include <QTextStream>

QString CreateCommand::summary() const {
    return tr("make the missing database files in --dir (never overwrites)");
}

QString CreateCommand::description() const {
    return summary() + tr(".\nThe USDA file is built from --usda-source when it is given.");
}

QList<QCommandLineOption> CreateCommand::options() const {
    return {dataFolderOption(), usdaSourceOption(), releaseOption(),
            QCommandLineOption(QStringLiteral("if-missing"),
                               tr("Accepted for clarity: create never overwrites."))};
}

int CreateCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    const DataFolderMaker::Result made = DataFolderMaker::makeMissing(
        arguments.value(QStringLiteral("dir")), arguments.value(QStringLiteral("usda-source")),
        arguments.value(QStringLiteral("release")), databasePassword());
    for (const QString& line : made.done)
        output.out << line << Qt::endl;
    for (const QString& line : made.errors)
        output.err << line << Qt::endl;
    return made.ok ? 0 : 1;
}
