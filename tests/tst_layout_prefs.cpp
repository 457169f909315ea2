// The window layout kept across runs and the Preferences dialog.
#include "app/app_settings.h"
#include "app/frm_main.h"
#include "app/frm_pref_misc.h"
#include "app/screen_table.h"
#include "app/window_layout.h"
#include "data/desktop_layout.h"
#include "data/test_hooks.h"
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "ui/dialogs.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

// Drives the main window and the Preferences dialog against databases made fresh for each test.
// The layout tests go both ways: they close or save and then read the rows back with
// DesktopLayout::load, or they store rows first and look at the windows that Restore_Desktop
// opens. The frame table needs no window, since reachableFrame works on plain rectangles. Dialog
// answers are queued before the call that asks, and cleanup fails a test that leaves one unused.
class TestLayoutPrefs : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // Built on db's mdb, so it has to go before db. Declaring it second gives that order on
    // destruction, and cleanup resets in the same order.
    std::unique_ptr<Tfrm_main> window;

    // Keeps the order in which load returns the rows, so a comparison checks the order of the
    // windows as well as their names.
    QStringList storedNames() {
        QStringList names;
        for (const FormPlace& place : DesktopLayout::load(db->mdb()))
            names << place.name;
        return names;
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void init() {
        db = openFreshGuiDatabases();
        window = std::make_unique<Tfrm_main>(testRun(), db->mdb());
        testRun().screens().setOwner(window.get());
        registerScreens(testRun(), db->mdb());
        window->show();
        // The tests that expect rows to be written on close rely on this;
        // save_desktop_off_leaves_the_rows turns it off again.
        MDB->Cust_Settings.Save_Desktop = true;
    }
    // The write hook and the hints are put back first, because a failed QCOMPARE returns from the
    // function at once and they would otherwise leak into the next test.
    void cleanup() {
        testHooks().failNthWrite(0);
        setApplicationHints(true);
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        resetGuiState();
        window.reset();
        db.reset();
    }

    void exit_keeps_the_windows_on_show_in_their_order() {
        window->action("Menu_PickList_Meas")->trigger();
        window->action("Menu_PickList_Recipe")->trigger();
        window->action("Menu_PickList_Pantry")->trigger();
        testRun().screens().existing(ScreenName::frm_pantry_list)->close(); // hidden: not kept
        window->close();
        // The main window comes first although it was opened before the others. After it the
        // latest comes first: recipes were opened after measurements and stand before them.
        QCOMPARE(storedNames(), (QStringList{ScreenName::frm_main, ScreenName::frm_rcpe_list,
                                             ScreenName::frm_meas_list}));
        const FormPlace main = DesktopLayout::load(db->mdb()).first();
        // The stored width is that of the outer frame, not of the client area that width() would
        // give.
        QCOMPARE(main.width, window->frameGeometry().width());
    }

    void save_desktop_off_leaves_the_rows() {
        DesktopLayout::save(db->mdb(), {{ScreenName::frm_rcpe_list, 10, 20, 200, 300}});
        MDB->Cust_Settings.Save_Desktop = false;
        window->close();
        // The seeded row names a window that is not open here, so a save on close would have
        // replaced it with the main window's row.
        QCOMPARE(storedNames(), QStringList{ScreenName::frm_rcpe_list});
    }

    void a_failed_save_keeps_the_old_layout() {
        DesktopLayout::save(db->mdb(), {{ScreenName::frm_rcpe_list, 10, 20, 200, 300}});
        // A second window on show beside the main one, so that there is a second row for the hook
        // below to fail on.
        window->action("Menu_PickList_Meas")->trigger();
        testHooks().failNthWrite(3); // the second row
        Save_Desktop_Layout(db->mdb(), testRun().screens(), window.get());
        // The writes before the third went through, yet the old row must still be there: a save
        // replaces the whole layout or nothing.
        QCOMPARE(storedNames(), QStringList{ScreenName::frm_rcpe_list});
    }

    void restore_opens_the_stored_windows_by_exact_name() {
        DesktopLayout::save(
            db->mdb(), {{"FRM_MAIN", 0, 0, 50, 50},
                        {ScreenName::frm_rcpe_list, 40, 30, 220, 310},
                        {ScreenName::frm_browser, 0, 0, 300, 300}, // no page beside the program
                        {ScreenName::frm_meas_list, -50, -60, -5, 999999},
                        {ScreenName::frm_rcpe_edit, 0, 0, 100, 100},
                        {"frm_shopping_list", 0, 0, 100, 100}}); // its key before it was renamed
        Restore_Desktop(db->mdb(), testRun().screens(), window.get());
        QWidget* recipes = testRun().screens().existing(ScreenName::frm_rcpe_list);
        QVERIFY(recipes && recipes->isVisible());
        // The first two numbers of a row are top and left, so 40, 30 comes back as the point (30,
        // 40).
        QCOMPARE(recipes->pos(), QPoint(30, 40));
        QVERIFY(!testRun().screens().existing(ScreenName::frm_browser));
        QVERIFY(!testRun().screens().existing(ScreenName::frm_rcpe_edit)); // not a layout window
        QVERIFY(!testRun().screens().existing(ScreenName::kShoppingList)); // nor is this one
        QWidget* measurements = testRun().screens().existing(ScreenName::frm_meas_list);
        QVERIFY(measurements && measurements->isVisible());
        // The row held a size of -5 and one of 999999; stored sizes are bounded, not applied as
        // they stand.
        QVERIFY(measurements->height() <= 8192);
        // The key in capitals must not match the main window, which would have become 50 wide.
        QVERIFY(window->width() != 50);
        // Rows that cannot be restored are passed over without a message.
        QCOMPARE(Dialogs::Testing::shown().size(), 0);
    }

    void stored_frames_are_brought_within_reach_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<bool>("isMain");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("on screen stays")
            << QRect(60, 40, 500, 300) << true << QRect(60, 40, 500, 300);
        QTest::newRow("main above the top")
            << QRect(60, -20, 500, 300) << true << QRect(60, 0, 500, 300);
        QTest::newRow("other window above the top keeps its place")
            << QRect(60, -20, 500, 300) << false << QRect(60, -20, 500, 300);
        // A top of 80 would be fine on the first screen, but this one starts at 100, so the limit
        // is the top of the frame's own screen.
        QTest::newRow("main above the second screen's top")
            << QRect(1400, 80, 300, 200) << true << QRect(1400, 100, 300, 200);
        QTest::newRow("off every screen")
            << QRect(5000, 3000, 200, 100) << false << QRect(0, 0, 200, 100);
        // 317 of the 496 columns lie on the first screen, so that one counts. The height is cut
        // from 1100 to 1024, which forces the top to 0, and the left edge moves to 1280 - 496 =
        // 784.
        QTest::newRow("taller than its screen, as at scale 2")
            << QRect(963, 120, 496, 1100) << false << QRect(784, 0, 496, 1024);
        QTest::newRow("larger than the second screen")
            << QRect(1500, 150, 1200, 900) << false << QRect(1280, 100, 1024, 768);
    }
    void stored_frames_are_brought_within_reach() {
        QFETCH(QRect, frame);
        QFETCH(bool, isMain);
        const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(1280, 100, 1024, 768)};
        QTEST(DesktopLayout::reachableFrame(frame, screens, isMain), "placed");
    }

    // Three ways out of the dialog: unchanged, changed and refused or confirmed, and saved. After
    // each change both the settings in memory and the T_CUST row are compared, since they must
    // agree.
    void preferences_ask_before_dropping_changes() {
        Tfrm_pref_misc preferences(db->mdb(), window.get());
        preferences.show();
        preferences.reject(); // unchanged: closes at once
        QVERIFY(!preferences.isVisible());
        preferences.show();
        preferences.chooseDecimals(6);
        Dialogs::Testing::answerConfirm(false);
        preferences.reject();
        QVERIFY(preferences.isVisible());
        QVERIFY(child<QRadioButton>(&preferences, "radioDecimalPt6")->isChecked());
        Dialogs::Testing::answerConfirm(true);
        preferences.reject();
        // The confirmed close drops the 6, and the 2 from before is still in force.
        QCOMPARE(int(MDB->Cust_Settings.Decimal_Pt), 2);
        QCOMPARE(db->mdb().ADO_CUST.scalar("SELECT CUST_DECIMAL_PT FROM T_CUST").toInt(), 2);

        preferences.show();
        preferences.chooseDecimals(6);
        child<QCheckBox>(&preferences, "CB_Show_Hints")->click();
        preferences.Menu_Item_SaveClick();
        preferences.reject(); // saved: no question
        QCOMPARE(int(MDB->Cust_Settings.Decimal_Pt), 6);
        QCOMPARE(db->mdb().ADO_CUST.scalar("SELECT CUST_DECIMAL_PT FROM T_CUST").toInt(), 6);
        QCOMPARE(db->mdb().ADO_CUST.scalar("SELECT CUST_SHOW_HINT FROM T_CUST").toInt(), 0);
        QVERIFY(!applicationHintsShown());
        // Exactly two questions, one for each close with unsaved changes; the unchanged and the
        // saved close added none.
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 (QStringList{"Do you want to close without saving?",
                              "Do you want to close without saving?"}));
    }

    void a_list_hint_shows_over_its_items() {
        QListWidget list;
        list.addItem("cup");
        list.setToolTip("Double click to view measure conversions.");
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QPoint at = list.visualItemRect(list.item(0)).center();
        // Sent to the viewport, the child widget that covers the items, with the position in its
        // coordinates. The text is set on the list and the item has none of its own.
        QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &help);
        QCOMPARE(QToolTip::text(), list.toolTip());
        QToolTip::hideText();
        // QToolTip hides with a delay, so the test waits; otherwise the tip from the first event
        // could still be up at the last check.
        QTRY_VERIFY(!QToolTip::isVisible());
        setApplicationHints(false); // off: no hint anywhere
        QApplication::sendEvent(list.viewport(), &help);
        QVERIFY(!QToolTip::isVisible());
    }
};

QTEST_MAIN(TestLayoutPrefs)
#include "tst_layout_prefs.moc"
