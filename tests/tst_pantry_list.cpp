// The pantry list: entries, find, new, edit, delete and the status count.
#include "gui_test_support.h"
#include "pantry/frm_pantry_edit.h"
#include "pantry/frm_pantry_list.h"
#include "pantry/pantry_entries.h"
#include "pantry_fixture.h"
#include "ui/dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

// Drives the pantry list by clicks, keys and direct calls, then compares its entries, selection
// and status text with what each step must leave. Qt Test runs init before each test, which opens
// fresh databases, adds four items and only then builds the list; cleanup undoes this, so no test
// sees another's changes. Modal steps are scripted ahead: whenEditorOpens queues work for the
// editor and Dialogs::Testing queues answers to confirmations, both before the click that uses
// them.
class TestPantryList : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    Tfrm_pantry_list* list = nullptr;

    // Looked up by object name on each call, so it follows the list pointer when a test replaces
    // the list.
    QListWidget* box() { return child<QListWidget>(list, "ListBox"); }
    QString status() { return child<QStatusBar>(list, "StatusBar")->currentMessage(); }
    // A soft hyphen, U+00AD, not the minus key's character. Editors often show nothing for it, so
    // expected entries are built through entry() instead of being typed out.
    const QString hyphen = QString(QChar(0x00AD));
    QString entry(const QString& name, const QString& meas) {
        return name + " " + hyphen + " " + meas;
    }
    // The editor, when it opens, gets these steps.
    void whenEditorOpens(const std::function<void(Tfrm_pantry_edit*)>& steps) {
        // A zero timer fires at the next turn of the event loop, which here is the editor's own
        // modal loop. So this must be called before the click that opens the editor. The steps are
        // captured by copy because the caller's function object may be gone when the timer fires.
        QTimer::singleShot(0, this, [this, steps] {
            auto* editor =
                testRun().screens().existing<Tfrm_pantry_edit>(ScreenName::frm_pantry_edit);
            steps(editor);
            // If a save was refused the editor is still up. Closing it lets the blocked click
            // return, so the test fails on its next comparison instead of hanging.
            if (editor->isVisible())
                editor->done(QDialog::Rejected);
        });
    }
    void makeList() {
        list = testRun().screens().screen<Tfrm_pantry_list>(ScreenName::frm_pantry_list);
        list->show();
    }

    void makeScreens() {
        // The factories capture nothing, so testRun() and MDB are read when a screen is built, not
        // when it is registered.
        testRun().screens().add(ScreenName::frm_pantry_edit, [](QWidget* owner) {
            return new Tfrm_pantry_edit(testRun(), *MDB, owner);
        });
        testRun().screens().add(ScreenName::frm_pantry_list, [](QWidget* owner) {
            return new Tfrm_pantry_list(testRun(), *MDB, owner);
        });
        // Comes after both registrations, since the list is built through the factory just added.
        makeList();
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void init() {
        db = openFreshGuiDatabases();
        // The names go in unsorted and in mixed case, so the sorted, capitalised entries seen
        // later can't come from insertion order or from the spelling typed here.
        for (const char* name : {"flour", "Butter", "baking soda", "Apple"})
            QVERIFY(addPantryItem(name, "cup", 1));
        makeScreens();
    }
    void cleanup() {
        // An answer left over means that a confirmation the test expected was never asked.
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        // The screens were built on *MDB, so they are reset before the databases are let go.
        resetGuiState();
        db.reset();
    }

    void entries_hold_name_and_measure_in_order() {
        QCOMPARE(list->entries(), (QStringList{entry("Apple", "cup"), entry("Baking soda", "cup"),
                                               entry("Butter", "cup"), entry("Flour", "cup")}));
        QCOMPARE(list->selected(), entry("Apple", "cup"));
        QCOMPARE(status(), QStringLiteral(" 4 items"));
        // The name is what stands before the soft hyphen, with outer spaces trimmed. Text without
        // a soft hyphen gives an empty name.
        QCOMPARE(Pantry_Entry_Name(entry(" Crème ", "cup")), QStringLiteral("Crème"));
        QCOMPARE(Pantry_Entry_Name("no hyphen"), QString());
        // The item is found whatever its case, but the entry keeps the caller's spelling: the
        // stored Butter comes back as BUTTER. An unknown item gives an empty string.
        QCOMPARE(Pantry_List_Entry(*MDB, "BUTTER"), entry("BUTTER", "cup"));
        QCOMPARE(Pantry_List_Entry(*MDB, "Lard"), QString());
    }

    void find_selects_the_first_entry_that_begins_with_the_text() {
        auto* find = child<QLineEdit>(list, "Edit_Find");
        // The keys arrive one at a time, so the search runs on "b" and then on "bu".
        QTest::keyClicks(find, "BU");
        QCOMPARE(find->text(), QStringLiteral("bu")); // typed letters become lower case
        QCOMPARE(list->selected(), entry("Butter", "cup"));
        QTest::keyClicks(find, "z");
        QCOMPARE(list->selected(), entry("Butter", "cup")); // no match: stays
        // Every entry begins with the empty text, so clearing the box goes back to the first
        // entry.
        find->clear();
        QCOMPARE(list->selected(), entry("Apple", "cup"));
    }

    // The find halves the sorted list; it must find what a scan from the top
    // finds, for every text, a separator typed on included.
    void find_agrees_with_a_scan_from_the_top() {
        QStringList entries{entry("Apple", "cup"),      entry("apple", "each"),
                            entry("Apple pie", "each"), entry("Apple pie", "slice"),
                            entry("Äpfel", "cup"),      entry("Baking soda", "tsp"),
                            entry("Banana", "each"),    entry("Crème fraîche", "cup")};
        // The entries are sorted with the list's own insertion rule instead of a second copy of
        // it, because halving finds the right entry only in a list sorted the way the search
        // assumes.
        std::sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
            return PantryEntries::insertPosition({b}, a) == 0; // a before b: the list's order
        });
        const auto at = [&entries](int i) { return entries.at(i); };
        // Covers the empty text, case and accent variants, names ending in a space, and texts that
        // run into the separator; those literals hold a real soft hyphen. "zz", "apples" and "0"
        // begin no entry.
        const QStringList texts{"",   "a",       "APPLE",     "apple ", "apple p", "Apple pie ",
                                "ä",  "äpf",     "b",         "ban",    "crème",   "CRÈME F",
                                "zz", "apple ­", "apple ­ e", "apples", "0"};
        for (const QString& text : texts) {
            // Stays -1 when nothing matches, which is also what find must return then.
            int scan = -1;
            for (int i = 0; i < entries.size() && scan < 0; ++i)
                if (entries.at(i).startsWith(text, Qt::CaseInsensitive))
                    scan = i;
            QCOMPARE(PantryEntries::find(int(entries.size()), at, text), scan);
        }
    }

    void a_name_that_begins_another_comes_first_and_is_found() {
        // Goes straight to the database, behind the back of the list that init made, hence the
        // rebuild below.
        QVERIFY(addPantryItem("Apple pie", "each", 1));
        resetGuiState(); // a list made afresh reads every item
        makeScreens();
        // Comparing whole entries by character code would fail here: after "Apple " one entry has
        // U+00AD and the other "p", U+0070, which would put Apple pie first. The order has to go
        // by name before separator and measure.
        QCOMPARE(list->entries().mid(0, 2),
                 (QStringList{entry("Apple", "cup"), entry("Apple pie", "each")}));
        QTest::keyClicks(child<QLineEdit>(list, "Edit_Find"), "apple");
        QCOMPARE(list->selected(), entry("Apple", "cup"));
        // A new item goes to its place by the same order.
        whenEditorOpens([](Tfrm_pantry_edit* editor) {
            child<QLineEdit>(editor, "Edit_Name")->setText("Apple p");
            child<QComboBox>(editor, "CBox_Meas")->setCurrentText("each");
            editor->Menu_Item_SaveClick();
        });
        list->Menu_NewClick();
        // Apple is at 0 and Apple pie moves to 2, so Apple p belongs between them at 1.
        QCOMPARE(list->entries().indexOf(entry("Apple p", "each")), 1);
    }

    void new_adds_the_saved_item_and_counts_it() {
        whenEditorOpens([](Tfrm_pantry_edit* editor) {
            child<QLineEdit>(editor, "Edit_Name")->setText("cocoa");
            child<QComboBox>(editor, "CBox_Meas")->setCurrentText("tbsp");
            editor->Menu_Item_SaveClick();
        });
        list->Menu_NewClick();
        QCOMPARE(list->selected(), entry("Cocoa", "tbsp"));
        // The order is now Apple, Baking soda, Butter, Cocoa, Flour, so the new entry stands at
        // index 3.
        QCOMPARE(list->entries().indexOf(entry("Cocoa", "tbsp")), 3);
        QCOMPARE(status(), QStringLiteral(" 5 items"));
    }

    // Ctrl+N is the list's New.
    void the_new_key_adds_an_item() {
        // Shortcuts fire only in the active window, so the key must wait for it.
        QVERIFY(QTest::qWaitForWindowActive(list));
        whenEditorOpens([](Tfrm_pantry_edit* editor) {
            child<QLineEdit>(editor, "Edit_Name")->setText("cocoa");
            child<QComboBox>(editor, "CBox_Meas")->setCurrentText("tbsp");
            // A failed check here leaves only the lambda. The editor is then closed unsaved and
            // the comparisons after the key press fail.
            QVERIFY(QTest::qWaitForWindowActive(editor));
            QTest::keyClick(child<QLineEdit>(editor, "Edit_Name"), Qt::Key_S, Qt::ControlModifier);
        });
        QTest::keyClick(box(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(list->selected(), entry("Cocoa", "tbsp"));
        QCOMPARE(status(), QStringLiteral(" 5 items"));
    }

    void edit_rebuilds_the_entry_of_a_renamed_or_remeasured_item() {
        list->select(entry("Apple", "cup"));
        whenEditorOpens([](Tfrm_pantry_edit* editor) {
            // Only the name is changed, so the measure must stay cup in the rebuilt entry.
            child<QLineEdit>(editor, "Edit_Name")->setText("Zucchini");
            editor->Menu_Item_SaveClick();
        });
        list->Menu_EditClick();
        QCOMPARE(list->entries().last(), entry("Zucchini", "cup"));
        QCOMPARE(list->selected(), entry("Zucchini", "cup"));
        QVERIFY(!list->entries().contains(entry("Apple", "cup")));

        list->select(entry("Flour", "cup"));
        whenEditorOpens([](Tfrm_pantry_edit* editor) {
            child<QComboBox>(editor, "CBox_Meas")->setCurrentText("pound");
            editor->Menu_Item_SaveClick();
        });
        list->Menu_EditClick();
        // Saved under its old name with its new measure.
        QVERIFY(list->entries().contains(entry("Flour", "pound")));
        QVERIFY(!list->entries().contains(entry("Flour", "cup")));
        // Two edits, still four entries: each one replaced its old entry and added no second one.
        QCOMPARE(list->entries().size(), 4);
    }

    void delete_refuses_a_used_item_and_the_last_one() {
        // The databases are fresh, so this first recipe gets id 1, the id that the ingredient row
        // below refers to.
        MDB->ADO_MAIN.exec("INSERT INTO T_Recipe (RCPE_NAME, RCPE_NAME_KEY, RCPE_SERV)"
                           " VALUES ('Cake', 'cake', 8)");
        MDB->ADO_MAIN
            .query("INSERT INTO T_Indg (INDG_RCPE_ID, INDG_AMNT, INDG_MEAS, INDG_MEAS_KEY,"
                   " INDG_PANTRY_ID) VALUES (1, '1', 'cup', 'cup', ?)")
            .bind(1, MDB->Get_Pantry_ID("Butter"))
            .exec();
        list->select(entry("Butter", "cup"));
        list->Menu_DeleteClick();
        // No confirmation was scripted for this click: a used item is refused before any question
        // is asked.
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Can not delete: Butter\n\nUsed in recipe: Cake"});

        // The last entry: the new last one is selected.
        list->select(entry("Flour", "cup"));
        Dialogs::Testing::answerConfirm(true);
        list->Menu_DeleteClick();
        // Flour was at index 3 of 4. With nothing left at that place, the selection falls back to
        // index 2, Butter.
        QCOMPARE(list->selected(), entry("Butter", "cup"));
        QVERIFY(!MDB->Pantry_Exists("flour"));
        // Any other: the one that moved into its place.
        list->select(entry("Apple", "cup"));
        Dialogs::Testing::answerConfirm(false);
        list->Menu_DeleteClick();
        // Flour is already gone, and declining the question leaves the other three as they were.
        QCOMPARE(list->entries().size(), 3);
        Dialogs::Testing::answerConfirm(true);
        list->Menu_DeleteClick();
        QCOMPARE(list->selected(), entry("Baking soda", "cup"));
        QCOMPARE(status(), QStringLiteral(" 2 items"));

        // Without its ingredient row Butter is no longer in use and can be deleted.
        MDB->ADO_MAIN.exec("DELETE FROM T_Indg");
        list->select(entry("Butter", "cup"));
        Dialogs::Testing::answerConfirm(true);
        list->Menu_DeleteClick();
        QCOMPARE(status(), QStringLiteral(" 1 item"));
        // Clears the recorded texts, so the comparison below sees just the refusal of the last
        // item.
        Dialogs::Testing::reset();
        list->Menu_DeleteClick();
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{"Can not delete last item"});
    }

    void an_empty_pantry_edits_and_deletes_nothing() {
        MDB->ADO_MAIN.exec("DELETE FROM T_Pantry");
        // The list from init had already read the four items. The factories are still registered,
        // so makeList is enough, and it also replaces the pointer that has just become invalid.
        delete list;
        makeList();
        QCOMPARE(status(), QStringLiteral(" 0 items"));
        // No editor steps are queued, so an editor opening here would block the test; with nothing
        // selected the click must simply return.
        list->Menu_EditClick();
        list->Menu_DeleteClick();
        QCOMPARE(Dialogs::Testing::shown().size(), 0);
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestPantryList)
#include "tst_pantry_list.moc"
#include "ui/screen_names.h"
