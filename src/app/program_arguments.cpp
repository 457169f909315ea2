#include "app/program_arguments.h"

#include "text/command_line_text.h"

#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>

namespace {

constexpr int kWrongUse = 2;

// Options QGuiApplication and QApplication take and remove themselves.
QList<QCommandLineOption> toolkitOptions() {
    QList<QCommandLineOption> options;
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "display", "name", "style",
          "stylesheet", "session", "qmljsdebugger"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options << option;
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options << option;
    }
    return options;
}

QString usage(const QList<QCommandLineOption>& options) {
    return QStringLiteral("Usage: norvane [options]\n"
                          "Norvane Nutrient Calculator: the cost and nutrients of every serving "
                          "of your recipes.\nIt opens its window in the graphical session; the "
                          "database files are made and checked with norvane-db.\n\n"
                          "Options:\n") +
           CommandLineText::optionsHelp(options);
}

} // namespace

std::optional<int> answerCommandLine(int argc, char* argv[], QTextStream& out, QTextStream& err) {
    QStringList words;
    for (int i = 0; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Show the version of the program."));
    QList<QCommandLineOption> options{version};
    options += toolkitOptions();
    QCommandLineParser parser;
    // Qt's options are written with one dash (-platform offscreen).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOption(help);
    if (!parser.parse(words)) {
        err << "norvane: " << parser.errorText() << "\n\n" << usage(options) << Qt::endl;
        return kWrongUse;
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << "norvane: unexpected argument \"" << parser.positionalArguments().constFirst()
            << "\"\n\n"
            << usage(options) << Qt::endl;
        return kWrongUse;
    }
    if (parser.isSet(help)) {
        out << usage(options) << Qt::endl;
        return 0;
    }
    if (parser.isSet(version)) {
        out << CommandLineText::version(QStringLiteral("norvane")) << Qt::endl;
        return 0;
    }
    return std::nullopt;
}
