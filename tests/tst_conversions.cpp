// The conversions editor, the conversion table and My Measurement List.
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "measures/frm_meas_conv.h"
#include "measures/frm_meas_list.h"
#include "measures/frm_meas_matrix.h"
#include "measures/frm_pref_meas.h"
#include "measures/conversions.h"
#include "measures/measurements.h"
#include "nutrition/conversion_rules.h"
#include "ui/dialogs.h"
#include "ui/figure_cells.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

// Drives the measurement windows through their menu handlers and widgets and compares what they
// show with what the database holds. init() gives each test fresh databases, an open measurement
// list and a new measurement "jar" without conversions. Questions are answered from a queue that
// has to be filled before the action that asks, and cleanup() checks that the queue was used up. A
// second TMDB on the same databases plays the other station.
class TestConversions : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // Not owned here: init() takes it from the screens for each test, and it is not to be used
    // after cleanup().
    Tfrm_meas_list* list = nullptr;

    // Looks the editor up and does not build it, so the list's conversion command has to run
    // first.
    Tfrm_meas_conv* editor() {
        return testRun().screens().existing<Tfrm_meas_conv>(ScreenName::frm_meas_conv);
    }
    QStringList entries(QListWidget* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->item(i)->text();
        return texts;
    }
    // Goes through the editor's own fields, so its checks of the input run as for a user. Whether
    // the add succeeded is left to the caller, since some tests expect a refusal.
    void addConversion(const QString& factor, const QString& target) {
        child<QLineEdit>(editor(), "Edit_Factor")->setText(factor);
        auto* targets = child<QComboBox>(editor(), "ComboBox");
        targets->setCurrentIndex(targets->findText(target)); // -1: none chosen
        editor()->btn_addClick();
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void init() {
        db = openFreshGuiDatabases();
        auto* mdb = MDB;
        // The screens are registered before any is asked for, as screen() below builds the list
        // with this function.
        testRun().screens().add(ScreenName::frm_meas_list, [mdb](QWidget* o) {
            return new Tfrm_meas_list(testRun(), *mdb, o);
        });
        testRun().screens().add(ScreenName::frm_meas_conv,
                                [mdb](QWidget* o) { return new Tfrm_meas_conv(*mdb, o); });
        list = testRun().screens().screen<Tfrm_meas_list>(ScreenName::frm_meas_list);
        list->show();
        // The answer has to wait in the queue before the click, which asks for the new name and
        // returns only when it has one.
        Dialogs::Testing::answerInput("jar");
        list->Menu_NewClick();
    }
    void cleanup() {
        // An answer left over means that a question the test counted on was not asked.
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        resetGuiState();
        db.reset();
    }

    void the_editor_lists_adds_and_deletes() {
        list->Menu_ConversionClick(); // "jar" is selected
        QVERIFY(editor() && editor()->isVisible());
        auto* box = child<QListWidget>(editor(), "ListBox");
        QCOMPARE(editor()->windowTitle(), QStringLiteral(" 1 jar = "));
        // The placeholder is an entry of the box but no conversion, which is why the status bar
        // still says 0 items.
        QCOMPARE(entries(box), QStringList{"- none -"});
        QCOMPARE(child<QStatusBar>(editor(), "StatusBar")->currentMessage(),
                 QStringLiteral(" 0 items"));
        editor()->menu_addClick();
        QVERIFY(child<QGroupBox>(editor(), "GroupBox")->isVisible());
        addConversion("2", "cup");
        addConversion("16", "tbsp");
        addConversion("1 1/2", "pint"); // a fraction from the keypad: its value
        // The order is compared too, and it is not that of the numbers: 16 stands before 2. The
        // fraction 1 1/2 shows as 1.500000.
        QCOMPARE(entries(box), (QStringList{"1.500000 pint", "16.000000 tbsp", "2.000000 cup"}));
        // Reads the factor from the database, so the entry is known to be stored and not just
        // listed. The empty field after it shows that a successful add clears the input.
        QCOMPARE(Conv_Factor(*MDB, "jar", "tbsp"), 16.0);
        QCOMPARE(child<QLineEdit>(editor(), "Edit_Factor")->text(), QString());

        // A blank factor, no chosen target and a lone point that is no number: each is refused
        // with its own message, and the list keeps its three entries.
        addConversion("", "cup");
        addConversion("3", "");
        addConversion(".", "cup");
        // The first text shown is the question for the name "jar" from init(), so the comparison
        // starts after it.
        QCOMPARE(Dialogs::Testing::shownTexts().mid(1),
                 (QStringList{"Conversion factor can not be blank", "Measurement can not be blank",
                              "Invalid conversion factor: ."}));
        QCOMPARE(box->count(), 3);

        // Deleting leaves the reverse conversion of the target alone.
        const double reverse = Conv_Factor(*MDB, "cup", "tbsp");
        // Row 1 is the entry for tbsp, the one the question below names.
        box->setCurrentRow(1);
        Dialogs::Testing::answerConfirm(true);
        editor()->menu_deleteClick();
        QCOMPARE(Dialogs::Testing::shownTexts().last(), QStringLiteral("Delete: tbsp"));
        QCOMPARE(entries(box), (QStringList{"1.500000 pint", "2.000000 cup"}));
        QCOMPARE(Conv_Factor(*MDB, "cup", "tbsp"), reverse);

        // The editor follows the list's selection while it shows, and goes with it.
        list->select("cup");
        // The test calls the click handler itself, which is what takes the editor on to cup.
        list->ListBoxClick();
        QCOMPARE(editor()->windowTitle(), QStringLiteral(" 1 cup = "));
        list->close();
        QVERIFY(!editor()->isVisible());
    }

    // Another station changes jar's conversions while the editor shows
    // them: the user's add is refused naming jar, the stored ones show, the
    // typed factor stays, and adding again goes through.
    void a_change_over_another_stations_is_refused_and_shows_what_is_stored() {
        list->Menu_ConversionClick();
        editor()->menu_addClick();
        const std::unique_ptr<TMDB> station = db->openStation();
        QVERIFY(station);
        // An empty text means that the add went through. The editor has read jar before this, so
        // what it shows is now out of date.
        QCOMPARE(Conversions::Add(*station, "jar", "2", "cup"), QString());
        addConversion("16", "tbsp");
        QCOMPARE(Dialogs::Testing::shownTexts().last(),
                 QStringLiteral("The conversion could not be saved.\n"
                                "jar was changed at another station since you opened it."));
        auto* box = child<QListWidget>(editor(), "ListBox");
        // The other station's cup has come in and the refused tbsp has not. The factor 0 below
        // confirms that nothing was written for it.
        QCOMPARE(entries(box), QStringList{"2.000000 cup"});
        QCOMPARE(child<QLineEdit>(editor(), "Edit_Factor")->text(), QStringLiteral("16"));
        QCOMPARE(Conv_Factor(*MDB, "jar", "tbsp"), 0.0);
        // Only the button is pressed again: the typed 16 and the chosen tbsp are both still there,
        // and the editor now starts from the stored conversions.
        editor()->btn_addClick();
        QCOMPARE(entries(box), (QStringList{"16.000000 tbsp", "2.000000 cup"}));

        // Deleted elsewhere: the delete says so.
        QVERIFY(Measurements::remove(*station, "jar"));
        // Row 1 is the cup entry. The question is still asked and answered first; the refusal
        // comes from the delete itself.
        box->setCurrentRow(1);
        Dialogs::Testing::answerConfirm(true);
        editor()->menu_deleteClick();
        QCOMPARE(Dialogs::Testing::shownTexts().last(),
                 QStringLiteral("The conversion could not be deleted.\n"
                                "jar was deleted at another station."));
    }

    void the_table_lists_every_conversion_of_the_mode() {
        Tfrm_meas_matrix matrix(*MDB);
        testRun().carry(&matrix);
        matrix.show();
        auto* grid = child<QTableWidget>(&matrix, "SGrid");
        // The heading is row 0 of the grid itself, so the loops start at 1 and a row count of 1
        // means an empty table.
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Start with..."));
        // A row reads from left to right: the measurement, the factor, the target.
        bool cupToTbsp = false;
        for (int row = 1; row < grid->rowCount(); ++row)
            cupToTbsp = cupToTbsp || (grid->item(row, 0)->text() == "cup" &&
                                      grid->item(row, 1)->text() == "16.000000" &&
                                      grid->item(row, 2)->text() == "tbsp");
        QVERIFY(cupToTbsp);
        // Every factor ends inside its column: drawn at 10 + W from the left,
        // W the widest part up to the point, then its six decimals.
        const QFontMetrics metrics(grid->font());
        QStringList factors;
        for (int row = 1; row < grid->rowCount(); ++row)
            factors << grid->item(row, 1)->text().trimmed();
        // The width is taken over the whole column, because the points stand in one line: 2.000000
        // starts further right than 16.000000 and ends at the same place.
        const int wholeWidth = FigureWidths().alignmentWidth(grid->font(), factors);
        for (const QString& factor : factors)
            QVERIFY2(10 + wholeWidth + metrics.horizontalAdvance(factor.section('.', 1)) <=
                         grid->columnWidth(1),
                     qPrintable(factor));
        // Kept as the upper limit for the shorter list at the end.
        const int all = grid->rowCount();
        // My Measurements: only jar (no conversions) and those the user keeps.
        MDB->ADO_MAIN.exec("UPDATE T_Meas SET MEAS_MY_LIST = 0 WHERE MEAS_NAME <> 'jar'");
        matrix.Menu_Display_MineClick();
        QCOMPARE(grid->rowCount(), 1); // the heading only
        MDB->ADO_MAIN.exec("UPDATE T_Meas SET MEAS_MY_LIST = 1 WHERE MEAS_NAME = 'cup'");
        matrix.Menu_Display_MineClick(); // already checked: no rebuild
        // Cup is on the list by now, so a rebuild would have added its rows; the unchanged count
        // shows that there was none.
        QCOMPARE(grid->rowCount(), 1);
        matrix.hide();
        matrix.show(); // showing rebuilds: cup's rows, targets off the list kept
        QVERIFY(grid->rowCount() > 1 && grid->rowCount() < all);
    }

    void my_measurement_list_saves_and_asks() {
        // The window deletes itself after it has closed, so the plain pointer is good only until
        // the close that succeeds.
        auto* window = inTestRun(new Tfrm_pref_meas(*MDB));
        window->show();
        auto* box = child<QListWidget>(window, "LBox");
        QCOMPARE(box->item(box->count() - 1)->text(), QStringLiteral("tsp"));
        window->Menu_Unselect_AllClick();
        // With everything unselected and not saved, close() asks; the answer no keeps the window
        // open.
        Dialogs::Testing::answerConfirm(false);
        window->close();
        QVERIFY(window->isVisible());
        window->Menu_SaveClick();
        // With true only the names on the user's list come back, with false those of the whole
        // table. After saving none is left, and the open list window shows the same.
        QCOMPARE(MDB->queryMeasNames(true), QStringList());
        list->Menu_Display_MineClick();
        QCOMPARE(list->entries(), QStringList());
        window->Menu_Select_AllClick();
        window->Menu_SaveClick();
        QPointer<Tfrm_pref_meas> watched(window);
        window->close(); // saved: no question
        // The deletion is only posted by the close. Sending the posted events here carries it out,
        // and the QPointer turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!watched);
        QCOMPARE(MDB->queryMeasNames(true).size(), MDB->queryMeasNames(false).size());
    }

    void a_click_that_only_selects_makes_close_ask() {
        Dialogs::Testing::reset(); // the fixture's own input box
        auto* window = inTestRun(new Tfrm_pref_meas(*MDB));
        window->show();
        QPointer<Tfrm_pref_meas> watched(window);
        auto* box = child<QListWidget>(window, "LBox");
        QRect text = box->visualItemRect(box->item(1));
        // For an entry from 0 to 199 the left edge moves to 100 and the click lands at 149.
        text.setLeft(text.left() + text.width() / 2); // on the name, away from the check box
        // A real mouse event is sent to the viewport, whose coordinates visualItemRect() uses. It
        // changes the current row but no check mark, and that alone is enough for the question.
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, text.center());
        QCOMPARE(box->currentRow(), 1);
        // The answer yes lets the window close without saving, so it is deleted as after a save.
        Dialogs::Testing::answerConfirm(true);
        window->close();
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Do you want to close without saving?"});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!watched);
    }
};

QTEST_MAIN(TestConversions)
#include "tst_conversions.moc"
