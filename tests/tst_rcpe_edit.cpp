// The recipe editor: open in its four modes, the save checks, the entry
// panel and grid commands, drops, the import row check and all-or-nothing saves.
#include "data/db_names.h"
#include "data/test_hooks.h"
#include "gui_test_support.h"
#include "postgres_server.h"
#include "recipe_fixture.h"
#include "recipes/frm_rcpe_edit.h"
#include "ui/dialogs.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>

// Each test starts with Cake and Bread stored and one editor taken from the screen registry.
// Answers to boxes are queued before the action that raises them, since a box is answered while
// that action is still running. The boxes shown are then read back and compared.
class TestRcpeEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // Owned outside this class and fetched again by init. The tests open, close and reopen this
    // one editor, so it outlives a close.
    Tfrm_rcpe_edit* editor = nullptr;

    QLineEdit* line(const char* name) { return child<QLineEdit>(editor, name); }
    QComboBox* combo(const char* name) { return child<QComboBox>(editor, name); }
    // Fills the entry panel without adding a line, for tests that go on to Replace or to a key
    // press.
    void panel(const QString& amount, const QString& measure, const QString& ingredient) {
        line("Edit_Amnt")->setText(amount);
        combo("CB_Meas")->setCurrentText(measure);
        combo("CB_Indg")->setCurrentText(ingredient);
    }
    void add(const QString& amount, const QString& measure, const QString& ingredient) {
        panel(amount, measure, ingredient);
        editor->btnAddClick();
    }
    // Reads the lines with plain SQL, so a fault in Recipes or in the grid can't hide itself. A
    // line without a pantry id shows as a dash. The name has to match exactly, letter case
    // included.
    QStringList storedLines(const QString& recipe) {
        QStringList lines;
        SqlQuery q = MDB->ADO_MAIN.query(
            QStringLiteral("SELECT i.INDG_AMNT || ' ' || i.INDG_MEAS || ' ' ||"
                           " COALESCE(CAST(i.INDG_PANTRY_ID AS TEXT), '-')"
                           " FROM T_Indg i JOIN T_Recipe r ON r.RCPE_ID = i.INDG_RCPE_ID"
                           " WHERE r.RCPE_NAME = ? ORDER BY i.%1")
                .arg(postingOrder(DbNames::kIngredient)));
        q.bind(1, recipe);
        while (q.next())
            lines << q.value(0).toString();
        return lines;
    }
    // Returns the text of the first box shown, or an empty string when the save raised none.
    QString saveNew(const QString& name, const QString& servings) {
        editor->Open_Recipe_Editor(RecipeEditorMode::New);
        line("Edit_Name")->setText(name);
        line("Edit_Serv")->setText(servings);
        editor->Menu_Recipe_SaveClick();
        return Dialogs::Testing::shownTexts().value(0);
    }
    int recipes() { return MDB->ADO_MAIN.scalar("SELECT count(*) FROM T_Recipe").toInt(); }
    QTableWidget* grid() { return child<QTableWidget>(editor, "SGrid"); }
    // Sends a real mouse click to the viewport, so the selection and panel loading run as they do
    // for a user. The cell has to be in sight for its rectangle to be hit.
    void clickCell(int row, int column) {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, column));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The highlighted rows are kept apart from the current row in Qt, so a test that cares for
    // both checks both.
    QList<int> highlightedRows() {
        QList<int> rows;
        for (const QModelIndex& index : grid()->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void init() {
        db = openFreshGuiDatabases();
        // The pantry comes first: the recipe lines below refer to its items.
        addTestPantry();
        addTestRecipe("Cake", {{"2", "cup", "Flour"}, {"3", "each", "Eggs"}});
        addTestRecipe("Bread", {{"4", "cup", "Flour"}});
        testRun().screens().add(ScreenName::frm_rcpe_edit, [](QWidget* owner) {
            return new Tfrm_rcpe_edit(testRun(), *MDB, owner);
        });
        editor = testRun().screens().screen<Tfrm_rcpe_edit>(ScreenName::frm_rcpe_edit);
    }
    void cleanup() {
        // Both write hooks are disarmed before anything else, so that a test which stopped early
        // can't make a later write fail.
        testHooks().failNthWrite(0);
        testHooks().beforeNthWrite(0, nullptr);
        // An altered editor would ask about unsaved changes, and no answer is queued for that
        // here.
        editor->setAltered(false);
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        resetGuiState();
        db.reset();
    }

    // Another station saved (or deleted) the open recipe: the save is
    // refused with a box naming it, and the user's answer decides.
    void a_save_after_another_stations_asks_what_to_do_data() {
        // Each row names what the other station did, the button chosen in the box and the state
        // expected afterwards. An empty string ends the amounts to show that no further line
        // follows.
        QTest::addColumn<bool>("deletedThere");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QStringList>("shownAmounts");
        QTest::addColumn<QStringList>("stored");
        const QString changed = "Cake was changed at another station since you opened it.";
        // Reload takes the other station's single line of 5 cups, and the butter added here is
        // dropped.
        QTest::newRow("reload") << false << "Reload" << changed << "Cake" << QStringList{"5", ""}
                                << QStringList{"Bread", "Cake"};
        QTest::newRow("save as copy")
            << false << "Save as Copy" << changed << "Cake (2)" << QStringList{"2", "3", "1", ""}
            << QStringList{"Bread", "Cake", "Cake (2)"};
        // Cancel stores nothing: the typed lines stay in the editor, still altered, and the recipe
        // list is unchanged.
        QTest::newRow("cancel") << false << "Cancel" << changed << "Cake"
                                << QStringList{"2", "3", "1", ""}
                                << QStringList{"Bread", "Cake"};
        // Once the recipe is deleted its name is free, so the new one is stored as Cake and needs
        // no number after it.
        QTest::newRow("save as new")
            << true << "Save as New" << "Cake was deleted at another station." << "Cake"
            << QStringList{"2", "3", "1", ""} << QStringList{"Bread", "Cake"};
    }
    void a_save_after_another_stations_asks_what_to_do() {
        QFETCH(bool, deletedThere);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QString, shownName);
        QFETCH(QStringList, shownAmounts);
        QFETCH(QStringList, stored);
        // Opened before the other station writes, so the editor holds a version that is out of
        // date by the time it saves.
        QVERIFY(editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Cake"));
        {
            // A second TMDB on the same database plays the other station. The braces close it
            // before the editor saves.
            const std::unique_ptr<TMDB> station = db->openStation();
            QVERIFY(station);
            TMDB& other = *station;
            if (deletedThere) {
                QVERIFY(Recipes::remove(other, "Cake"));
            } else {
                RecipeRecord theirs = *Recipes::load(other, "Cake");
                theirs.rows = {IngredientRow{"5", "cup", "Flour", other.Get_Pantry_ID("Flour")}};
                // The other station saves with the version it has just loaded, so its own save
                // passes the version check and moves the stored version on.
                RowVersions::Stamp stamp{theirs.version};
                QVERIFY(Recipes::save(other, false, theirs.id, theirs, nullptr, "Cake", &stamp));
            }
        }
        add("1", "tbsp", "Butter");
        Dialogs::Testing::answerChoice(answer);
        child<QAction>(editor, "Menu_Recipe_Save")->trigger();
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{message});
        QCOMPARE(line("Edit_Name")->text(), shownName);
        // The grid has spare empty rows below the recipe, so only as many rows as expected are
        // compared.
        QCOMPARE(shownColumn(grid(), 0).mid(0, int(shownAmounts.size())), shownAmounts);
        QCOMPARE(editor->altered(), answer == "Cancel");
        QCOMPARE(Recipes::names(*MDB), stored);
        // The last number of each line is the pantry id: 1 is Flour, 3 is Eggs and 2 is Butter,
        // the line added here.
        if (answer != "Reload" && answer != "Cancel")
            QCOMPARE(storedLines(shownName),
                     QStringList({"2 cup 1", "3 each 3", "1 tbsp 2"}));
        // What was saved or reloaded is the editor's version: a second save is no conflict.
        if (answer != "Cancel") {
            line("Edit_Serv")->setText("5");
            editor->Menu_Recipe_SaveClick();
            // The list still holds only the first message, so the second save raised no box.
            QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{message});
            QCOMPARE(Recipes::load(*MDB, shownName)->servings, QStringLiteral("5"));
        }
    }

    // Another station saves the open recipe while the user types: the
    // status line says so, the typed text stays until the user clicks the
    // notice and agrees to drop it.
    void a_recipe_saved_elsewhere_is_noticed_and_reloaded_on_a_click() {
        QVERIFY(editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Cake"));
        editor->show();
        // Turned on before the other station saves, so that its change is noticed here.
        MDB->followOtherStations();
        QTest::keyClicks(editor->Memo, "Less sugar");
        // Kept before the key is typed, so that the check below can expect the old text with a 0
        // after it: 4 becomes 40.
        const QString servings = line("Edit_Serv")->text();
        QTest::keyClicks(line("Edit_Serv"), "0");
        const std::unique_ptr<TMDB> station = db->openStation();
        QVERIFY(station);
        RecipeRecord theirs = *Recipes::load(*station, "Cake");
        // Only the lines differ in this record. Its servings stay as loaded, and the reload at the
        // end must bring them back in place of the typed 40.
        theirs.rows = {IngredientRow{"5", "cup", "Flour", station->Get_Pantry_ID("Flour")}};
        RowVersions::Stamp stamp{theirs.version};
        QVERIFY(Recipes::save(*station, false, theirs.id, theirs, nullptr, "Cake", &stamp));

        auto* notice = child<QToolButton>(editor, "ElsewhereNotice");
        // The notice comes through the event loop some time after the save, so the check waits up
        // to a second for it.
        QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 1000);
        QCOMPARE(notice->text(), QStringLiteral("Changed at another station: reload?"));
        QCOMPARE(editor->Memo->toPlainText(), QStringLiteral("Less sugar"));
        QCOMPARE(line("Edit_Serv")->text(), servings + "0");
        // The grid still shows the two old lines: a notice alone must not touch the recipe on
        // screen.
        QCOMPARE(shownColumn(grid(), 0).mid(0, 3), (QStringList{"2", "3", ""}));
        QVERIFY(editor->altered());

        // Keeping the edits leaves everything as it was.
        Dialogs::Testing::answerConfirm(false);
        QTest::mouseClick(notice, Qt::LeftButton);
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Drop your changes and show the recipe as stored?"});
        QCOMPARE(editor->Memo->toPlainText(), QStringLiteral("Less sugar"));
        // A refusal leaves the notice in place, so the user can still click it later.
        QVERIFY(notice->isVisible());

        Dialogs::Testing::answerConfirm(true);
        QTest::mouseClick(notice, Qt::LeftButton);
        QCOMPARE(shownColumn(grid(), 0).mid(0, 2), (QStringList{"5", ""}));
        QCOMPARE(line("Edit_Serv")->text(), theirs.servings);
        QVERIFY(!editor->altered());
        QVERIFY(!notice->isVisible());
        // Now at the stored version: the next save is no conflict.
        line("Edit_Serv")->setText("6");
        editor->Menu_Recipe_SaveClick();
        QCOMPARE(Recipes::load(*MDB, "Cake")->servings, QStringLiteral("6"));
    }

    // Scale...: every amount times new / old in the amount grammar, the
    // servings set, the recipe altered for the user to save.
    void scale_sets_every_amount_data() {
        // The recipe is for 4 servings, so 8 gives the factor 2 and 2/3 becomes 1 1/3. Fractions
        // stay fractions here and decimals stay decimals, as 0.2 to 0.4. An amount that is no
        // number, such as lots, is left alone.
        QTest::addColumn<QString>("servings");
        QTest::addColumn<QStringList>("amounts");
        QTest::newRow("doubled") << "8" << QStringList{"3", "1 1/2", "1 1/3", "2", "0.4", "lots"};
        QTest::newRow("halved") << "2" << QStringList{"3/4", "3/8", "1/3", "1/2", "0.1", "lots"};
        QTest::newRow("half again")
            << "6" << QStringList{"2 1/4", "1 1/8", "1", "1 1/2", "0.3", "lots"};
        QTest::newRow("by five") << "20"
                                 << QStringList{"7 1/2", "3 3/4", "3 1/3", "5", "1", "lots"};
        // The factor is 7/4. 1 1/2 gives 21/8, written 2 5/8, but 3/4 gives 21/16 and 2/3 gives
        // 7/6. Those two are written as decimals with three places, 1.313 and 1.167.
        QTest::newRow("a seventh")
            << "7" << QStringList{"2 5/8", "1.313", "1.167", "1 3/4", "0.35", "lots"};
    }
    void scale_sets_every_amount() {
        QFETCH(QString, servings);
        QFETCH(QStringList, amounts);
        // Stored through Recipes::save directly, past the panel's entry check, with true and id 0
        // for a new recipe. The result is above 0 when the save worked.
        RecipeRecord scones;
        scones.name = "Scones";
        scones.servings = "4";
        for (const char* amount : {"1 1/2", "3/4", "2/3", "1", "0.2", "lots"})
            scones.rows << IngredientRow{amount, "cup", "Flour", MDB->Get_Pantry_ID("Flour")};
        QString why;
        QVERIFY2(Recipes::save(*MDB, true, 0, scones, &why) > 0, qPrintable(why));
        QVERIFY(editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Scones"));
        Dialogs::Testing::answerInput(servings);
        child<QAction>(editor, "menuRecipeScale")->trigger();
        // Six amounts and one empty cell: the scale changed the lines in place and added none.
        QCOMPARE(shownColumn(grid(), 0).mid(0, 7), amounts + QStringList{""});
        QCOMPARE(line("Edit_Serv")->text(), servings);
        QVERIFY(editor->altered());
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{"New number of servings (now 4):"});
    }

    void scale_refuses_bad_servings_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("zero") << "0";
        QTest::newRow("a word") << "six";
        QTest::newRow("a fraction") << "1/2";
    }
    // A refused entry asks again with what was typed; Cancel then leaves
    // the recipe as it was.
    void scale_refuses_bad_servings() {
        QFETCH(QString, typed);
        QVERIFY(editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Cake"));
        // Two answers are queued because the refused entry brings the input box up a second time.
        // The cancel ends what would otherwise go on asking.
        Dialogs::Testing::answerInput(typed);
        Dialogs::Testing::cancelInput();
        child<QAction>(editor, "menuRecipeScale")->trigger();
        // The brackets hold the text a box opens with: first the current servings, then the
        // refused entry for the user to mend. The error box has no entry, so its brackets are
        // empty.
        QCOMPARE(shownBoxes(),
                 (QStringList{"input: New number of servings (now 4): [4]",
                              "error: Servings must be a whole number from 1 to "
                              "10000 []",
                              "input: New number of servings (now 4): [" + typed + "]"}));
        QCOMPARE(shownColumn(grid(), 0).mid(0, 2), (QStringList{"2", "3"}));
        QCOMPARE(line("Edit_Serv")->text(), QStringLiteral("4"));
        QVERIFY(!editor->altered());
    }

    // The entry mended in the box that asks again is taken.
    void scale_takes_the_mended_entry() {
        QVERIFY(editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Cake"));
        Dialogs::Testing::answerInput("abc");
        Dialogs::Testing::answerInput("8");
        child<QAction>(editor, "menuRecipeScale")->trigger();
        QCOMPARE(shownBoxes(), (QStringList{"input: New number of servings (now 4): [4]",
                                            "error: Servings must be a whole number from 1 to "
                                            "10000 []",
                                            "input: New number of servings (now 4): [abc]"}));
        // Scaled from the stored 4 servings to 8, so 2 becomes 4 and 3 becomes 6. The refused
        // entry had no effect on the amounts.
        QCOMPARE(shownColumn(grid(), 0).mid(0, 2), (QStringList{"4", "6"}));
        QCOMPARE(line("Edit_Serv")->text(), QStringLiteral("8"));
        QVERIFY(editor->altered());
    }

    // A scale that would take a line to 0 is refused, naming the line, and
    // asks again; more servings are then taken.
    void scale_refuses_a_line_scaled_to_nothing() {
        // From 1000 servings to 1, the 1/8 cup would be 0.000125, which comes to 0 at three
        // decimals. At 100 servings it is 0.0125, written 0.013.
        addTestRecipe("Party Cake", {{"2", "cup", "Flour"}, {"1/8", "cup", "Flour"}}, "1000");
        QVERIFY(editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Party Cake"));
        Dialogs::Testing::answerInput("1");
        Dialogs::Testing::answerInput("100");
        child<QAction>(editor, "menuRecipeScale")->trigger();
        QCOMPARE(shownBoxes(),
                 (QStringList{"input: New number of servings (now 1000): [1000]",
                              "error: 1/8 cup Flour would come to 0 at 1 servings; choose more "
                              "servings. []",
                              "input: New number of servings (now 1000): [1]"}));
        // 2 x 100 / 1000 is 0.2. The second try works from the original amounts, so the refused
        // one can't have changed a line on its way.
        QCOMPARE(shownColumn(grid(), 0).mid(0, 2), (QStringList{"0.2", "0.013"}));
        QCOMPARE(line("Edit_Serv")->text(), QStringLiteral("100"));
        QVERIFY(editor->altered());
    }

    // A clone scaled and saved under a new name leaves the first as it was.
    void a_scaled_clone_saves_under_a_new_name() {
        // A scale from 4 to 6 servings turns 2 cups into 3 and 3 eggs into 4 1/2. The name is
        // changed before the save because a clone first bears a name derived from the old one.
        QVERIFY(editor->Open_Recipe_Editor(RecipeEditorMode::Clone, "Cake"));
        Dialogs::Testing::answerInput("6");
        child<QAction>(editor, "menuRecipeScale")->trigger();
        line("Edit_Name")->setText("Cake for six");
        editor->Menu_Recipe_SaveClick();
        const QString flour = MDB->Get_Pantry_ID("Flour"), eggs = MDB->Get_Pantry_ID("Eggs");
        QCOMPARE(storedLines("Cake for six"),
                 (QStringList{"3 cup " + flour, "4 1/2 each " + eggs}));
        // The clone has lines of its own, so scaling it must leave the lines of Cake alone.
        QCOMPARE(storedLines("Cake"), (QStringList{"2 cup " + flour, "3 each " + eggs}));
    }

    // A record left scrolled sideways does not hide the next one's first columns.
    void the_next_recipe_opens_at_the_left_edge() {
        QVERIFY(editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Cake"));
        editor->resize(300, editor->height()); // narrower than the three columns
        QScrollBar* sideways = grid()->horizontalScrollBar();
        sideways->setValue(sideways->maximum());
        // Makes sure the narrow window really scrolled; without that the last check would pass for
        // no reason.
        QVERIFY(sideways->value() > 0);
        // Nothing was altered, so Escape closes without a question. The editor is hidden and not
        // destroyed, which keeps the scroll bar pointer valid for the next recipe.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!editor->isVisible());
        QVERIFY(editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Bread"));
        QCOMPARE(sideways->value(), 0);
    }

    // An empty message means that the save goes through. The stored column counts only for those
    // rows and is 0 in the refused ones.
    void the_name_and_servings_checks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("servings");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("stored"); // RCPE_SERV when saved
        const QString invalid = QStringLiteral("Invalid number for Serving Size");
        QTest::newRow("blank name") << "   "
                                    << "4"
                                    << "Recipe Name can not be blank" << 0;
        // Names are compared without regard to letter case, so cake clashes with the stored Cake.
        QTest::newRow("existing name, other case") << "cake"
                                                   << "4"
                                                   << "Duplicate recipe name not allowed" << 0;
        QTest::newRow("servings 0") << "Pie"
                                    << "0"
                                    << "Servings can not be zero" << 0;
        QTest::newRow("servings 0.0 pasted") << "Pie"
                                             << "0.0"
                                             << "Servings can not be zero" << 0;
        QTest::newRow("empty servings") << "Pie"
                                        << "" << invalid << 0;
        QTest::newRow("servings 2.5 pasted") << "Pie"
                                             << "2.5" << invalid << 0;
        // More than a signed 64-bit integer can hold. It has to be refused as text and must not
        // wrap round to some smaller count.
        QTest::newRow("20 digits") << "Pie"
                                   << "12345678901234567890" << invalid << 0;
        // One above the limit. The last row of this table saves 10000 itself, so the limit is part
        // of the range.
        QTest::newRow("above 10,000") << "Pie"
                                      << "10001" << invalid << 0;
        QTest::newRow("saved") << "  Pie "
                               << " 6 "
                               << "" << 6;
        // What counts is the value and not the spelling: this row and the three after it all read
        // as 2, while 2.5 above is refused for not being whole.
        QTest::newRow("2.0 is 2") << "  Pie "
                                  << "2.0"
                                  << "" << 2;
        QTest::newRow("2. is 2") << "  Pie "
                                 << "2."
                                 << "" << 2;
        QTest::newRow("4/2 is 2") << "  Pie "
                                  << "4/2"
                                  << "" << 2;
        QTest::newRow("1 1/1 is 2") << "  Pie "
                                    << "1 1/1"
                                    << "" << 2;
        QTest::newRow("10,000") << "  Pie "
                                << "10000"
                                << "" << 10000;
    }
    void the_name_and_servings_checks() {
        QFETCH(QString, name);
        QFETCH(QString, servings);
        QFETCH(QString, message);
        QFETCH(int, stored);
        QCOMPARE(saveNew(name, servings), message);
        QCOMPARE(line("Edit_Serv")->text(), servings.trimmed()); // trimmed in every case
        // init stores two recipes, so a save that goes through makes three and a refused one
        // leaves two.
        QCOMPARE(recipes(), message.isEmpty() ? 3 : 2);
        if (message.isEmpty()) {
            // The name is stored as typed, the servings as the count they read as.
            QCOMPARE(
                MDB->ADO_MAIN.scalar("SELECT RCPE_SERV FROM T_Recipe WHERE RCPE_NAME = '  Pie '")
                    .toInt(),
                stored);
            // After the save the editor has the title it shows for a stored recipe in Edit mode.
            QCOMPARE(editor->windowTitle(), QStringLiteral("Recipe"));
            QVERIFY(!editor->altered());
        }
    }

    void renames_and_clones_follow_the_duplicate_rule() {
        // The recipe is found although the letter case differs from the stored name.
        QVERIFY(editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "cake"));
        QCOMPARE(editor->windowTitle(), QStringLiteral("Recipe"));
        line("Edit_Name")->setText("CAKE"); // letter case only
        editor->Menu_Recipe_SaveClick();
        QCOMPARE(Dialogs::Testing::shown().size(), 0);
        // CAKE was accepted because it clashed only with the recipe being edited. This name
        // clashes with another recipe, so the same check now refuses it.
        line("Edit_Name")->setText("bread");
        editor->Menu_Recipe_SaveClick();
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{"Duplicate recipe name not allowed"});

        // Clears the boxes recorded so far, so the comparison at the end sees only the message
        // from the clone.
        Dialogs::Testing::reset();
        // Takes the name that the clone will propose.
        addTestRecipe("Bread (Clone)", {});
        // The refused rename left the editor altered, and opening the clone would first ask about
        // it.
        editor->setAltered(false);
        QVERIFY(editor->Open_Recipe_Editor(RecipeEditorMode::Clone, "Bread"));
        QCOMPARE(line("Edit_Name")->text(), QStringLiteral("Bread (Clone)"));
        QCOMPARE(editor->windowTitle(), QStringLiteral("Clone Recipe"));
        // A clone is not stored anywhere yet, so it counts as altered from the start. Its proposed
        // name is not checked for duplicates until the save.
        QVERIFY(editor->altered());
        editor->Menu_Recipe_SaveClick();
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{"Duplicate recipe name not allowed"});
    }

    void a_clone_gets_its_own_ingredient_rows() {
        QVERIFY(editor->Open_Recipe_Editor(RecipeEditorMode::Clone, "Cake"));
        line("Edit_Name")->setText("Cupcakes");
        editor->Menu_Recipe_SaveClick();
        QCOMPARE(storedLines("Cupcakes").size(), 2);
        QCOMPARE(storedLines("CAKE").size(), 0); // no recipe of that exact name
        QCOMPARE(storedLines("Cake").size(), 2);
        // The clone is a recipe with its own id, and both recipes keep their two lines.
        QVERIFY(MDB->Get_Rcpe_ID("Cupcakes") != MDB->Get_Rcpe_ID("Cake"));
    }

    void the_entry_check_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("measure");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("message");
        // The text 0, with which the panel starts, is refused, while 0.0 further down is let
        // through.
        QTest::newRow("amount 0") << "0"
                                  << "cup"
                                  << "Flour"
                                  << "Amount can not be zero";
        // This number still fits in a double, so the refusal comes from the limit on amounts and
        // not from a failed conversion.
        QTest::newRow("308 digits") << QString(308, QLatin1Char('9')) << "cup"
                                    << "Flour"
                                    << "Invalid number";
        QTest::newRow("a billion") << "1000000000"
                                   << "cup"
                                   << "Flour"
                                   << "Invalid number";
        // An amount is either a decimal or a fraction, not a mixture of both.
        QTest::newRow("not an amount") << "1.5/2"
                                       << "cup"
                                       << "Flour"
                                       << "Invalid number";
        QTest::newRow("blank measure") << "1"
                                       << " "
                                       << "Flour"
                                       << "Measure can not be blank";
        // Measures must match in letter case. Ingredients need not, as the last row of this table
        // shows with butter.
        QTest::newRow("measure in other case") << "1"
                                               << "CUP"
                                               << "Flour"
                                               << "Invalid measure";
        QTest::newRow("unknown ingredient") << "1"
                                            << "cup"
                                            << "Sugar"
                                            << "Invalid ingredient";
        // Both the measure and the ingredient are known here, but there is no way to convert each
        // to cup for Flour, so the line could not be worked out.
        QTest::newRow("no conversion") << "1"
                                       << "each"
                                       << "Flour"
                                       << "No conversion factor for cup and each";
        QTest::newRow("0.0 passes") << "0.0"
                                    << "cup"
                                    << "Flour"
                                    << "";
        QTest::newRow("ingredient in other case") << "1 1/2"
                                                  << "tbsp"
                                                  << "butter"
                                                  << "";
    }
    void the_entry_check() {
        QFETCH(QString, amount);
        QFETCH(QString, measure);
        QFETCH(QString, ingredient);
        QFETCH(QString, message);
        editor->Open_Recipe_Editor(RecipeEditorMode::New);
        add(amount, measure, ingredient);
        QCOMPARE(Dialogs::Testing::shownTexts().value(0), message);
        // The editor was opened empty, so an accepted line can only be in row 0.
        const IngredientRow first = editor->row(0);
        if (message.isEmpty()) {
            // The amount is kept as it was typed, such as 1 1/2 and not 1.5, while the ingredient
            // is tied to its pantry id whatever its letter case.
            QCOMPARE(first.amount, amount);
            QCOMPARE(first.pantryId, MDB->Get_Pantry_ID(ingredient));
            QCOMPARE(line("Edit_Amnt")->text(), QStringLiteral("0")); // the panel is reset
            QVERIFY(editor->altered());
        } else {
            QVERIFY(!first.filled());
            // After a refusal the user can mend the entry without typing it all again.
            QCOMPARE(line("Edit_Amnt")->text(), amount); // the panel keeps its text
        }
    }

    void order_is_kept_through_moves_and_save() {
        editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Cake");
        add("1", "tbsp", "Butter");
        auto* grid = child<QTableWidget>(editor, "SGrid");
        // Butter was appended as row 2. Moving it up puts it between Flour and Eggs, and the
        // selection goes with it to row 1.
        grid->setCurrentCell(2, 0);
        editor->menuIngredientMoveUpClick();
        QCOMPARE(grid->currentRow(), 1);
        grid->setCurrentCell(0, 0);
        editor->menuIngredientMoveUpClick(); // first row: nothing
        grid->setCurrentCell(2, 0);
        editor->menuIngredientMoveDownClick(); // last filled row: nothing
        QCOMPARE(grid->currentRow(), 2);
        editor->Menu_Recipe_SaveClick();
        const QString flour = MDB->Get_Pantry_ID("Flour"), butter = MDB->Get_Pantry_ID("Butter"),
                      eggs = MDB->Get_Pantry_ID("Eggs");
        // The stored order is the grid's order after the one effective move. The two moves at the
        // ends changed nothing.
        QCOMPARE(storedLines("Cake"),
                 (QStringList{"2 cup " + flour, "1 tbsp " + butter, "3 each " + eggs}));
    }

    void replace_after_a_move_writes_the_old_position() {
        editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Cake");
        auto* grid = child<QTableWidget>(editor, "SGrid");
        grid->setCurrentCell(0, 0); // loads the panel from row 0
        editor->menuIngredientMoveDownClick();
        QCOMPARE(editor->row(0).ingredient, QStringLiteral("Eggs"));
        // The panel remembers the row number it was loaded from, not the ingredient. Flour has
        // moved to row 1, but Replace still writes to row 0, over the Eggs, and leaves 2 cups of
        // Flour in row 1.
        QCOMPARE(editor->rowInPanel(), 0);
        panel("5", "cup", "Flour");
        editor->btnReplaceClick();
        QCOMPARE(editor->row(0).amount, QStringLiteral("5"));
        QCOMPARE(editor->row(1).amount, QStringLiteral("2"));
    }

    void a_click_on_the_moved_row_loads_it_for_replace() {
        editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Cake");
        clickCell(0, 0);
        child<QAction>(editor, "menuIngredientMoveDown")->trigger();
        // The highlight follows the moved line, so row 1 is already current before the click
        // below. That click therefore changes no current cell and still has to load the panel.
        QCOMPARE(highlightedRows(), QList<int>{1});
        clickCell(1, 0); // the moved row, already current
        QCOMPARE(combo("CB_Indg")->currentText(), QStringLiteral("Flour"));
        line("Edit_Amnt")->setFocus();
        // With the text selected, the typed 5 replaces the old amount and does not add to it.
        line("Edit_Amnt")->selectAll();
        QTest::keyClicks(line("Edit_Amnt"), "5");
        QTest::mouseClick(child<QPushButton>(editor, "buttonReplace"), Qt::LeftButton);
        // The click loaded the panel from row 1, so Replace now changes the Flour where it stands
        // and leaves the Eggs alone. Without the click it would have written to row 0.
        QCOMPARE(editor->row(0), (IngredientRow{"3", "each", "Eggs", MDB->Get_Pantry_ID("Eggs")}));
        QCOMPARE(editor->row(1), (IngredientRow{"5", "cup", "Flour", MDB->Get_Pantry_ID("Flour")}));
    }

    void the_keypad_gives_the_focus_back_to_the_field_that_opened_it() {
        QWidget mainWindow; // the keypad's owner, which must not come up instead
        testRun().screens().setOwner(&mainWindow);
        mainWindow.show();
        editor->Open_Recipe_Editor(RecipeEditorMode::New);
        // Focus can be checked only in an active window, so the test waits for the editor to
        // become one.
        QVERIFY(QTest::qWaitForWindowActive(editor));
        line("Edit_Amnt")->setFocus();
        // Arranged before the double-click, because the keypad comes up and waits for its answer
        // while that click is still being handled.
        answerKeypad(this, "5");
        QTest::mouseDClick(line("Edit_Amnt"), Qt::LeftButton);
        // Activation returns to the editor through the event loop after the keypad has gone, so
        // this waits for it before the focus is looked at.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(editor));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(line("Edit_Amnt")));
        // The main window is a local variable. The registry has to let go of it before it is
        // destroyed at the end of this function.
        testRun().screens().setOwner(nullptr);
    }

    void enter_in_the_panel_adds_and_escape_closes_with_the_question() {
        editor->Open_Recipe_Editor(RecipeEditorMode::New);
        panel("2", "cup", "Flour");
        QTest::keyClick(combo("CB_Indg"), Qt::Key_Return); // the box holds the focus
        QCOMPARE(editor->row(0), (IngredientRow{"2", "cup", "Flour", MDB->Get_Pantry_ID("Flour")}));
        QCOMPARE(line("Edit_Amnt")->text(), QStringLiteral("0")); // the panel is reset
        // The first Escape is answered with no and must leave the editor open; the second is
        // answered with yes and closes it.
        Dialogs::Testing::answerConfirm(false);
        QTest::keyClick(line("Edit_Amnt"), Qt::Key_Escape);
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Do you want to close without saving?"});
        QVERIFY(editor->isVisible());
        Dialogs::Testing::answerConfirm(true);
        QTest::keyClick(line("Edit_Amnt"), Qt::Key_Escape);
        QVERIFY(!editor->isVisible());
    }

    // The desktop's keys: Ctrl+S saves, Ctrl+N starts a new recipe, Ctrl+W
    // closes as Close does, with its question.
    void the_desktop_keys_save_start_and_close() {
        // Counted first, so that the last check can tell that Pie was stored and Tart was not.
        const int before = recipes();
        editor->Open_Recipe_Editor(RecipeEditorMode::New);
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QTest::keyClicks(line("Edit_Name"), "Pie");
        line("Edit_Serv")->setText("4");
        QTest::keyClick(line("Edit_Name"), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList());
        QCOMPARE(recipes(), before + 1);
        QVERIFY(!editor->altered());
        QTest::keyClick(line("Edit_Name"), Qt::Key_N, Qt::ControlModifier);
        // The save has just cleared the altered state, so Ctrl+N empties the editor without
        // asking.
        QCOMPARE(line("Edit_Name")->text(), QString());
        // Typing a name alters the new recipe, which is what makes Ctrl+W ask.
        QTest::keyClicks(line("Edit_Name"), "Tart");
        Dialogs::Testing::answerConfirm(false);
        QTest::keyClick(line("Edit_Name"), Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Do you want to close without saving?"});
        QVERIFY(editor->isVisible());
        Dialogs::Testing::answerConfirm(true);
        QTest::keyClick(line("Edit_Name"), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!editor->isVisible());
        QCOMPARE(recipes(), before + 1);
    }

    // Enter that closes a box's open list only chooses; the next Enter adds.
    // Keys go through the windows as the keyboard sends them.
    void enter_in_an_open_list_only_chooses_data() {
        // Both boxes of the panel are tested, since an open list in either one must keep Enter to
        // itself.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("entry");
        QTest::newRow("measure") << "CB_Meas"
                                 << "cup";
        QTest::newRow("ingredient") << "CB_Indg"
                                    << "Flour";
    }
    void enter_in_an_open_list_only_chooses() {
        QFETCH(QString, box);
        QFETCH(QString, entry);
        editor->Open_Recipe_Editor(RecipeEditorMode::New);
        QVERIFY(QTest::qWaitForWindowActive(editor));
        line("Edit_Amnt")->setFocus();
        // Removes the 0 that the panel starts with, so that the amount reads 2 and not 02 or 20.
        QTest::keyClick(editor->windowHandle(), Qt::Key_Backspace);
        QTest::keyClick(editor->windowHandle(), Qt::Key_2);
        QComboBox* chosen = combo(box.toLatin1());
        chosen->setFocus();
        // F4 opens the list of a combo box, and the wait makes sure that the list has the keys
        // before any are sent.
        QTest::keyClick(editor->windowHandle(), Qt::Key_F4);
        QTRY_VERIFY(chosen->view()->isVisible());
        // The keyboard sends to the focused window; the open list takes the keys.
        QWindow* list = editor->windowHandle();
        // Home goes to the first entry, then one Down for each place before the wanted one. An
        // entry at index 0 needs none.
        QTest::keyClick(list, Qt::Key_Home);
        for (int down = chosen->findText(entry); down > 0; --down)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!chosen->view()->isVisible());
        QCOMPARE(chosen->currentText(), entry);
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList());
        // Row 0 is still an empty line, so the Enter that closed the list did not reach the
        // panel's add.
        QCOMPARE(editor->row(0), IngredientRow());
        QVERIFY(!editor->altered());
        // The panel completed, Enter in the box adds.
        if (box == QLatin1String("CB_Meas"))
            combo("CB_Indg")->setCurrentText("Flour");
        else
            combo("CB_Meas")->setCurrentText("cup");
        QTest::keyClick(editor->windowHandle(), Qt::Key_Return);
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList());
        // The second Enter, with the list closed, adds the completed line.
        QCOMPARE(editor->row(0), (IngredientRow{"2", "cup", "Flour", MDB->Get_Pantry_ID("Flour")}));
    }

    void empty_rows_cannot_be_reached_by_keys_or_clicks() {
        editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Cake");
        clickCell(1, 2);
        grid()->setFocus();
        // Row 1 is the last filled row of Cake. Down, Ctrl+End and a click on row 4 would each
        // leave the filled rows, and each must keep the selection at row 1.
        QTest::keyClick(grid(), Qt::Key_Down);
        QTest::keyClick(grid(), Qt::Key_End, Qt::ControlModifier);
        clickCell(4, 0);
        QCOMPARE(grid()->currentRow(), 1);
        QCOMPARE(highlightedRows(), QList<int>{1});
        // Answered with no, so the line stays and Up can move from Eggs to Flour afterwards.
        Dialogs::Testing::answerConfirm(false);
        child<QAction>(editor, "menuIngredientRemove")->trigger();
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{"Remove: Eggs?"});
        QTest::keyClick(grid(), Qt::Key_Up);
        QCOMPARE(highlightedRows(), QList<int>{0});
        QCOMPARE(combo("CB_Indg")->currentText(), QStringLiteral("Flour")); // a key move loads
    }

    void empty_rows_cannot_be_selected_and_remove_asks() {
        editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Cake");
        auto* grid = child<QTableWidget>(editor, "SGrid");
        grid->setCurrentCell(1, 0);
        // Here the selection is set by code and not by keys or mouse; an empty row is refused on
        // that way too, and the panel keeps the Eggs.
        grid->setCurrentCell(5, 0);
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(combo("CB_Indg")->currentText(), QStringLiteral("Eggs"));
        Dialogs::Testing::answerConfirm(true);
        editor->menuIngredientRemoveClick();
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{"Remove: Eggs?"});
        grid->setCurrentCell(0, 0);
        Dialogs::Testing::answerConfirm(true);
        editor->menuIngredientRemoveClick();
        QVERIFY(!editor->row(0).filled());
        // With the last line gone the panel goes back to its starting amount.
        QCOMPARE(line("Edit_Amnt")->text(), QStringLiteral("0"));
        editor->menuIngredientRemoveClick(); // an empty grid asks nothing
        // Two lines were removed with one question each; the third call asked nothing, or there
        // would be three boxes.
        QCOMPARE(Dialogs::Testing::shown().size(), 2);
    }

    void a_full_grid_refuses_another_line() {
        editor->Open_Recipe_Editor(RecipeEditorMode::New);
        // setRow fills rows 0 to 98 directly, which leaves no empty row for the line added next.
        for (int row = 0; row < 99; ++row)
            editor->setRow(row, {"1", "cup", "Flour", MDB->Get_Pantry_ID("Flour")});
        add("2", "cup", "Flour");
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"A recipe holds at most 99 ingredients."});
        // The last line still has amount 1, so the refused line did not overwrite it.
        QCOMPARE(editor->row(98).amount, QStringLiteral("1"));
    }

    void drops_fill_the_panel() {
        editor->Open_Recipe_Editor(RecipeEditorMode::New);
        // A dragged pantry entry is one text: the ingredient, a soft hyphen between spaces, then
        // the measure. The drop has to split it at that character, which the user does not see.
        const QString entry = "Butter " + QString(QChar(0x00AD)) + " tbsp";
        editor->cbIndgDragDrop(entry);
        QCOMPARE(combo("CB_Indg")->currentText(), QStringLiteral("Butter"));
        QCOMPARE(combo("CB_Meas")->currentText(), QStringLiteral("tbsp"));
        // The drop also sets the pantry id, so the panel refers to the pantry item and not just to
        // its name.
        QCOMPARE(line("Edit_Pantry_ID")->text(), MDB->Get_Pantry_ID("Butter"));
        editor->cbMeasDragDrop("cup");
        editor->cbIndgDragDrop("Flour " + QString(QChar(0x00AD)) + " cup");
        QCOMPARE(combo("CB_Meas")->currentText(), QStringLiteral("cup")); // kept
        QCOMPARE(combo("CB_Indg")->currentText(), QStringLiteral("Flour"));
    }

    void an_import_checks_every_row() {
        editor->Open_Recipe_Editor(RecipeEditorMode::Import);
        QCOMPARE(editor->windowTitle(), QStringLiteral("Import Recipe"));
        line("Edit_Name")->setText("Scones");
        line("Edit_Serv")->setText("8");
        // Imported lines carry names without pantry ids. The save looks up each name, and flour
        // finds Flour although the letter case differs.
        editor->setRow(0, {"2", "cup", "flour", ""});
        editor->setRow(1, {"1", "tbsp", "Lard", ""});
        editor->Menu_Recipe_SaveClick();
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{"Invalid ingredient: Lard"});
        // The line that failed becomes current so the user can see which one to mend, and nothing
        // of the recipe has been stored.
        QCOMPARE(child<QTableWidget>(editor, "SGrid")->currentRow(), 1);
        QCOMPARE(recipes(), 2);
        // Ties the panel to row 1, because Replace writes to the row the panel was loaded from.
        editor->loadPanel(1);
        panel("1", "tbsp", "Butter");
        editor->btnReplaceClick();
        editor->Menu_Recipe_SaveClick();
        QCOMPARE(storedLines("Scones"), (QStringList{"2 cup " + MDB->Get_Pantry_ID("Flour"),
                                                     "1 tbsp " + MDB->Get_Pantry_ID("Butter")}));
        QVERIFY(!editor->isVisible()); // cleared and closed
        QCOMPARE(line("Edit_Name")->text(), QString());
    }

    // Writes of a stored recipe: 1 its row, 2 the old lines' delete, 3.. the lines.
    void a_failed_save_leaves_the_stored_recipe_as_it_was() {
        const QStringList before = storedLines("Cake");
        editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Cake");
        add("1", "tbsp", "Butter");
        line("Edit_Serv")->setText("12");
        // By then the recipe row is written, the old lines are deleted and two new ones are in.
        // Cake can only read as before if all of that is undone.
        testHooks().failNthWrite(5); // the third line
        editor->Menu_Recipe_SaveClick();
        QVERIFY(
            Dialogs::Testing::shownTexts().value(0).startsWith("The recipe could not be saved."));
        QCOMPARE(storedLines("Cake"), before);
        QCOMPARE(
            MDB->ADO_MAIN.scalar("SELECT RCPE_SERV FROM T_Recipe WHERE RCPE_NAME = 'Cake'").toInt(),
            4);
        // The editor stays altered, so the edits are still there to be saved again and closing
        // still asks.
        QVERIFY(editor->altered());

        // A new recipe leaves no row at all: 1 its row, 2.. its lines.
        Dialogs::Testing::reset();
        // Without this, opening a new recipe would ask about the failed edits of Cake.
        editor->setAltered(false);
        editor->Open_Recipe_Editor(RecipeEditorMode::New);
        line("Edit_Name")->setText("Pie");
        line("Edit_Serv")->setText("6");
        add("1", "cup", "Flour");
        add("2", "cup", "Flour");
        add("3", "cup", "Flour");
        // A new recipe has no old lines to delete, so the fourth write is its third line.
        testHooks().failNthWrite(4);
        editor->Menu_Recipe_SaveClick();
        QCOMPARE(recipes(), 2);
        // The three lines are the two of Cake and the one of Bread; none of Pie's are left.
        QCOMPARE(MDB->ADO_MAIN.scalar("SELECT count(*) FROM T_Indg").toInt(), 3);
    }

    // The server goes away in the middle of a save: the save fails naming
    // it, the server has rolled the whole save back, and the next action
    // reconnects.
    void a_save_that_loses_the_server_leaves_nothing_half_written() {
        if (!testsOnServer())
            QSKIP("a lost connection is a server's");
        const QStringList before = storedLines("Cake");
        editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Cake");
        add("1", "tbsp", "Butter");
        line("Edit_Serv")->setText("12");
        PostgresServer& server = testServer();
        // Two earlier writes and the first new line have been sent when the server stops, so the
        // transaction is cut off half-way.
        testHooks().beforeNthWrite(4, [&server] { QVERIFY(server.stop()); }); // the second line
        editor->Menu_Recipe_SaveClick();
        const QStringList shown = Dialogs::Testing::shownTexts();
        QCOMPARE(shown.size(), 1);
        const QString lost = "The recipe could not be saved.\nlost the connection to the server " +
                             server.address() + ": ";
        // The message must go on after the colon with a reason, whose wording is not fixed here.
        QVERIFY2(shown.at(0).startsWith(lost) && shown.at(0).size() > lost.size(),
                 qPrintable(shown.at(0)));
        QVERIFY(editor->altered());

        QVERIFY(server.start());
        // This read goes over the same MDB as the failed save and works only if the connection is
        // made again.
        QCOMPARE(storedLines("Cake"), before);
        QCOMPARE(
            MDB->ADO_MAIN.scalar("SELECT RCPE_SERV FROM T_Recipe WHERE RCPE_NAME = 'Cake'").toInt(),
            4);
        Dialogs::Testing::reset();
        // Saves the same edits once more with nothing typed again, which shows that the failure
        // left the editor's contents whole.
        editor->Menu_Recipe_SaveClick();
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList());
        QCOMPARE(storedLines("Cake"),
                 before + QStringList{"1 tbsp " + MDB->Get_Pantry_ID("Butter")});
    }

    // Asked first: the user chooses Save as New.
    void a_recipe_deleted_meanwhile_is_saved_as_new() {
        editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Bread");
        // Renamed as well, to show that the box speaks of the recipe by its stored name while the
        // save uses the new one.
        line("Edit_Name")->setText("Rye bread");
        QVERIFY(Recipes::remove(*MDB, "Bread"));
        Dialogs::Testing::answerChoice("Save as New");
        editor->Menu_Recipe_SaveClick();
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Bread was deleted at another station."});
        QCOMPARE(storedLines("Rye bread").size(), 1);
        QCOMPARE(storedLines("Cake").size(), 2);
        // Bread is gone and Rye bread has come, so there are still two recipes.
        QCOMPARE(recipes(), 2);
    }

    // The list's double-click and New reuse the one editor: one the user
    // had minimised comes back with the recipe, not hidden in the task bar.
    void a_minimised_editor_comes_back_with_the_recipe_it_opens() {
        editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Cake");
        editor->showMinimized();
        // Makes sure the window really is minimised first, so that the check after the opening
        // means something.
        QVERIFY(editor->isMinimized());
        QVERIFY(editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Bread"));
        QVERIFY(!editor->isMinimized());
        QVERIFY(editor->isVisible());
        QCOMPARE(line("Edit_Name")->text(), QStringLiteral("Bread"));
    }

    void opening_another_recipe_asks_while_altered() {
        editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Cake");
        line("Edit_Serv")->setText("10");
        Dialogs::Testing::answerConfirm(false);
        // A no makes the opening return false and leaves the editor on Cake with its edits.
        QVERIFY(!editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Bread"));
        QCOMPARE(line("Edit_Name")->text(), QStringLiteral("Cake"));
        Dialogs::Testing::answerConfirm(true);
        QVERIFY(editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Bread"));
        QCOMPARE(line("Edit_Name")->text(), QStringLiteral("Bread"));
        // The dropped edits must not leave the newly opened recipe marked as altered.
        QVERIFY(!editor->altered());
        QCOMPARE(Dialogs::Testing::shownTexts().first(),
                 QStringLiteral(
                     "Current recipe has been altered, do you want to continue without saving?"));
    }
};

QTEST_MAIN(TestRcpeEdit)
#include "tst_rcpe_edit.moc"
