// Both programs' command-line conventions: --help and --version on standard
// output with exit 0, a wrong use with the usage on standard error and exit
// 2, and the window program without a display ending in one line with 1.
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Result = ProgramResult;

// Runs a program of the build in a home of its own, so no user file is touched.
Result runProgram(const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment) {
    // The environment has to be set before start(), since the child receives it as it is launched.
    // The program is taken from the folder of the test binary, so both must be built into the same
    // one.
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program, arguments);
    return finishedProgram(process);
}

// Compared character by character: as the whole output of --help, after the message of a wrong
// use, and with one line replaced in the German run. A change to the program's help has to be made
// here too. The pieces are joined by the compiler, so a printed line ends only where \n stands.
const QString kProgramUsage = QStringLiteral(
    "Usage: norvane [options]\n"
    "Norvane Nutrient Calculator: the cost and nutrients of every serving of your recipes.\n"
    "It opens its window in the graphical session; the database files are made and checked "
    "with norvane-db.\n"
    "\n"
    "Options:\n"
    "  --version                   Show the version of the program.\n"
    "  -h, --help                  Show this help.\n");

} // namespace

// Starts the built programs as child processes and compares their exit code and both output
// streams in full. The slots share m_home, a temporary home that the table slot expects to find
// empty after each of its rows, so a run that may write files needs a home of its own.
class TestCommandLine : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

    // Starts from the environment of the test itself, so PATH and the like stay, and redirects the
    // home; without an argument that is m_home. The two XDG variables are set as well because an
    // inherited value would take precedence over the folders derived from HOME and lead back to
    // the user's own files.
    QProcessEnvironment homeEnvironment(const QString& home = QString()) const {
        const QString path = home.isEmpty() ? m_home.path() : home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), path);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path + "/data");
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path + "/config");
        return environment;
    }

    // Asks the tool itself for its help, so the row for its unknown option need not repeat the
    // text. The wording is pinned once, in the_tool_help_lists_its_own_options. Only standard
    // output is returned; the exit code is dropped.
    QString toolHelp() const {
        return runProgram(QStringLiteral("norvane-db"), {QStringLiteral("--help")},
                          homeEnvironment())
            .out;
    }

private slots:
    void the_programs_answer_their_command_line_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // Written out rather than taken from the build, so a new version number has to be entered
        // here as well.
        const QString version = QStringLiteral("1.0.0\n");
        QTest::newRow("norvane --help") << "norvane" << QStringList{"--help"} << 0 << kProgramUsage
                                        << QString();
        QTest::newRow("norvane -h") << "norvane" << QStringList{"-h"} << 0 << kProgramUsage
                                    << QString();
        QTest::newRow("norvane --version")
            << "norvane" << QStringList{"--version"} << 0 << "norvane " + version << QString();
        QTest::newRow("norvane --bogus")
            << "norvane" << QStringList{"--bogus"} << 2 << QString()
            << "norvane: Unknown option 'bogus'.\n\n" + kProgramUsage;
        // A stray word is refused even when it looks like a recipe file; the file need not exist
        // for this row.
        QTest::newRow("norvane with a word")
            << "norvane" << QStringList{"recipes.mmf"} << 2 << QString()
            << "norvane: unexpected argument \"recipes.mmf\"\n\n" + kProgramUsage;
        QTest::newRow("norvane-db --version") << "norvane-db" << QStringList{"--version"} << 0
                                              << "norvane-db " + version << QString();
        // The tool words this differently from norvane, in lower case and with double quotes. Its
        // help is fetched while the table is being filled, before the first row runs.
        QTest::newRow("norvane-db --bogus")
            << "norvane-db" << QStringList{"--bogus"} << 2 << QString()
            << "norvane-db: unknown option \"--bogus\"\n\n" + toolHelp();
    }

    void the_programs_answer_their_command_line() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // The default home is used on purpose, as the last check looks for files in it. The error
        // text is compared first: QCOMPARE leaves the slot at the first mismatch, and a program's
        // own message explains more than a differing exit code.
        const Result result = runProgram(program, arguments, homeEnvironment());
        QCOMPARE(result.err, err);
        QCOMPARE(result.out, out);
        QCOMPARE(result.code, code);
        // Nothing was made for a run that only answered.
        QVERIFY(QDir(m_home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    void the_tool_help_lists_its_own_options() {
        // The full text is pinned, including the order of the commands, so adding or rewording a
        // command means changing this literal. Long entries are split only in the source; the tool
        // prints each on a single line.
        const QString help = toolHelp();
        QCOMPARE(
            help,
            QStringLiteral(
                "Usage: norvane-db COMMAND [options]\n"
                "Makes, checks and changes the Norvane database files.\n"
                "\n"
                "Commands:\n"
                "  create            make the missing database files in --dir (never overwrites)\n"
                "  import-usda       rebuild NORVANE_USDA.mdb in --dir from the USDA releases in "
                "--usda-source (SR abbreviated files or FDC CSV downloads)\n"
                "  rekey             change the password of the three files in --dir, all or "
                "nothing\n"
                "  store-password    keep the password (read from standard input) in the system "
                "keyring\n"
                "  check             check every page of the three files in --dir and report each\n"
                "  recover           copy every readable row of a damaged NORVANE_MAIN.mdb in "
                "--dir into a fresh one in the folder --to\n"
                "  list              print the names of the pantry, recipes, meals, groups or "
                "measures\n"
                "  report            print the analysis of a recipe, meal or group\n"
                "  label             print the nutrition label of a recipe or meal\n"
                "  shopping-list     print the shopping list of a recipe, meal or group\n"
                "  import-recipes    preview the recipes of a MealMaster file or a recipe web "
                "page\n"
                "  export-recipes    write recipes as MealMaster text or schema.org JSON-LD\n"
                "  prices            export the pantry's prices to a CSV file, or import a price "
                "list\n"
                "  menu-prices       print every recipe's cost per serving, menu price, food cost "
                "and margin, or import menu prices\n"
                "  backup            write the user's own data (everything but the USDA data) to "
                "one JSON file\n"
                "  restore           make a new data folder --dir from a backup\n"
                "  move-to-server    copy the kitchen in --dir into an empty database on --server\n"
                "  server            add, remove or list the cooks of the kitchen on --server\n"
                "\n"
                "Options:\n"
                "  --version         Show the version of the tool.\n"
                "  -h, --help        Show this help.\n"
                "\n"
                "Run \"norvane-db COMMAND --help\" for a command's options.\n"));
    }

    void a_wrong_option_of_a_command_shows_its_usage() {
        // The expected usage comes from the command's own --help, so only the message before it is
        // fixed here and the options of check can change freely.
        const Result help = runProgram(QStringLiteral("norvane-db"), {"check", "--help"},
                                       homeEnvironment());
        const Result wrong = runProgram(QStringLiteral("norvane-db"), {"check", "--frob"},
                                        homeEnvironment());
        QCOMPARE(wrong.code, 2);
        QCOMPARE(wrong.out, QString());
        QCOMPARE(wrong.err, "norvane-db check: Unknown option 'frob'.\n\n" + help.out);
    }

    // Both programs say what they answer in the user's language when a
    // translation of it is installed beside them; texts it lacks stay English.
    void both_programs_speak_the_users_language() {
#ifndef NORVANE_LRELEASE
        QSKIP("lrelease (qt6-l10n-tools) is not installed");
#else
        // The programs are copied into a folder of their own so that the translation can lie
        // beside them without appearing in the build folder, where the other slots expect English.
        // QFile::copy keeps the permissions, so the copies can be run.
        const QTemporaryDir program;
        QVERIFY(QDir(program.path()).mkpath("translations"));
        for (const char* file : {"norvane", "norvane-db"})
            QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + '/' + file,
                                program.filePath(file)));
        QProcess lrelease;
        // Compiles the fixture into the binary form that Qt loads at run time. Both macros must be
        // string literals, as the source folder is joined to the path by the compiler.
        lrelease.start(NORVANE_LRELEASE,
                       {NORVANE_SOURCE_DIR "/tests/fixtures/translations/norvane_de.ts", "-qm",
                        program.filePath("translations/norvane_de.qm")});
        // The exit code means something only once the process has ended, so the wait is tested
        // first.
        QVERIFY(lrelease.waitForFinished() && lrelease.exitCode() == 0);
        QProcessEnvironment environment = homeEnvironment();
        environment.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        // LC_ALL overrides LANG and the single LC_ variables, so a value inherited from the test's
        // environment would otherwise win. LANGUAGE is removed below because it can name other
        // languages to prefer for messages.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        environment.remove(QStringLiteral("LANGUAGE"));
        // runProgram cannot serve here, since it starts the programs of the build folder rather
        // than the copies. Standard output and standard error are joined into one text, so these
        // comparisons do not tell which of the two a message came from.
        const auto run = [&](const QString& name, const QStringList& arguments) {
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(program.filePath(name), arguments);
            process.waitForFinished(60000);
            return std::pair{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput() +
                                                                   process.readAllStandardError())};
        };
        QCOMPARE(run("norvane-db", {"bogus"}),
                 std::pair(2, QStringLiteral("norvane-db: unbekannter Befehl \"bogus\". "
                                             "\"norvane-db --help\" zeigt die Befehle.\n")));
        // The folder given holds no database made by this slot; the answer expected is the one
        // about the format, with the exit code of a wrong use.
        QCOMPARE(
            run("norvane-db", {"list", "recipes", "--format", "xml", "--dir", m_home.path()}),
            std::pair(2, QStringLiteral("norvane-db list: --format ist table, csv oder json\n")));
        // Only the line for --version is replaced: every other line has to come out in English
        // even though a German translation is loaded.
        QString usage = kProgramUsage;
        usage.replace("Show the version of the program.", "Zeigt die Version des Programms.");
        QCOMPARE(run("norvane", {"--help"}), std::pair(0, usage));
#endif
    }

    void without_a_display_the_program_says_so_in_one_line() {
        // With no option to answer, this run goes on towards opening its window, so a separate
        // home keeps whatever it may write out of m_home.
        const QTemporaryDir home;
        QProcessEnvironment environment = homeEnvironment(home.path());
        // Set explicitly because a platform inherited from the environment, such as offscreen,
        // would let the program start without a display. Both display variables are removed for
        // the same reason, as either could lead to a running session.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        const Result result = runProgram(QStringLiteral("norvane"), {}, environment);
        QCOMPARE(result.err, QStringLiteral("norvane needs a graphical session: no display was "
                                            "found to show its window on (run it on the desktop, "
                                            "or set DISPLAY or WAYLAND_DISPLAY).\n"));
        QCOMPARE(result.out, QString());
        // 1 keeps a missing display apart from a wrong use of the command line, which ends with 2.
        QCOMPARE(result.code, 1);
    }
};

// The test process itself needs no display; only the programs it starts may ask for one.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
