/*
 * Reads and describes the --format option for commands that print a grid.
 */
#include "cli/grid_output.h"

#include <QCommandLineOption>
#include <QCoreApplication>

// The match is exact, so "CSV" is refused. On false, *format is left as it was.
bool parseGridFormat(const QString& word, GridFormat* format) {
    if (word == QLatin1String("table"))
        *format = GridFormat::Table;
    else if (word == QLatin1String("csv"))
        *format = GridFormat::Csv;
    else if (word == QLatin1String("json"))
        *format = GridFormat::Json;
    else
        return false;
    return true;
}

// With "table" as the default, a command line without --format still gives a word that
// parseGridFormat accepts.
QCommandLineOption gridFormatOption() {
    return QCommandLineOption(QStringLiteral("format"),
                              QCoreApplication::translate("GridOutput", "table, csv or json."),
                              QStringLiteral("format"), QStringLiteral("table"));
}

QString gridFormatRefused(const QString& command) {
    return QCoreApplication::translate("GridOutput",
                                       "norvane-db %1: --format is table, csv or json")
        .arg(command);
}
