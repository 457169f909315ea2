// My Nutrient List: the two lists, their moves by button and by drop, Save,
// Reload and the close question.
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "nutrient_list/frm_pref_nutr.h"
#include "nutrition/nutrient_catalogue.h"
#include "nutrition/nutrient_selection.h"
#include "ui/dialogs.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {
// Water alone on the Show list, the rest hidden in catalogue order.
QString waterOnly() {
    // The text starts with the count of shown nutrients, then gives nutrient numbers in order.
    // Here it reads 1|1|2|3| and so on to 45|: one shown, which is number 1, and the other 44
    // hidden.
    QString text = "1|";
    for (int n = 1; n <= 45; ++n)
        text += QString::number(n) + "|";
    return text;
}
} // namespace

// A fresh database and a fresh window precede each test, so a move made in one test is not seen by
// the next. Some tests click the buttons; others call the slot or drop handler directly to reach
// cases a disabled button would block.
class TestPrefNutr : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // A QPointer turns null when the window is destroyed. The cleanup and the close test rely on
    // that to tell a freed window from an open one.
    QPointer<Tfrm_pref_nutr> window;

    QStringList items(QListWidget* list) {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    QListWidget* showList() { return child<QListWidget>(window, "LB_Left"); }
    QListWidget* hideList() { return child<QListWidget>(window, "LB_Right"); }
    QToolButton* button(const char* name) { return child<QToolButton>(window, name); }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void init() {
        db = openFreshGuiDatabases();
        // Set before the window is built, because the lists are filled from this selection.
        MDB->Nutrient_Selection = parseNutrientSelection(waterOnly());
        window = inTestRun(new Tfrm_pref_nutr(*MDB));
        window->show();
    }
    void cleanup() {
        if (window) {
            // A test may leave unsaved moves behind, and then the close asks its question. The yes
            // is queued first so the box is answered at once; the reset below clears the dialog
            // state either way.
            Dialogs::Testing::answerConfirm(true);
            window->close();
        }
        Dialogs::Testing::reset();
        db.reset();
    }

    void the_lists_show_the_selection() {
        QCOMPARE(items(showList()), QStringList{"Water"});
        QCOMPARE(hideList()->count(), 44);
        QCOMPARE(hideList()->item(0)->text(), QStringLiteral("Calories"));
        QCOMPARE(child<QLabel>(window, "lbl_show")->text(), QStringLiteral("Show (1)"));
        QCOMPARE(child<QLabel>(window, "lbl_hide")->text(), QStringLiteral("Hide (44)"));
        QVERIFY(!window->changed());
        QVERIFY(!button("sbtn_left_up")->isEnabled() && button("sbtn_right_up")->isEnabled());
    }

    void save_stores_the_text_at_once() {
        hideList()->setCurrentRow(1); // Protein
        button("sbtn_move_right_to_left")->click();
        QCOMPARE(items(showList()), (QStringList{"Protein", "Water"}));
        // Protein went in above Water, the current line, and became current itself. The Hide
        // list's selection stays on row 1, which the next nutrient has moved up to fill.
        QCOMPARE(showList()->currentRow(), 0);
        QCOMPARE(hideList()->currentItem()->text(), QStringLiteral("Total lipid (fat)"));
        QVERIFY(window->changed());
        window->menu_item_saveClick();
        QVERIFY(!window->changed());
        const QString stored = MDB->ADO_CUST.scalar("SELECT CUST_N_FILTER FROM T_CUST").toString();
        QStringList order{"2", "3", "1", "2"}; // the shown count, then every nutrient in its order
        for (int n = 4; n <= 45; ++n)
            order << QString::number(n);
        QCOMPARE(stored, order.join(u'|') + u'|');
        // One save reaches three places: the stored row, the text in the settings and the parsed
        // selection in memory. They must agree, as other windows read the selection without
        // loading it again.
        QCOMPARE(MDB->Cust_Settings.N_Filter, stored);
        QCOMPARE(MDB->Nutrient_Selection.shownCount, 2);
        QCOMPARE(MDB->Nutrient_Selection.order[0], 3);
    }

    void the_show_list_never_empties() {
        QVERIFY(!button("sbtn_move_left_to_right")->isEnabled());
        // Called directly, since a click on the disabled button would do nothing. The handler has
        // to refuse the last shown item by itself, and so does the drop below.
        window->sbtn_move_left_to_rightClick();
        QCOMPARE(items(showList()), QStringList{"Water"});
        window->LB_RightDragDrop(showList(), 0);
        QCOMPARE(items(showList()), QStringList{"Water"});
        QCOMPARE(hideList()->count(), 44);
        QVERIFY(!window->LB_Right->acceptsFrom(showList()));
        QVERIFY(window->LB_Right->acceptsFrom(hideList()));
    }

    void drops_move_items_within_and_across() {
        // Below the last line of the other list: appended there.
        hideList()->setCurrentRow(0); // Calories
        window->LB_LeftDragDrop(hideList(), -1);
        QCOMPARE(items(showList()), (QStringList{"Water", "Calories"}));
        // The dropped item becomes current in its new list, while row 0 of the Hide list now holds
        // Protein.
        QCOMPARE(showList()->currentRow(), 1);
        QCOMPARE(hideList()->currentItem()->text(), QStringLiteral("Protein"));
        // On its own list: before the item under the pointer.
        hideList()->setCurrentRow(2); // Ash
        window->LB_RightDragDrop(hideList(), 0);
        QCOMPARE(hideList()->item(0)->text(), QStringLiteral("Ash"));
        QCOMPARE(hideList()->currentRow(), 0);
        // Now the Show list may give an item away.
        showList()->setCurrentRow(0);
        // The Hide list starts Ash, Protein. Water dropped on row 1 goes in before Protein, and
        // the count is back at 44: Calories left it and Water joined it.
        window->LB_RightDragDrop(showList(), 1);
        QCOMPARE(items(showList()), QStringList{"Calories"});
        QCOMPARE(hideList()->item(1)->text(), QStringLiteral("Water"));
        QCOMPARE(child<QLabel>(window, "lbl_hide")->text(), QStringLiteral("Hide (44)"));
    }

    void up_and_down_move_within_a_list() {
        hideList()->setCurrentRow(0);
        button("sbtn_right_down")->click();
        QCOMPARE(hideList()->item(1)->text(), QStringLiteral("Calories"));
        QCOMPARE(hideList()->currentRow(), 1);
        button("sbtn_right_up")->click();
        button("sbtn_right_up")->click(); // already first: stays
        QCOMPARE(hideList()->item(0)->text(), QStringLiteral("Calories"));
        QCOMPARE(hideList()->currentRow(), 0);
    }

    void reload_restores_and_close_still_asks() {
        hideList()->setCurrentRow(0);
        button("sbtn_move_right_to_left")->click();
        // Reload brings the lists back but does not clear the changed state, so the close below
        // still has a question to ask.
        window->menu_item_reloadClick();
        QCOMPARE(items(showList()), QStringList{"Water"});
        Dialogs::Testing::answerConfirm(false);
        window->close();
        QVERIFY(window && window->isVisible());
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Do you want to close without saving?"});
        Dialogs::Testing::answerConfirm(true);
        window->close();
        // The close only posts the deletion, and no event loop runs inside a test function.
        // Sending the deferred deletes by hand lets the pointer turn null before it is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window); // freed when it closes
    }
};

QTEST_MAIN(TestPrefNutr)
#include "tst_pref_nutr.moc"
