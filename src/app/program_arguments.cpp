/*
 * Reads the command line with a parser of its own before any application object exists, and either
 * lets the start go on or prints an answer and gives the exit status. The words are parsed first
 * and sorted into one Answer; Start returns at once, with nothing built. Each other answer makes a
 * short-lived core application, loads the translations and only then builds its text, since text
 * translated earlier would stay in English.
 */
#include "app/program_arguments.h"

#include "data/translations.h"
#include "text/command_line_text.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

namespace {

constexpr int kWrongUse = 2;

// Options QGuiApplication and QApplication take and remove themselves.
QList<QCommandLineOption> toolkitOptions() {
    QList<QCommandLineOption> options;
    // These take a value, and must be declared so: in "-platform offscreen" the parser then takes
    // "offscreen" as the value. Without it, that word would count as a positional argument and end
    // the start with status 2.
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "display", "name", "style",
          "stylesheet", "session", "qmljsdebugger"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options << option;
    }
    // Plain switches: a word after one of these is not taken as its value.
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options << option;
    }
    return options;
}

QString usage(const QList<QCommandLineOption>& options) {
    return QCoreApplication::translate(
               "ProgramArguments",
               "Usage: norvane [options]\n"
               "Norvane Nutrient Calculator: the cost and nutrients of every serving "
               "of your recipes.\nIt opens its window in the graphical session; the "
               "database files are made and checked with norvane-db.\n\n"
               "Options:\n") +
           CommandLineText::optionsHelp(options);
}

// What the command line asks for before the program starts.
enum class Answer { Start, Help, Version, ParseError, UnexpectedArgument };

} // namespace

std::optional<int> answerCommandLine(int argc, char* argv[], QTextStream& out, QTextStream& err) {
    QStringList words;
    for (int i = 0; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    QCommandLineOption version(QStringLiteral("version"));
    QList<QCommandLineOption> options{version};
    options += toolkitOptions();
    QCommandLineParser parser;
    // Qt's options are written with one dash (-platform offscreen).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options);
    // Given to the parser but not to options, so the list that usage() passes on does not hold it.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    // The order decides when several apply: wrong use wins over a request, so "--help extra" is an
    // UnexpectedArgument with status 2, and "--help --version" shows the help.
    const Answer answer = !parser.parse(words)                      ? Answer::ParseError
                          : !parser.positionalArguments().isEmpty() ? Answer::UnexpectedArgument
                          : parser.isSet(help)                      ? Answer::Help
                          : parser.isSet(version)                   ? Answer::Version
                                                                    : Answer::Start;
    // Must return before core is made: the caller makes its QApplication next, and a process may
    // hold only one application object at a time.
    if (answer == Answer::Start)
        return std::nullopt;
    // No window is wanted, so no display: a core application of its own
    // brings the user's language for what is said here.
    int count = argc;
    QCoreApplication core(count, argv);
    installTranslations(core, QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    version.setDescription(
        QCoreApplication::translate("ProgramArguments", "Show the version of the program."));
    // options took a copy of version before it had a description, so the copy is replaced here;
    // this relies on version being first in the list.
    options.first() = version;
    switch (answer) {
    case Answer::ParseError:
        err << QCoreApplication::translate("ProgramArguments", "norvane: %1")
                   .arg(parser.errorText())
            << "\n\n"
            << usage(options) << Qt::endl;
        return kWrongUse;
    case Answer::UnexpectedArgument:
        err << QCoreApplication::translate("ProgramArguments",
                                           "norvane: unexpected argument \"%1\"")
                   .arg(parser.positionalArguments().constFirst())
            << "\n\n"
            << usage(options) << Qt::endl;
        return kWrongUse;
    case Answer::Help:
        out << usage(options) << Qt::endl;
        return 0;
    case Answer::Version:
    // Start has returned above; its label only completes the switch.
    case Answer::Start:
        break;
    }
    out << CommandLineText::version(QStringLiteral("norvane")) << Qt::endl;
    return 0;
}
