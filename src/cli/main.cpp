// norvane-db: the command line of the database files. Finds the command
// named by the first argument and hands it the rest.
#include "cli/command_table.h"
#include "cli/draw_loader.h"
#include "data/password_session.h"
#include "data/kitchen_server.h"
#include "data/program_folder.h"
#include "data/system_keyring.h"
#include "data/translations.h"
#include "setup/file_salts.h"
#include "setup/password_change.h"
#include "text/command_line_text.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

// The exit code for a call that cannot be carried out as written, told apart from 1, which stands
// for work that failed.
constexpr int kWrongUse = 2;

// Names are padded to 16 characters so that the summaries line up. A longer name would not be cut,
// only push its summary to the right.
QString programHelp(const std::vector<std::unique_ptr<Command>>& commands) {
    QString text = QCoreApplication::translate(
        "CliMain", "Usage: norvane-db COMMAND [options]\n"
                   "Makes, checks and changes the Norvane database files.\n\n"
                   "Commands:\n");
    for (const auto& command : commands)
        text +=
            QStringLiteral("  %1  %2\n").arg(command->name().leftJustified(16), command->summary());
    text +=
        QCoreApplication::translate(
            "CliMain", "\nOptions:\n  %1  Show the version of the tool.\n  %2  Show this help.\n")
            .arg(QStringLiteral("--version").leftJustified(16),
                 QStringLiteral("-h, --help").leftJustified(16));
    text += QCoreApplication::translate(
        "CliMain", "\nRun \"norvane-db COMMAND --help\" for a command's options.");
    return text;
}

// Builds the usage line from the command's own words: for label it reads "norvane-db label
// recipe|meal NAME [options]".
QString commandHelp(const Command& command) {
    QString usage = command.name();
    for (const QString& word : command.arguments())
        usage += QLatin1Char(' ') + word;
    return QCoreApplication::translate("CliMain",
                                       "Usage: norvane-db %1 [options]\n%2\n\nOptions:\n%3")
        .arg(usage, command.description(), CommandLineText::optionsHelp(command.options()));
}

// The match is exact, letter case included. The pointer belongs to the list, which must outlive
// its use; nullptr means no such command.
Command* find(const std::vector<std::unique_ptr<Command>>& commands, const QString& name) {
    for (const auto& command : commands)
        if (command->name() == name)
            return command.get();
    return nullptr;
}

// A password change cut short in the folder is finished or undone before
// anything else, and the user is told which password the files now take.
bool settleInterruptedPasswordChange(const QString& dir, CommandOutput& output) {
    // Comes before the password is asked for, since the recovery decides which password the files
    // take. A recovery that fails ends the command with its message on standard error.
    const PasswordChange::Outcome recovered = PasswordChange::recover(dir);
    if (!recovered.message.isEmpty())
        (recovered.ok ? output.out : output.err) << recovered.message << Qt::endl;
    if (!recovered.ok)
        return false;
    // The keyring, when named, is asked here, once.
    const QString password = output.passwords.password();
    // Has meaning only after password() above, which is the call that asks the keyring.
    if (output.passwords.keyringFailed()) {
        // Nothing is read or written under any password but the user's own.
        output.err << QCoreApplication::translate(
                          "CliMain",
                          "%1 Nothing was done; unlock the keyring, or give the password in %2.")
                          .arg(output.passwords.notice(), DbPassword::kEnvironmentVariable)
                   << Qt::endl;
        return false;
    }
    // Said on standard error: standard output is the command's own.
    const PasswordChange::Outcome separated = FileSalts::separate(dir, password);
    if (!separated.message.isEmpty())
        output.err << separated.message << Qt::endl;
    return true;
}

// What is wrong with --server for this command, if anything: it is for
// the commands on a shared kitchen's data, in place of --dir, and never
// carries the password.
QString serverRefusal(const Command& command, const QCommandLineParser& parser) {
    // The tests run from the command to the value, and the first that fails gives the message; an
    // empty string means --server may be used.
    if (!command.worksOnServer())
        return QCoreApplication::translate(
                   "CliMain", "norvane-db %1 works on the encrypted files only: give --dir "
                              "FOLDER, not --server")
            .arg(command.name());
    // Asked of the options given: a command on the server alone has no --dir.
    const bool folderGiven = parser.optionNames().contains(QStringLiteral("dir"));
    // A command that needs both folder and server is refused without --dir; the next test is its
    // mirror, refusing --dir to a command that works on one or the other.
    if (command.needsFolderAndServer() && !folderGiven)
        return QCoreApplication::translate("CliMain", "norvane-db %1 needs --dir FOLDER")
            .arg(command.name());
    if (folderGiven && !command.needsFolderAndServer())
        return QCoreApplication::translate(
                   "CliMain", "norvane-db %1: give --dir FOLDER or --server CONNINFO, not both")
            .arg(command.name());
    const QString connInfo = parser.value(kServer);
    // A value of blanks alone counts as missing.
    if (connInfo.trimmed().isEmpty())
        return QCoreApplication::translate("CliMain", "norvane-db %1 needs --server CONNINFO")
            .arg(command.name());
    if (const QString error = KitchenServer::parseError(connInfo); !error.isEmpty())
        return QCoreApplication::translate("CliMain", "norvane-db %1: --server: %2")
            .arg(command.name(), error);
    // Comes after the parse check, so only a connection text that could be read is searched for a
    // password.
    if (KitchenServer::holdsPassword(connInfo))
        return QCoreApplication::translate(
                   "CliMain", "norvane-db %1: --server names a password, which others can read "
                              "on a command line; give it in ~/.pgpass, a service file or "
                              "PGPASSWORD. Nothing was done.")
            .arg(command.name());
    return QString();
}

// Takes a command from its raw words to its exit code: parse, help, word count, --server, folder,
// then the command's own run(). The order lets wrong use end before any file is touched.
int runCommand(Command& command, const QStringList& arguments, CommandOutput& output) {
    QCommandLineParser parser;
    parser.addOptions(command.options());
    // Known to every command on the data, so that one on the files alone
    // refuses it by name rather than as an unknown option.
    if (!command.worksOnServer())
        parser.addOption(serverOption());
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("CliMain", "Show this help."));
    parser.addOption(help);
    // parse() only reports an error, where process() would print its own text and end the program.
    // The first element stands for the program name, which the parser skips.
    if (!parser.parse(QStringList{QStringLiteral("norvane-db")} + arguments)) {
        output.err << QCoreApplication::translate("CliMain", "norvane-db %1: %2")
                          .arg(command.name(), parser.errorText())
                   << "\n\n"
                   << commandHelp(command) << Qt::endl;
        return kWrongUse;
    }
    // Answered before the words are counted, so "label --help" works without a recipe name.
    if (parser.isSet(help)) {
        output.out << commandHelp(command) << Qt::endl;
        return 0;
    }
    const QStringList words = parser.positionalArguments();
    // Names the first word too many: label takes two, so with three words the one at index 2 is
    // shown. Commands that accept more words must check them themselves.
    if (words.size() > command.arguments().size() && !command.acceptsMoreWords()) {
        output.err << QCoreApplication::translate("CliMain",
                                                  "norvane-db %1: unexpected argument \"%2\"")
                          .arg(command.name(), words.at(command.arguments().size()))
                   << Qt::endl;
        return kWrongUse;
    }
    // Lists only what is lacking: "label recipe" gets "needs NAME".
    if (words.size() < command.arguments().size()) {
        output.err << QCoreApplication::translate("CliMain", "norvane-db %1 needs %2")
                          .arg(command.name(),
                               command.arguments().mid(words.size()).join(QLatin1Char(' ')))
                   << Qt::endl;
        return kWrongUse;
    }
    if (parser.isSet(kServer)) {
        if (const QString refusal = serverRefusal(command, parser); !refusal.isEmpty()) {
            output.err << refusal << Qt::endl;
            return kWrongUse;
        }
    }
    // With the server alone there is no --dir, so the folder to settle is the one the program
    // itself would choose. A command that needs both takes the other branch and settles the folder
    // it was given.
    if (parser.isSet(kServer) && !command.needsFolderAndServer()) {
        // The user's own settings file stays local, in the program's folder.
        if (!settleInterruptedPasswordChange(
                ProgramFolder::choose(QCoreApplication::applicationDirPath(),
                                      ProgramFolder::userDataDir()),
                output))
            return 1;
    } else if (command.usesDataFolder()) {
        // True when --dir was left out and also when it was given an empty value.
        if (parser.value(QStringLiteral("dir")).isEmpty()) {
            if (!command.defaultsToProgramFolder()) {
                output.err << QCoreApplication::translate("CliMain",
                                                          "norvane-db %1 needs --dir FOLDER")
                                  .arg(command.name())
                           << Qt::endl;
                return kWrongUse;
            }
            // The tool stands beside the program: the folder it would choose.
            const QString folder = ProgramFolder::choose(QCoreApplication::applicationDirPath(),
                                                         ProgramFolder::userDataDir());
            // The command reads "dir" from the parser, so the chosen folder has to be put there by
            // parsing again. It is added at the end because value() returns the last one given,
            // which also overrides an empty --dir. The same words have parsed without error above.
            parser.process(QStringList{QStringLiteral("norvane-db")} + arguments +
                           QStringList{QStringLiteral("--dir"), folder});
        }
        // Done for a folder given and a folder chosen alike, before the command opens anything in
        // it.
        if (!settleInterruptedPasswordChange(parser.value(QStringLiteral("dir")), output))
            return 1;
    }
    return command.run(parser, output);
}

} // namespace

// The tool's work once its application exists.
int runTool(const std::vector<std::unique_ptr<Command>>& commands) {
    // Named as the program, so that the user's data folder is the program's.
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Norvane Nutrient Calculator"));
    // Comes before the first text is printed. The commands were made earlier, but they translate
    // their summaries when asked for them.
    installTranslations(*QCoreApplication::instance(), QCoreApplication::applicationDirPath());
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The keyring is declared before the session that points to it, so it is destroyed after it;
    // output in turn refers to the streams and the session.
    SystemKeyring keyring;
    PasswordSession passwords(&keyring);
    CommandOutput output{out, err, passwords};
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Without a command the help is an error message, on standard error with exit code 2; asked
    // for by name it goes to standard output with 0.
    if (arguments.isEmpty()) {
        err << programHelp(commands) << Qt::endl;
        return kWrongUse;
    }
    const QString name = arguments.constFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        out << programHelp(commands) << Qt::endl;
        return 0;
    }
    if (name == QLatin1String("--version")) {
        out << CommandLineText::version(QStringLiteral("norvane-db")) << Qt::endl;
        return 0;
    }
    // The program's own options are dealt with above, so any other word with a dash in the
    // command's place is refused here, with the full help.
    if (name.startsWith(QLatin1Char('-'))) {
        err << QCoreApplication::translate("CliMain", "norvane-db: unknown option \"%1\"").arg(name)
            << "\n\n"
            << programHelp(commands) << Qt::endl;
        return kWrongUse;
    }
    Command* command = find(commands, name);
    if (!command) {
        err << QCoreApplication::translate(
                   "CliMain",
                   "norvane-db: unknown command \"%1\". Run \"norvane-db --help\" for the list "
                   "of commands.")
                   .arg(name)
            << Qt::endl;
        return kWrongUse;
    }
    // The command's name is dropped; runCommand() gets only what follows it.
    return runCommand(*command, arguments.mid(1), output);
}

using Commands = std::vector<std::unique_ptr<Command>>;

// Decides which kind of application to create before creating it, since a process has just one.
// Both ways end in runTool().
int main(int argc, char* argv[]) {
    const Commands commands = allCommands();
    // Read from argv, because QCoreApplication::arguments() needs an application and none exists
    // yet.
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    // An unknown name gives nullptr and takes the plain way, where runTool() reports it.
    const Command* wanted = words.isEmpty() ? nullptr : find(commands, words.constFirst());
    if (wanted && wanted->drawsPictures(words.mid(1))) {
        // Drawing needs the fonts of a GUI application: the module that
        // brings them is loaded only for such a command.
        QString error;
        DrawInterface* draw = DrawLoader::load(&error);
        if (!draw) {
            // The streams of runTool() do not exist yet, so the message gets one of its own.
            QTextStream(stderr) << QCoreApplication::translate("CliMain", "norvane-db %1: %2")
                                       .arg(wanted->name(), error)
                                << Qt::endl;
            return 1;
        }
        // A lambda without captures can be passed as a plain function pointer, so the list travels
        // through the void pointer. The const_cast only serves that passage: runTool() takes the
        // list as const again.
        return draw->runWithFonts(
            &argc, argv, [](void* context) { return runTool(*static_cast<Commands*>(context)); },
            const_cast<Commands*>(&commands));
    }
    // Must live until runTool() returns, which asks it for the arguments and the program's folder.
    QCoreApplication app(argc, argv);
    return runTool(commands);
}
