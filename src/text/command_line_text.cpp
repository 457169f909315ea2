/*
 * Builds the help and version texts as plain strings and leaves the printing to the caller.
 * optionsHelp joins the names of each visible option into one column and passes them to
 * optionLine, which does the alignment.
 */
#include "text/command_line_text.h"

#include <QCoreApplication>
#include <QStringList>

namespace CommandLineText {

namespace {
// Names are padded to 26 characters but never cut, so a longer list of names pushes its own
// description to the right. Both texts are filled in by one arg call, so a "%2" inside the names
// is not taken for a placeholder.
QString optionLine(const QString& names, const QString& description) {
    return QStringLiteral("  %1  %2").arg(names.leftJustified(26), description);
}
} // namespace

QString optionsHelp(const QList<QCommandLineOption>& options) {
    QStringList lines;
    for (const QCommandLineOption& option : options) {
        if (option.flags() & QCommandLineOption::HiddenFromHelp)
            continue;
        QStringList names;
        for (const QString& name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString line = names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            line += QStringLiteral(" <%1>").arg(option.valueName());
        lines << optionLine(line, option.description());
    }
    lines << optionLine(QStringLiteral("-h, --help"),
                        QCoreApplication::translate("CommandLineText", "Show this help."));
    return lines.join(QLatin1Char('\n'));
}

QString version(const QString& program) {
    return program + QLatin1Char(' ') + QStringLiteral(NORVANE_VERSION);
}

} // namespace CommandLineText
