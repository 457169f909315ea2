// Start-up with missing and unreadable files, the main window and its
// commands, and the exit that writes the settings.
#include "app/deferred_file_check.h"
#include "app/first_start.h"
#include "app/frm_about_box.h"
#include "app/frm_browser.h"
#include "app/frm_main.h"
#include "app/frm_splash.h"
#include "app/program_identity.h"
#include "app/screen_table.h"
#include "app/startup.h"
#include "data/password_session.h"
#include "data/program_folder.h"
#include "data/sql_database.h"
#include "data/tmdb.h"
#include "data/translations.h"
#include "gui_test_support.h"
#include "nutrition/amount_text.h"
#include "setup/password_change.h"
#include "ui/app_style.h"
#include "ui/dialogs.h"
#include "ui/opener.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>

namespace {

// Takes a desktop program from start to exit inside one test process, with dialog answers prepared
// beforehand and with links and programs recorded instead of opened. startMainWindow hands a shown
// window to the test, which then triggers menu actions itself; runAsTheProgram also runs the event
// loop and returns what was said and the exit code. The run context, its screens and the dialog
// record are shared by the tests, so init resets them and cleanup checks that no prepared answer
// was left over. A modal window holds up the trigger that opens it, so the tests queue a zero
// timer first to work inside it.
class RecordingOpener : public Opener {
public:
    // Filled by the program's calls and emptied in init, since one recorder serves the whole
    // class.
    QList<QUrl> urls;
    QStringList programs;
    // Reports success, so the caller has no failure to tell the user about.
    bool openUrl(const QUrl& url) override {
        urls << url;
        return true;
    }
    // Keeps the program's path and drops its arguments.
    bool startProgram(const QString& program, const QStringList&) override {
        programs << program;
        return true;
    }
};

// The window the keys go to, as a click on it makes it (a parent's
// activation alone counts as its transient child's for the toolkit's wait).
bool madeActive(QWidget* window) {
    // Activation is a request that the window system answers later. qWaitFor runs the event loop
    // meanwhile and gives false if the window is not active within its default of 5 seconds.
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Collects the object names of windows on the screen; hidden ones are left out, so an empty list
// means that the user sees nothing.
QStringList visibleTopLevels() {
    QStringList names;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            names << widget->objectName();
    return names;
}

} // namespace

// The recorder is lent to the run context by address in init. A test that takes it out puts it
// back before its checks, as one that fails would leave the function.
class TestStartup : public QObject {
    Q_OBJECT

    RecordingOpener opener;

    // Runs the start-up as the program does, up to the shown main window.
    std::unique_ptr<Tfrm_main> startMainWindow(TestDatabases& db, Tfrm_splash* splash = nullptr) {
        // A null result means the databases did not open, so callers check the window before using
        // it.
        if (!db.open())
            return nullptr;
        auto window = std::make_unique<Tfrm_main>(testRun(), db.mdb());
        // Set before show, because the first paint that lets the splash go can follow at once.
        window->releaseAtFirstPaint(splash);
        // The owner is passed as a plain pointer while the caller keeps the window, and the
        // screens found later are children of this window.
        testRun().screens().setOwner(window.get());
        registerScreens(testRun(), db.mdb());
        window->show();
        return window;
    }

    // How a run ended. With mainWindowMade false the start stopped before there was a window, and
    // exitCode is then filled in by the helper, not by an event loop.
    struct StartEnd {
        bool mainWindowMade = false;
        QStringList shown;
        int exitCode = 0;
    };
    // Starts as the program does (the main and USDA files opened beside the
    // main window, failures after its paint said by the program's own
    // wiring) and runs the program's loop until it ends, or for 10 s.
    StartEnd runAsTheProgram(const QString& folder) {
        // Declared before the data module, which is given a reference to it, and therefore
        // destroyed after it.
        PasswordSession passwords;
        TMDB mdb(folder, passwords);
        mdb.setWholeCheck(false);
        // Late opening is chosen before the connecting begins, and startDataModule comes after
        // both, which lets the main and USDA files open while the window is being made.
        mdb.setLateOpen(true);
        mdb.beginConnect();
        // A refusal at this point is one said before any window. The texts shown so far are
        // returned with code 1.
        if (!startDataModule(testRun(), mdb))
            return {false, Dialogs::Testing::shownTexts(), 1};
        Tfrm_main window(testRun(), mdb);
        testRun().screens().setOwner(&window);
        registerScreens(testRun(), mdb);
        // Wired up before the window is shown, so that a failure reported after the first paint
        // finds its listener.
        reportFailuresAfterPaint(testRun(), mdb,
                                 new DeferredFileCheck(&window, folder, testDatabasePassword()));
        window.show();
        QTimer giveUp;
        // Ends the loop with code 0 after 10 s. The tests expect 1, so a program that does not end
        // by itself fails a comparison instead of hanging the run.
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(0); });
        giveUp.start(10000);
        const int code = QApplication::exec();
        // The run context outlives this function while the window does not, so the screens that
        // were given its address are reset first.
        testRun().screens().reset();
        return {true, Dialogs::Testing::shownTexts(), code};
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void init() {
        resetGuiState();
        // Replaces the opener on each start of a test, so no browser or calculator is really
        // launched.
        testRun().replaceOpener(&opener);
        opener.urls.clear();
        opener.programs.clear();
    }
    void cleanup() {
        // An answer still waiting means that a question the test prepared for was not asked. If
        // this check fails, the reset below is skipped, but init resets again before the next
        // test.
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        resetGuiState();
    }

    // Each row lists its files in the order main, cust, usda, because the messages are expected in
    // that order whatever the row is called.
    void missing_files_are_named_in_order_and_nothing_opens_data() {
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("cust") << QStringList{"NORVANE_CUST.mdb"};
        QTest::newRow("all three")
            << QStringList{"NORVANE_MAIN.mdb", "NORVANE_CUST.mdb", "NORVANE_USDA.mdb"};
        QTest::newRow("usda and main") << QStringList{"NORVANE_MAIN.mdb", "NORVANE_USDA.mdb"};
    }
    void missing_files_are_named_in_order_and_nothing_opens() {
        QFETCH(QStringList, missing);
        TestDatabases db;
        for (const QString& name : missing)
            QVERIFY(QFile::remove(db.path(name)));
        // The pointer turns null when the splash is deleted, which is what the test looks for
        // further down.
        QPointer<Tfrm_splash> splash = new Tfrm_splash;
        splash->FormShow();
        TMDB mdb(db.dir(), db.passwords());
        // Gives false without opening any of the three files, even those that are present.
        QVERIFY(!startDataModule(testRun(), mdb, splash));
        QStringList expected;
        for (const QString& name : missing)
            expected << "Can not find database file: " + name;
        QCOMPARE(Dialogs::Testing::shownTexts(), expected);
        QVERIFY(!mdb.ADO_MAIN.isOpen() && !mdb.ADO_CUST.isOpen() && !mdb.ADO_USDA.isOpen());
        // Objects given to deleteLater go when an event loop gets to them. None runs here, so the
        // pending deletions are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(splash.isNull());
        QCOMPARE(visibleTopLevels(), QStringList());
        // A wait cursor set during the start must have been taken back on the failing path too.
        QVERIFY(!QApplication::overrideCursor());
    }

    // A change stopped after each of its steps: the start settles it before
    // opening, says which password the files take, and the files agree.
    void an_interrupted_password_change_is_settled_at_start_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("finished");
        // The empty first entry makes the index equal to the step number.
        const char* steps[] = {"",
                               "main copied",
                               "cust copied",
                               "usda copied",
                               "journal written",
                               "main renamed",
                               "cust renamed",
                               "usda renamed"};
        // The written journal is the turning point. Stopped at step 3, with all three copies made,
        // the change is undone; stopped at step 4 or later, it is finished.
        for (int step = 1; step <= 7; ++step)
            QTest::newRow(steps[step]) << step << (step >= 4);
    }
    void an_interrupted_password_change_is_settled_at_start() {
        QFETCH(int, step);
        QFETCH(bool, finished);
        TestDatabases db;
        // Closes the program's own connections, so the change works on files that the test no
        // longer holds open.
        db.closeMdb();
        const QString oldPassword = testDatabasePassword();
        const QString newPassword = QStringLiteral("changed at step %1").arg(step);
        // Makes the change stop after this step, as a crash there would. It then reports failure
        // and leaves the traces that interrupted looks for.
        testHooks().passwordChangeStopStep = step;
        QVERIFY(!PasswordChange::change(db.dir(), oldPassword, newPassword, &testHooks()).ok);
        QVERIFY(PasswordChange::interrupted(db.dir()));

        QVERIFY(settleInterruptedPasswordChange(testRun(), db.dir()));
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{finished ? "An interrupted password change was finished: the three "
                                        "files now open with the new password."
                                      : "An interrupted password change was undone: the three "
                                        "files still open with the old password."});
        QVERIFY(!PasswordChange::interrupted(db.dir()));
        // All three files must take the same password; a mix of old and new is the state that
        // settling has to prevent.
        for (DbKind kind : DbFiles::allKinds()) {
            SqlDatabase file;
            QVERIFY(file.open(db.path(DbFiles::fileName(kind)),
                              finished ? newPassword : oldPassword,
                              SqlDatabase::OpenMode::ExistingFile));
            // SQLCipher checks a key when it first reads a page, so reading the catalogue shows
            // that the password really fits.
            QVERIFY(file.scalar("SELECT count(*) FROM sqlite_master").toInt() > 0);
        }
        // Checked for the undone change alone, because the session in db still supplies the old
        // password.
        if (!finished) { // the old password still opens the program's files
            TMDB mdb(db.dir(), db.passwords());
            QVERIFY(startDataModule(testRun(), mdb));
        }
    }

    // Every window at the size it opens with: its menus without the overflow
    // arrow, its parts inside it.
    void every_window_shows_its_menus_and_parts_at_its_given_size() {
        applyApplicationLook(); // as the program starts
        TestDatabases db;
        auto window = startMainWindow(db);
        QVERIFY(window);
        // Asking for a screen by name creates it if need be, so the list covers the main window
        // and all registered screens.
        QList<QWidget*> windows{window.get()};
        for (const QString& name : testRun().screens().names())
            windows << testRun().screens().screen(name);
        for (QWidget* shown : windows) {
            shown->show();
            // Lets the layout settle; before that, the menu bar has not yet decided whether its
            // entries fit.
            QCoreApplication::processEvents();
            for (QMenuBar* bar : shown->findChildren<QMenuBar*>()) {
                // Looks for Qt's internal name of the overflow button. A bar without such a button
                // passes as well.
                auto* overflow = bar->findChild<QWidget*>("qt_menubar_ext_button");
                QVERIFY2(!overflow || !overflow->isVisible(), qPrintable(shown->objectName()));
            }
            // Direct children only, because geometry is given in the parent's coordinates and can
            // be compared with the parent's rect. Children that are windows themselves are placed
            // on the screen and are left out.
            for (QWidget* part : shown->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (part->isVisible() && !part->isWindow())
                    QVERIFY2(shown->rect().contains(part->geometry()),
                             qPrintable(shown->objectName() + ": " + part->objectName()));
            shown->hide();
        }
    }

    // Every file refusing the password is said before any window, as the
    // first of them; the main file alone refusing it, after the main
    // window's first paint. Either way the program ends and writes nothing.
    void a_file_with_another_password_is_named_and_left_untouched_data() {
        QTest::addColumn<bool>("mainAlone");
        QTest::newRow("every file") << false;
        QTest::newRow("the main file alone") << true;
    }
    void a_file_with_another_password_is_named_and_left_untouched() {
        QFETCH(bool, mainAlone);
        TestDatabases db;
        db.closeMdb();
        if (mainAlone) {
            // Lives in this block so that the file is closed again before its digest is taken and
            // the program opens it.
            SqlDatabase main;
            QVERIFY(main.open(db.path("NORVANE_MAIN.mdb"), testDatabasePassword(),
                              SqlDatabase::OpenMode::ExistingFile));
            // Re-encrypts the file in place, so that it is whole but no longer opens with the
            // password of the other two.
            QVERIFY(main.exec("PRAGMA rekey = 'another password'"));
        }
        // Taken after the preparation and before the start, so a difference at the end is the
        // program's doing.
        QList<QByteArray> before;
        for (DbKind kind : DbFiles::allKinds())
            before << fileDigest(db.path(DbFiles::fileName(kind)));
        // Kept so that it can be put back straight after the run. The checks come later, because a
        // failed one leaves the function and would pass the wrong password on to the next tests.
        const QByteArray password = qgetenv("NORVANE_DB_PASSWORD");
        if (!mainAlone)
            qputenv("NORVANE_DB_PASSWORD", "not-the-password");
        const StartEnd end = runAsTheProgram(db.dir());
        qputenv("NORVANE_DB_PASSWORD", password);
        QCOMPARE(end.mainWindowMade, mainAlone);
        // Both rows expect this single message: when every file refuses, the first one is named
        // and the others are not.
        QCOMPARE(end.shown, QStringList{"Can not open database file: NORVANE_MAIN.mdb\n"
                                        "file is encrypted or is not a database"});
        QCOMPARE(end.exitCode, 1);
        // Goes through the kinds in the same order as when the digests were stored, taking them
        // from the front.
        for (DbKind kind : DbFiles::allKinds())
            QCOMPARE(fileDigest(db.path(DbFiles::fileName(kind))), before.takeFirst());
    }

    void a_damaged_file_is_named() {
        TestDatabases db;
        db.closeMdb();
        QFile usda(db.path("NORVANE_USDA.mdb"));
        // Leaves 4096 bytes that are no database. A file of size 0 gets another message and has a
        // test of its own.
        QVERIFY(usda.open(QIODevice::WriteOnly | QIODevice::Truncate));
        usda.write(QByteArray(4096, 'x'));
        usda.close();
        const StartEnd end = runAsTheProgram(db.dir());
        // The USDA file opens late, so its failure does not keep the window from being made.
        QVERIFY(end.mainWindowMade); // said after the main window's paint
        QCOMPARE(end.shown, QStringList{"Can not open database file: NORVANE_USDA.mdb\n"
                                        "file is encrypted or is not a database"});
        QCOMPARE(end.exitCode, 1);
    }

    // Only the database tool makes files: an empty one is refused like a
    // damaged one, and nothing is written to any of the three. An empty
    // settings file is said before any window, the others after the main
    // window's paint.
    void an_empty_file_is_refused_and_nothing_is_written_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("main") << "NORVANE_MAIN.mdb";
        QTest::newRow("cust") << "NORVANE_CUST.mdb";
        QTest::newRow("usda") << "NORVANE_USDA.mdb";
    }
    void an_empty_file_is_refused_and_nothing_is_written() {
        QFETCH(QString, file);
        TestDatabases db;
        db.closeMdb();
        QFile empty(db.path(file));
        // Truncating and closing without a write leaves a file of 0 bytes.
        QVERIFY(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
        empty.close();
        QList<QByteArray> before;
        for (DbKind kind : DbFiles::allKinds())
            before << fileDigest(db.path(DbFiles::fileName(kind)));
        const StartEnd end = runAsTheProgram(db.dir());
        // The settings are read before there is a window, so an empty settings file stops the
        // start at once; with the other two the window is already made.
        QCOMPARE(end.mainWindowMade, file != "NORVANE_CUST.mdb");
        QCOMPARE(end.shown, QStringList{"Can not open database file: " + file +
                                        "\nthe file holds no database"});
        QCOMPARE(end.exitCode, 1);
        for (DbKind kind : DbFiles::allKinds())
            QCOMPARE(fileDigest(db.path(DbFiles::fileName(kind))), before.takeFirst());
        QCOMPARE(QFileInfo(db.path(file)).size(), 0);
    }

    // Opened beside the main window, the main and USDA files are there at
    // their first use: a record service, a working table and the release
    // wait for the open instead of reading nothing.
    void the_main_and_usda_files_are_there_at_their_first_use() {
        TestDatabases db;
        db.closeMdb();
        TMDB mdb(db.dir(), db.passwords());
        mdb.setWholeCheck(false);
        mdb.setLateOpen(true);
        mdb.beginConnect();
        // Counts reported failures of the late opening. The test connects no handler of its own,
        // so a failure would show up here.
        QSignalSpy failed(&mdb, &TMDB::lateOpenFailed);
        QVERIFY(startDataModule(testRun(), mdb));
        // The settings file is read during the start itself, so the first run is already counted.
        QCOMPARE(mdb.Cust_Settings.Num_Logins, 1);
        // Asked right after the start, perhaps before the file is open. An answer given without
        // waiting would lack the release.
        QCOMPARE(mdb.usdaRelease(), QStringLiteral("SR21"));
        QVERIFY(mdb.queryMeasNames(false).contains("gram"));
        QVERIFY(mdb.T_MEAS->first());
        QVERIFY(!mdb.T_MEAS->text("MEAS_NAME").isEmpty());
        // Delivers signals still queued, so that a failure reported from the late opening is
        // counted before the comparison with 0.
        QCoreApplication::processEvents();
        QCOMPARE(failed.count(), 0);
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList());
    }

    // Both programs read the same count before either saves. If each stored its own figure the
    // result would be 1; the expected 2 needs a save that adds to what the file holds.
    void two_programs_on_one_folder_both_count_their_runs() {
        TestDatabases db;
        TMDB first(db.dir(), db.passwords());
        TMDB second(db.dir(), db.passwords());
        QVERIFY(first.DataModuleCreate() && second.DataModuleCreate());
        QVERIFY(first.Save_Cust_Settings() && second.Save_Cust_Settings());
        QCOMPARE(first.ADO_CUST.scalar("SELECT CUST_NUM_LOGINS FROM T_CUST").toInt(), 2);
    }

    void the_main_window_has_its_whole_menu_and_caption() {
        TestDatabases db;
        QPointer<Tfrm_splash> splash = new Tfrm_splash;
        splash->FormShow();
        auto window = startMainWindow(db, splash);
        QVERIFY(window);
        // The splash is let go at the first paint, so the window must really have come up before
        // the test looks for its end.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->windowTitle(), QStringLiteral("Norvane Nutrient Calculator"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(splash.isNull());
        // Pairs the name of an action with its text as shown, without the key mark. Spaces count:
        // the legacy import entry ends with one.
        const QList<QPair<QString, QString>> items = {
            {"Menu_New_Pantry_Item", "Pantry Item"},
            {"Menu_New_Rcpe", "Recipe"},
            {"Menu_New_Group", "Group"},
            {"Menu_New_Meal", "Meal"},
            {"Menu_PickList_Pantry", "Pantry"},
            {"Menu_PickList_Recipe", "Recipes"},
            {"Menu_PickList_Group", "Groups"},
            {"Menu_PickList_Meals", "Meals"},
            {"Menu_PickList_Meas", "Measurements"},
            {"Menu_PickList_Nutr", "USDA Nutrient Database"},
            {"Menu_MyList_Nutr", "My Nutrient List"},
            {"Menu_MyList_Meas", "My Measurement List"},
            {"Menu_Tools_Pref", "Preferences"},
            {"Menu_Pantry_Item_Cost", "Pantry Item Cost"},
            {"Menu_Tools_Conv_Table", "Conversion Table"},
            {"Menu_Tools_Calc", "Calculator"},
            {"Menu_Tools_Legacy", "Import Norvane Legacy "},
            {"menu_help_website", "Web site"},
            {"menu_help_getting_started", "Getting Started"},
            {"menu_help_about", "About..."},
            {"Menu_Exit", "Exit"}};
        for (const auto& item : items) {
            QAction* action = window->action(item.first);
            QVERIFY2(action, qPrintable(item.first));
            QCOMPARE(QString(action->text()).remove('&'), item.second); // as shown
        }
        // Checked with its mark, because the text above was compared without it and a changed key
        // letter would go unseen.
        QCOMPARE(window->action("Menu_Exit")->text(), QStringLiteral("E&xit"));
        QStringList menus;
        for (QAction* top : window->menuBar()->actions())
            menus << QString(top->text()).remove('&');
        QCOMPARE(menus, (QStringList{"New", "PickList", "My List", "Tools", "Help", "Exit"}));
        // With no legacy folder stored, the import asks for one first.
        MDB->Cust_Settings.Legacy_Path.clear();
        // The cancel is prepared before the trigger, since the box takes its answer as it opens.
        Dialogs::Testing::cancelOpenFile();
        window->action("Menu_Tools_Legacy")->trigger();
        QCOMPARE(Dialogs::Testing::shown().size(), 1);
        QCOMPARE(Dialogs::Testing::shown()[0].kind, Dialogs::Testing::BoxKind::Open);
    }

    // An installed program's first start in a fresh home: the files are made
    // in the user's data folder and the user is told where; a failure leaves
    // nothing half made, so the next start tries again.
    void the_first_start_makes_the_users_files() {
        // The import needs the real USDA source files, which are named by the environment; without
        // them the test is skipped, not failed.
        if (qEnvironmentVariableIsEmpty("NORVANE_USDA_SR21_DIR"))
            QSKIP("NORVANE_USDA_SR21_DIR names no USDA source folder");
        QTemporaryDir home;
        const QString folder = home.path() + "/.local/share/Norvane/Norvane Nutrient Calculator/";
        // The first attempt gets a source folder that does not exist, so it fails during the USDA
        // import.
        QVERIFY(!makeUserDataFolder(testRun(), folder, home.path() + "/no-usda-here",
                                    testDatabasePassword()));
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Your Norvane data could not be prepared in " + folder +
                             "\nUSDA import failed: " + home.path() +
                             "/no-usda-here holds neither the SR abbreviated files (ABBREV.txt, "
                             "FOOD_DES.txt, WEIGHT.txt) nor an FDC download (food.csv, "
                             "nutrient.csv, food_nutrient.csv, with sr_legacy_food.csv or "
                             "foundation_food.csv or branded_food.csv)"});
        // Files left from the failed attempt would make the next start believe that the data is
        // already there.
        QVERIFY(!ProgramFolder::holdsDatabaseFiles(folder));

        // Clears the record of boxes, so the count below is that of the second attempt alone.
        Dialogs::Testing::reset();
        QVERIFY(
            makeUserDataFolder(testRun(), folder, qEnvironmentVariable("NORVANE_USDA_SR21_DIR"),
                               testDatabasePassword()));
        QCOMPARE(Dialogs::Testing::shown().size(), 1);
        QCOMPARE(Dialogs::Testing::shown()[0].kind, Dialogs::Testing::BoxKind::Notice);
        QVERIFY(
            Dialogs::Testing::shown()[0].text.startsWith("Your Norvane data is kept in " + folder));
        // Opens the new files through a session and a data module of their own, as a following
        // start would.
        PasswordSession passwords;
        TMDB mdb(folder, passwords);
        QVERIFY(mdb.DataModuleCreate());
        QVERIFY(!ProgramFolder::needsFirstStart(folder, QCoreApplication::applicationDirPath()));
    }

    // With a shared kitchen's server set, the first start makes the user's
    // settings file alone: no local main or USDA file stands beside it.
    void the_first_start_on_a_server_makes_only_the_settings_file() {
        // Supplies the shared kitchen on the test server; the home folder of the user starts out
        // empty.
        TestDatabases kitchen(testServer());
        QTemporaryDir home;
        const QString folder = home.path() + "/.local/share/Norvane/Norvane Nutrient Calculator/";
        const QString programDir = QCoreApplication::applicationDirPath();
        QVERIFY(ProgramFolder::needsFirstStart(folder, programDir, true));
        // The same kind of missing USDA folder that fails a local first start. With the last
        // argument true it does no harm, as no local USDA file is made.
        QVERIFY(makeUserDataFolder(testRun(), folder, home.path() + "/no-usda-here",
                                   testDatabasePassword(), true));
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Your Norvane settings are kept in " + folder +
                             "\nThe kitchen's pantry, recipes, meals and groups are on its "
                             "server."});
        // The main and USDA files are missing and the settings file is not, which is the complete
        // state for a station that uses a server.
        QCOMPARE(DbFiles::missingIn(folder), (QList<DbKind>{DbKind::Main, DbKind::Usda}));
        QVERIFY(!ProgramFolder::needsFirstStart(folder, programDir, true));

        TMDB mdb(folder, kitchen.passwords());
        // Set before the start, so that the main and USDA data are looked for on the server and
        // not in the folder.
        mdb.setServer(kitchen.serverConnInfo());
        QVERIFY(startDataModule(testRun(), mdb));
        QCOMPARE(mdb.usdaRelease(), QStringLiteral("SR21")); // the server's
        QCOMPARE(DbFiles::missingIn(folder), (QList<DbKind>{DbKind::Main, DbKind::Usda}));
        // Nor are they looked for once the window shows.
        QWidget window;
        // With a server set there is no check to run later, shown by the null result. The data
        // module without a server gets one for the same folder, so null is not simply the general
        // answer.
        QCOMPARE(laterFileCheck(&window, folder, mdb), nullptr);
        TMDB local(folder, kitchen.passwords());
        QVERIFY(laterFileCheck(&window, folder, local));
    }

    // The settings name the keyring and it cannot answer: the program asks
    // for the password (masked, for this run only) instead of taking the
    // shipped default; no answer ends the start.
    void a_keyring_that_cannot_answer_is_replaced_by_the_users_password() {
        // Fails each read and explains why. The explanation comes back in brackets in the expected
        // prompt.
        class LockedKeyring : public DbPassword::SecretStore {
        public:
            std::optional<QString> read(QString* error) override {
                *error = QStringLiteral("the keyring is locked");
                return std::nullopt;
            }
        } locked;
        const QByteArray environment = qgetenv("NORVANE_DB_PASSWORD");
        // Removed so that the setting which points to the keyring decides where the password comes
        // from.
        qunsetenv("NORVANE_DB_PASSWORD");
        QSettings settings(QStringLiteral("Norvane"),
                           QStringLiteral("Norvane Nutrient Calculator"));
        settings.setValue(DbPassword::kSettingKey, DbPassword::kKeyringMarker);
        // Writes the setting out before the sessions below read it.
        settings.sync();
        const QString prompt = QStringLiteral("The database password could not be read from the "
                                              "system keyring (the keyring is locked).\n"
                                              "Database password:");
        PasswordSession answered(&locked);
        Dialogs::Testing::answerInput(QStringLiteral("typed by the user"));
        // The outcomes are stored and checked at the end, after the setting and the environment
        // are restored; a failed check earlier would leave both changed for other tests.
        const bool given = settleDatabasePassword(testRun(), answered);
        const QString password = answered.password();
        // A second session, so that the password typed into the first cannot answer for it.
        PasswordSession unanswered(&locked);
        Dialogs::Testing::cancelInput();
        const bool cancelled = !settleDatabasePassword(testRun(), unanswered);
        const QString afterCancel = unanswered.password();
        settings.remove(DbPassword::kSettingKey);
        settings.sync();
        qputenv("NORVANE_DB_PASSWORD", environment);
        QVERIFY(given);
        QCOMPARE(password, QStringLiteral("typed by the user"));
        QVERIFY(cancelled);
        // After a cancel the password stays empty, so the shipped default has not been slipped in.
        QCOMPARE(afterCancel, QString());
        QCOMPARE(Dialogs::Testing::shown().size(), 2);
        for (const Dialogs::Testing::Shown& box : Dialogs::Testing::shown()) {
            QCOMPARE(box.kind, Dialogs::Testing::BoxKind::Input);
            QCOMPARE(box.text, prompt);
        }
    }

    void exit_writes_the_settings_and_counts_the_run() {
        TestDatabases db;
        auto window = startMainWindow(db);
        QVERIFY(window);
        // Read before the exit, while the data module is still open, for comparison with what the
        // file holds afterwards.
        const int runs = MDB->Cust_Settings.Num_Logins;
        window->action("Menu_Exit")->trigger();
        QVERIFY(!window->isVisible());
        // The window was built on the data module, so it is destroyed before the databases are
        // closed.
        window.reset();
        db.closeMdb();
        // Reads the settings through a connection of its own, so the figures come from the file
        // and not from the program's memory.
        SqlDatabase cust;
        QVERIFY(cust.open(db.path("NORVANE_CUST.mdb"), testDatabasePassword(),
                          SqlDatabase::OpenMode::ExistingFile));
        QCOMPARE(cust.scalar("SELECT CUST_NUM_LOGINS FROM T_CUST").toInt(), runs);
        QCOMPARE(runs, 1);
        // The name column, the measure column, then every nutrient column.
        QCOMPARE(cust.scalar("SELECT CUST_GRID_WIDTH FROM T_CUST").toString(),
                 "175|64|" + QStringLiteral("80|").repeated(45));
    }

    void getting_started_shows_one_window_or_names_the_missing_page() {
        TestDatabases db;
        auto window = startMainWindow(db);
        QVERIFY(window);
        // The page is looked for beside the database files, where it does not exist yet; the first
        // trigger must name this path and create no window.
        const QString page = db.path("getting_started.html");
        window->action("menu_help_getting_started")->trigger();
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{"Can not find " + page});
        QVERIFY(!testRun().screens().existing(ScreenName::frm_browser));

        QVERIFY(QFile::copy(NORVANE_SOURCE_DIR "/resources/getting_started.html", page));
        window->action("menu_help_getting_started")->trigger();
        // The second trigger has to reuse the browser made by the first, so just one is found
        // below.
        window->action("menu_help_getting_started")->trigger();
        auto* browser = testRun().screens().existing<Tfrm_browser>(ScreenName::frm_browser);
        QVERIFY(browser && browser->isVisible());
        QCOMPARE(window->findChildren<Tfrm_browser*>().size(), 1);
        QVERIFY(
            child<QTextBrowser>(browser, "WebBrowser")->toPlainText().contains("Getting Started"));
        QCOMPARE(browser->windowTitle(), QStringLiteral("Getting Started"));
    }

    // Installed, the page comes from the package's folder, and names the data
    // folder the program really uses.
    void getting_started_names_the_real_data_folder() {
        TestDatabases db;
        // The page is copied to this folder alone and not beside the databases, so finding it
        // shows that the package folder was searched.
        QTemporaryDir share;
        QVERIFY(QFile::copy(NORVANE_SOURCE_DIR "/resources/getting_started.html",
                            share.filePath("getting_started.html")));
        const QByteArray shareBefore = qgetenv("NORVANE_SHARE_DIR");
        qputenv("NORVANE_SHARE_DIR", share.path().toUtf8());
        auto window = startMainWindow(db);
        QVERIFY(window);
        window->action("menu_help_getting_started")->trigger();
        auto* browser = testRun().screens().existing<Tfrm_browser>(ScreenName::frm_browser);
        // Put back before the checks on the browser, so that a failure there does not leave the
        // variable pointing to a deleted folder.
        qputenv("NORVANE_SHARE_DIR", shareBefore);
        QVERIFY(browser && browser->isVisible());
        const QStringList lines =
            child<QTextBrowser>(browser, "WebBrowser")->toPlainText().split('\n');
        // value(0) gives an empty string when no line matches, so a page without the sentence
        // fails the comparison and does not read past the list.
        QCOMPARE(lines.filter("Your pantry").value(0).trimmed(),
                 "Your pantry, recipes, meals and settings are kept in password-protected "
                 "database files in " +
                     QDir::toNativeSeparators(MDB->Program_Dir) +
                     ". Keep a copy of NORVANE_MAIN.mdb and NORVANE_CUST.mdb to back up your "
                     "work.");
    }

    void web_site_and_calculator_go_through_the_opener() {
        TestDatabases db;
        auto window = startMainWindow(db);
        QVERIFY(window);
        window->action("menu_help_website")->trigger();
        QCOMPARE(opener.urls.size(), 1);
        // The link opened and the address shown on the window must be the same text, so a change
        // to one cannot miss the other.
        QCOMPARE(opener.urls.first(), QUrl(window->lbl_website->text()));
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{});

        const QByteArray path = qgetenv("PATH");
        // With PATH set to an empty folder none of the calculators can be found, and the message
        // lists them in the order tried.
        QTemporaryDir bin;
        qputenv("PATH", bin.path().toUtf8());
        window->action("Menu_Tools_Calc")->trigger();
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"No calculator program could be started (tried gnome-calculator, "
                             "kcalc, galculator, mate-calc, qalculate-gtk, qalculate-qt, "
                             "speedcrunch, xcalc)."});
        // galculator is third in the list. The two before it are still missing, so it must be the
        // one chosen, and it is recorded with its full path.
        QFile calculator(bin.filePath("galculator"));
        QVERIFY(calculator.open(QIODevice::WriteOnly));
        calculator.write("#!/bin/sh\n");
        calculator.close();
        // A search for programs passes over files that are not executable, so the permission is
        // needed for it to be found.
        calculator.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        window->action("Menu_Tools_Calc")->trigger();
        qputenv("PATH", path);
        QCOMPARE(opener.programs, QStringList{bin.filePath("galculator")});
    }

    // A desktop that names no browser, with none of the usual ones installed:
    // xdg-open would say it opened the page, so the user is told instead.
    void web_site_without_a_browser_says_so() {
        TestDatabases db;
        auto window = startMainWindow(db);
        QVERIFY(window);
        // Takes the recorder out, so the program's own way of opening a link is what runs.
        testRun().replaceOpener(nullptr);
        QTemporaryDir bin;
        // A script that prints nothing and reports success, as xdg-mime does when no default
        // browser is set. It is the only program in the folder that PATH will name.
        QFile xdgMime(bin.filePath("xdg-mime"));
        QVERIFY(xdgMime.open(QIODevice::WriteOnly));
        xdgMime.write("#!/bin/sh\nexit 0\n"); // no default handler
        xdgMime.close();
        xdgMime.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        const QByteArray browser = qgetenv("BROWSER");
        qputenv("PATH", bin.path().toUtf8());
        // A browser named here would be another way to open the page and has to be out of the way.
        qunsetenv("BROWSER");
        window->action("menu_help_website")->trigger();
        qputenv("PATH", path);
        // A variable that was unset or empty stays unset; writing an empty value back would define
        // it.
        if (!browser.isEmpty())
            qputenv("BROWSER", browser);
        // The tests that follow rely on the recorder, so it returns before the comparison that may
        // leave the function.
        testRun().replaceOpener(&opener);
        QCOMPARE(
            Dialogs::Testing::shownTexts(),
            QStringList{"No web browser could be started to open " + window->lbl_website->text()});
    }

    void pick_lists_show_their_windows_and_the_food_list_comes_back() {
        TestDatabases db;
        auto window = startMainWindow(db);
        QVERIFY(window);
        // No screen exists before its first use.
        QVERIFY(testRun().screens().existingScreens().isEmpty());
        // The screen is made by this first use, so it can be looked up as an existing one straight
        // after the trigger.
        window->action("Menu_PickList_Pantry")->trigger();
        QWidget* pantry = testRun().screens().existing(ScreenName::frm_pantry_list);
        QVERIFY(pantry && pantry->isVisible());
        QCOMPARE(pantry->windowTitle(), QStringLiteral("Pantry"));
        window->action("Menu_PickList_Meas")->trigger();
        QWidget* measurements = testRun().screens().existing(ScreenName::frm_meas_list);
        QVERIFY(measurements && measurements->isVisible());
        QCOMPARE(measurements->windowTitle(), QStringLiteral("Measurements"));
        window->action("Menu_PickList_Nutr")->trigger();
        QWidget* foods = testRun().screens().existing(ScreenName::frm_usda_list);
        QVERIFY(foods && foods->isVisible());
        // Deletes the window behind the program's back. The next trigger must make a new one and
        // not reach for the deleted object.
        delete foods;
        window->action("Menu_PickList_Nutr")->trigger();
        foods = testRun().screens().existing(ScreenName::frm_usda_list);
        QVERIFY(foods && foods->isVisible());
        QCOMPARE(foods->windowTitle(), QStringLiteral("USDA Nutrient Database"));
        // Compared with its order, so a screen added, dropped or moved in the list fails here.
        QCOMPARE(testRun().screens().layoutNames(),
                 (QStringList{ScreenName::frm_meal_list, ScreenName::frm_rcpe_list,
                              ScreenName::frm_usda_list, ScreenName::frm_pantry_list,
                              ScreenName::frm_group_list, ScreenName::frm_meas_matrix,
                              ScreenName::frm_meas_list, ScreenName::frm_browser}));

        // My Nutrient List opens modally and is freed when it closes.
        window->action("Menu_MyList_Nutr")->trigger();
        // The trigger has returned with the window still open, so it is modal without holding up
        // the caller and can be checked in line.
        QPointer<QWidget> nutrients = testRun().screens().existing(ScreenName::kPreferredNutrients);
        QVERIFY(nutrients && nutrients->isVisible() && nutrients->isModal());
        nutrients->close();
        // The window deletes itself through a posted event, which is delivered by hand because no
        // event loop runs here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!nutrients);
    }

    void a_new_pantry_item_reaches_an_open_recipe_editor() {
        TestDatabases db;
        auto window = startMainWindow(db);
        QVERIFY(window);
        window->action("Menu_New_Rcpe")->trigger();
        QWidget* recipes = testRun().screens().existing(ScreenName::frm_rcpe_edit);
        QVERIFY(recipes && recipes->isVisible());
        QVERIFY(
            !testRun().screens().existing(ScreenName::frm_pantry_list)); // never opened in this run
        // Queued before the trigger below, which does not return until the pantry editor closes.
        // The timer then fires inside the editor's own event loop, fills it in and saves.
        QTimer::singleShot(0, this, [] {
            QWidget* item = testRun().screens().existing(ScreenName::frm_pantry_edit);
            QVERIFY(item && item->isVisible());
            child<QLineEdit>(item, "Edit_Name")->setText("Saffron");
            child<QComboBox>(item, "CBox_Meas")->setCurrentText("gram");
            child<QLineEdit>(item, "Edit_Cost")->setText("4");
            child<QAction>(item, "Menu_Item_Save")->trigger();
        });
        window->action("Menu_New_Pantry_Item")->trigger();
        // The recipe editor was open the whole time, so its list must have been refreshed when the
        // item was saved, although the pantry list was never made.
        auto* ingredients = child<QComboBox>(recipes, "CB_Indg");
        QVERIFY(ingredients->findText("Saffron", Qt::MatchExactly) >= 0);
    }

    void exit_asks_an_editor_with_unsaved_work_first() {
        TestDatabases db;
        auto window = startMainWindow(db);
        QVERIFY(window);
        window->action("Menu_New_Rcpe")->trigger();
        QWidget* recipes = testRun().screens().existing(ScreenName::frm_rcpe_edit);
        // Typing makes the recipe unsaved work, without which no question would be asked.
        QTest::keyClicks(child<QLineEdit>(recipes, "Edit_Name"), "Soup");
        // Answering no to closing without saving must stop the whole exit, not just keep the one
        // editor open.
        Dialogs::Testing::answerConfirm(false);
        window->action("Menu_Exit")->trigger();
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Do you want to close without saving?"});
        QVERIFY(window->isVisible() && recipes->isVisible()); // the program goes on, whole
        Dialogs::Testing::answerConfirm(true);
        window->action("Menu_Exit")->trigger();
        QVERIFY(!window->isVisible());
        // One question for each attempt to leave, the refused one and the accepted one.
        QCOMPARE(Dialogs::Testing::shown().size(), 2);
    }

    // Ctrl+Q quits as Exit does, with its question, from any window; F1
    // opens Getting Started.
    void the_desktop_keys_quit_and_open_help() {
        TestDatabases db;
        auto window = startMainWindow(db);
        QVERIFY(window);
        window->action("Menu_New_Rcpe")->trigger();
        QWidget* recipes = testRun().screens().existing(ScreenName::frm_rcpe_edit);
        // Shortcuts go to the active window, so the recipe editor has to be active before a key is
        // sent.
        QVERIFY(QTest::qWaitForWindowActive(recipes));
        QTest::keyClicks(child<QLineEdit>(recipes, "Edit_Name"), "Soup");
        Dialogs::Testing::answerConfirm(false);
        // Sent to a field of the recipe editor, so the shortcut must work there although Exit
        // belongs to the main window.
        QTest::keyClick(child<QLineEdit>(recipes, "Edit_Name"), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Do you want to close without saving?"});
        QVERIFY(window->isVisible() && recipes->isVisible());

        QVERIFY(QFile::copy(NORVANE_SOURCE_DIR "/resources/getting_started.html",
                            db.path("getting_started.html")));
        QTest::keyClick(window.get(), Qt::Key_F1);
        auto* browser = testRun().screens().existing<Tfrm_browser>(ScreenName::frm_browser);
        QVERIFY(browser && browser->isVisible());

        Dialogs::Testing::answerConfirm(true);
        // Pressed in the main window this time; the recipe is still unsaved, so the same question
        // comes once more.
        QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!window->isVisible());
        QCOMPARE(Dialogs::Testing::shown().size(), 2);
    }

    // In a modal editor F1 opens Getting Started over it, and Ctrl+Q quits
    // as Exit does with the editor's own question first; once the editor is
    // gone the page takes the main window's F1 again, not a key of its own.
    void the_desktop_keys_reach_past_a_modal_editor() {
        TestDatabases db;
        auto window = startMainWindow(db);
        QVERIFY(window);
        QVERIFY(QFile::copy(NORVANE_SOURCE_DIR "/resources/getting_started.html",
                            db.path("getting_started.html")));
        QAction* help = window->action("menu_help_getting_started");
        // Counts how often the help action is triggered, whichever window the key was pressed in.
        QSignalSpy helpAsked(help, &QAction::triggered);
        QPointer<QWidget> editor;
        // The editor as it opens, made active, with an unsaved name typed.
        const auto typedName = [&editor]() -> QLineEdit* {
            // Stored in the outer pointer, so the checks after the modal loop can still reach the
            // editor. A null result means that no editor was active; the timer functions then
            // return and their flags stay false.
            editor = QApplication::activeModalWidget();
            if (!editor || !madeActive(editor))
                return nullptr;
            auto* name = child<QLineEdit>(editor, "Edit_Name");
            QTest::keyClicks(name, "Saffron");
            return name;
        };
        // Set inside the timer and checked after the trigger returns, because a failed check
        // inside the lambda would leave the lambda and not the test.
        bool pageOverEditor = false;
        bool keptByItsQuestion = false;
        // Runs once the trigger below has opened the editor, since that call returns only when the
        // editor is closed.
        QTimer::singleShot(0, this, [&] {
            QLineEdit* name = typedName();
            if (!name)
                return;
            QTest::keyClick(name, Qt::Key_F1);
            QWidget* page = testRun().screens().existing(ScreenName::frm_browser);
            // The page must be the active modal widget itself; beneath a modal editor it would be
            // visible but take no input.
            pageOverEditor = page && page->isVisible() && QApplication::activeModalWidget() == page;
            if (page)
                page->close();
            // Closing the page does not make the editor active at once, and the next key needs it
            // to be.
            if (!madeActive(editor))
                return;
            Dialogs::Testing::answerConfirm(false);
            QTest::keyClick(name, Qt::Key_Q, Qt::ControlModifier);
            keptByItsQuestion = editor->isVisible() && window->isVisible();
            // Ends the modal loop: Escape asks the same question, and the yes lets the editor
            // close so that the trigger can return.
            Dialogs::Testing::answerConfirm(true);
            QTest::keyClick(name, Qt::Key_Escape);
        });
        window->action("Menu_New_Pantry_Item")->trigger();
        QVERIFY(editor);
        QVERIFY(pageOverEditor);
        QVERIFY(keptByItsQuestion);
        QVERIFY(!editor->isVisible());
        // One question from Ctrl+Q, refused, and one from Escape, accepted. F1 asked none.
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList({"Do you want to close without saving?",
                              "Do you want to close without saving?"}));

        QVERIFY(madeActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_F1);
        QWidget* page = testRun().screens().existing(ScreenName::frm_browser);
        QVERIFY(page && page->isVisible() && !page->isModal());
        // The key must be pressed with the page active, to show that it still reaches the main
        // window's action from there.
        QVERIFY(madeActive(page));
        QTest::keyClick(child<QTextBrowser>(page, "WebBrowser"), Qt::Key_F1);
        // One trigger from the editor, one from the main window and one from the page make three.
        QCOMPARE(helpAsked.size(), 3);

        // Quitting from the editor: its question, then Exit ends the program.
        page->close();
        // The timer fires in the loop of a newly opened editor, and typedName points the shared
        // variable at that one.
        QTimer::singleShot(0, this, [&] {
            QLineEdit* name = typedName();
            if (!name)
                return;
            Dialogs::Testing::answerConfirm(true);
            QTest::keyClick(name, Qt::Key_Q, Qt::ControlModifier);
        });
        window->action("Menu_New_Pantry_Item")->trigger();
        // The single yes closes the editor and then lets the exit go through, so both windows are
        // gone when the trigger returns.
        QVERIFY(editor && !editor->isVisible());
        QVERIFY(!window->isVisible());
        // The two questions from before and one from this exit; a further question from the main
        // window would make four.
        QCOMPARE(Dialogs::Testing::shownTexts().size(), 3);
    }

    void the_about_box_shows_version_and_usda_release_data() {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("files") << false;
        // The server's release, not what this station's settings recorded.
        QTest::newRow("server") << true;
    }
    void the_about_box_shows_version_and_usda_release() {
        QFETCH(bool, onServer);
        // Held by pointer because the row decides at run time between databases on the server and
        // local files.
        std::unique_ptr<TestDatabases> kitchen = onServer
                                                     ? std::make_unique<TestDatabases>(testServer())
                                                     : std::make_unique<TestDatabases>();
        TestDatabases& db = *kitchen;
        auto window = startMainWindow(db);
        QVERIFY(window);
        if (onServer)
            db.mdb().Cust_Settings.USDA_Version = QStringLiteral("SR28");
        // Filled in while the box is open and compared after it has closed. They start empty or
        // false, so a box that did not appear fails the checks.
        QString version, release;
        QStringList notices;
        bool handCursor = false;
        bool centred = false;
        // The about box runs its own loop inside the trigger, so it is read and closed from a
        // timer queued beforehand.
        QTimer::singleShot(0, this, [&] {
            auto* about = qobject_cast<Tfrm_about_box*>(QApplication::activeModalWidget());
            if (!about)
                return;
            version = about->lblVersion->text();
            // Adds the horizontal and vertical distance between the two centres and allows 2
            // pixels, since halving odd sizes rounds.
            centred =
                (about->frameGeometry().center() - about->screen()->availableGeometry().center())
                    .manhattanLength() <= 2;
            release = about->lbl_USDA_Version->text();
            for (const char* name : {"labelNotice1", "labelNotice2", "labelNotice3"})
                notices << child<QLabel>(about, name)->text();
            handCursor = about->btn_close->cursor().shape() == Qt::PointingHandCursor;
            // Closes the box through its own button, which ends the modal loop and lets the
            // trigger return.
            QTest::mouseClick(about->btn_close, Qt::LeftButton);
        });
        window->action("menu_help_about")->trigger();
        QCOMPARE(version, QStringLiteral("Norvane Nutrient Calculator 1.0"));
        // Expected in both rows. On the server the settings were changed to SR28, so showing SR21
        // means that the release was read from the data.
        QCOMPARE(release, QStringLiteral("USDA Database Release: SR21"));
        QCOMPARE(notices,
                 (QStringList{"Made by Norvane", QString::fromUtf8("Copyright © 2026 Norvane"),
                              "Free software under the GNU General Public License, version 3 "
                              "or later."}));
        QVERIFY(handCursor);
        QVERIFY(centred); // on the main window's screen, not at a corner
        // Nothing may remain as a child of the main window, or each opening would add another box.
        QVERIFY(window->findChildren<Tfrm_about_box*>().isEmpty());
    }

    // A translation installed for the user's language is shown; texts it
    // lacks stay as written, and figures keep the decimal point.
    void the_user_language_is_shown_when_installed() {
#ifndef NORVANE_LRELEASE
        // Without the translation compiler the test has no .qm file to install, so it is skipped.
        QSKIP("lrelease (qt6-l10n-tools) is not installed");
#else
        QTemporaryDir program;
        QVERIFY(QDir(program.path()).mkpath("translations"));
        QProcess lrelease;
        // Compiles the source translation into the folder that installTranslations is given, under
        // the file name for German.
        lrelease.start(NORVANE_LRELEASE,
                       {NORVANE_SOURCE_DIR "/tests/fixtures/translations/norvane_de.ts", "-qm",
                        program.path() + "/translations/norvane_de.qm"});
        QVERIFY(lrelease.waitForFinished() && lrelease.exitCode() == 0);
        // A default-constructed QLocale takes over the current default, so this keeps it for the
        // restoring call below.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Comes after the change of locale, which decides the language to load, and before the
        // window is made with its texts.
        installTranslations(*qApp, program.path());
        TestDatabases db;
        auto window = startMainWindow(db);
        QVERIFY(window);
        QStringList menus;
        for (QAction* top : window->menuBar()->actions())
            menus << QString(top->text()).remove('&');
        // Tools and Exit appear as Extras and Beenden; the other menus show the fallback to the
        // written text.
        QCOMPARE(menus, (QStringList{"New", "PickList", "My List", "Extras", "Help", "Beenden"}));
        // German would write 1,50. The four characters of 1.50 are padded with four spaces to a
        // width of eight.
        QCOMPARE(formatNumber(1.5, 2), QStringLiteral("    1.50"));
        double value = 0;
        QVERIFY(Str_To_Amount("2.25", value) && value == 2.25);
        qDeleteAll(qApp->findChildren<QTranslator*>()); // each one leaves the application
        QLocale::setDefault(before);
        // Destroyed before the last check, which then shows that the translators are gone and
        // texts read as written again.
        window.reset();
        QCOMPARE(QCoreApplication::translate("Tfrm_main", "Tools"), QStringLiteral("Tools"));
#endif
    }

    // The task bar and the window switcher find the menu entry and its icon.
    void the_program_shows_its_own_icon_and_menu_entry() {
        presentAsProgram();
        // Desktops match a running window to its menu entry by this name, so it must equal the
        // entry's file name without the ending.
        QCOMPARE(QGuiApplication::desktopFileName(),
                 QStringLiteral("com.norvane.nutrientcalculator"));
        const QIcon icon = QGuiApplication::windowIcon();
        QVERIFY(!icon.isNull());
        // Asks for 48 by 48, a size for which the resources hold a picture, so no scaling should
        // be needed.
        const QImage picture = icon.pixmap(QSize(48, 48)).toImage();
        QCOMPARE(picture.size(), QSize(48, 48));
        // Compares the middle pixel with that of the bundled picture, which tells the program's
        // icon from a substitute of the same size.
        QCOMPARE(picture.pixelColor(24, 24),
                 QImage(":/icons/48x48/com.norvane.nutrientcalculator.png").pixelColor(24, 24));
        TestDatabases db;
        auto window = startMainWindow(db);
        QVERIFY(window);
        // Equal cache keys mean the same icon, so the window takes the application's and sets none
        // of its own.
        QCOMPARE(window->windowIcon().cacheKey(), icon.cacheKey());
    }
};

// Makes a full QApplication, which the windows, dialogs and key events of these tests need.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
