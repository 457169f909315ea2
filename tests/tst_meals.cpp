// Meals and groups: lists, editors (drops, moves, remove, save rules, the
// open question), the delete rules, the analyses and the meal overview.
#include "data/db_names.h"
#include "data/test_hooks.h"
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "meals/frm_meals.h"
#include "nutrition/figure_table.h"
#include "nutrition/nutrient_selection.h"
#include "recipe_fixture.h"
#include "recipes/frm_rcpe_list.h"
#include "text/csv_text.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// Drives the meal and group windows through the screens registry against fresh databases holding
// two recipes, Cake and Bread, which init sets up before each test function. Answers to dialogs
// are queued before the action that asks, and the texts that appeared are compared afterwards.
// Meals and groups are reached through the same two window classes, so one set of helpers serves
// both and takes the screen name. Results are checked on two sides: in the window (rows, status
// bar, title) and in the tables, read back with storedMembers.
class TestMeals : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // Row ids of the two recipes, set anew by init. The member tables are compared as text, so
    // tests wrap them in QString::number.
    qint64 cake = 0, bread = 0;

    // Needs the factory that init registers under the same screen name. Code that must cope with
    // an editor that was not opened asks existing() instead, as cleanup does.
    CollectionEditWindow* editor(const QString& name) {
        return testRun().screens().screen<CollectionEditWindow>(name);
    }
    CollectionListWindow* list(const QString& name) {
        return testRun().screens().screen<CollectionListWindow>(name);
    }
    // The text is compared whole, including its leading blank and the singular form, as in " 1
    // recipe" against " 2 recipes".
    QString count(QWidget* window) {
        return child<QStatusBar>(window, "StatusBar")->currentMessage();
    }
    // Reads the recipe ids of one meal or group straight from the tables, in the order they were
    // posted. The table and column names are put together from the arguments: T_Meal with MEAL
    // gives T_Meal_Child and MEAL_CHILD_RCPE_ID. A recipe held twice comes back twice; a name that
    // is not stored, or one without members, gives an empty list.
    QStringList storedMembers(const QString& table, const QString& prefix, const QString& name) {
        QStringList members;
        SqlQuery q = MDB->ADO_MAIN.query(
            QStringLiteral("SELECT c.%2_CHILD_RCPE_ID FROM %1_Child c JOIN %1 p ON p.%2_ID ="
                           " c.%2_CHILD_PARENT_ID WHERE p.%2_NAME = ? ORDER BY c.%3")
                .arg(table, prefix, postingOrder(table + QStringLiteral("_Child"))));
        // Only the name can be bound as a value; table and column names have to be in the SQL text
        // itself.
        q.bind(1, name);
        while (q.next())
            members << q.value(0).toString();
        return members;
    }
    // Stores a meal by the same path a user takes: an empty id opens a new one, then come name,
    // drops and Save. With another editorName it stores a group. The editor stays on the saved
    // entry afterwards, so a test that reuses it calls openEditor first.
    void saveMeal(const QString& name, const QStringList& recipes,
                  const QString& editorName = ScreenName::frm_meal_edit) {
        auto* edit = editor(editorName);
        edit->openEditor(QString());
        edit->Edit_Name->setText(name);
        for (const QString& recipe : recipes)
            edit->dropRecipe(recipe);
        // A failure here marks the test as failed but returns only from this helper, not from the
        // calling test.
        QVERIFY(edit->Menu_SaveClick());
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    // The order matters: MDB is used from the second statement on, so the databases come first,
    // and the recipes take their Flour from the pantry added before them. Two decimals are fixed
    // here because the analyses are compared as text, such as "    0.37".
    void init() {
        db = openFreshGuiDatabases();
        MDB->Nutrient_Selection = defaultNutrientSelection();
        MDB->Cust_Settings.Decimal_Pt = 2;
        addTestPantry();
        cake = addTestRecipe("Cake", {{"2", "cup", "Flour"}});
        bread = addTestRecipe("Bread", {{"4", "cup", "Flour"}});
        // The factories that capture this pointer stay with the database opened just above. The
        // overview's factory captures nothing and reads MDB when it is called.
        auto* mdb = MDB;
        testRun().screens().add(ScreenName::frm_meal_list, [mdb](QWidget* o) {
            return new Tfrm_meal_list(testRun(), *mdb, o);
        });
        testRun().screens().add(ScreenName::frm_meal_edit, [mdb](QWidget* o) {
            return new Tfrm_meal_edit(testRun(), *mdb, o);
        });
        testRun().screens().add(ScreenName::frm_meal_analysis, [mdb](QWidget* o) {
            return new Tfrm_meal_analysis(testRun(), *mdb, o);
        });
        testRun().screens().add(ScreenName::frm_meal_overview,
                                [](QWidget* o) { return new Tfrm_meal_overview(*MDB, o); });
        testRun().screens().add(ScreenName::frm_group_list, [mdb](QWidget* o) {
            return new Tfrm_group_list(testRun(), *mdb, o);
        });
        testRun().screens().add(ScreenName::frm_group_edit, [mdb](QWidget* o) {
            return new Tfrm_group_edit(testRun(), *mdb, o);
        });
        testRun().screens().add(ScreenName::frm_group_analysis, [mdb](QWidget* o) {
            return new Tfrm_group_analysis(testRun(), *mdb, o);
        });
    }
    // Undoes what a test may leave behind: an armed write failure, altered editors, queued
    // answers, windows and databases. The windows go before the databases because they were built
    // on a reference to MDB.
    void cleanup() {
        testHooks().failNthWrite(0);
        for (const QString& name : {ScreenName::frm_meal_edit, ScreenName::frm_group_edit})
            if (auto* edit = testRun().screens().existing<CollectionEditWindow>(name))
                edit->setAltered(false);
        // An answer left over means that a question the test expected was not asked.
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        resetGuiState();
        db.reset();
    }

    // Follows three rows through the commands: Cake, Cake, Bread becomes Cake, Bread, Cake after
    // the move up, then Bread, Cake after the first row is removed. The stored order at the end
    // has to be this last one.
    void drops_moves_and_remove_keep_the_rows_together() {
        auto* edit = editor(ScreenName::frm_meal_edit);
        edit->openEditor(QString());
        QCOMPARE(edit->windowTitle(), QStringLiteral("New Meal"));
        QCOMPARE(count(edit), QStringLiteral(" 0 recipes"));
        edit->dropRecipe("Cake");
        QCOMPARE(count(edit), QStringLiteral(" 1 recipe"));
        edit->dropRecipe("Cake"); // the same recipe twice: two rows
        edit->dropRecipe("Bread");
        QCOMPARE(count(edit), QStringLiteral(" 3 recipes"));
        QVERIFY(edit->altered());
        auto* grid = child<QTableWidget>(edit, "SGrid");
        grid->setCurrentCell(0, 0);
        edit->menuMoveUpClick(); // row 0: nothing
        // Bread in row 2 is the last filled row, so a move down would swap it with an empty one.
        grid->setCurrentCell(2, 0);
        edit->menuMoveDownClick(); // last filled row: nothing
        QCOMPARE(edit->members().rowAt(2).name, QStringLiteral("Bread"));
        edit->menuMoveUpClick();
        QCOMPARE(edit->members().rowAt(1).name, QStringLiteral("Bread"));
        // The selection travels with the moved row, so pressing Move Up again would go on moving
        // Bread.
        QCOMPARE(grid->currentRow(), 1);
        grid->setCurrentCell(0, 0);
        // Queued before the click, since the question is asked and answered inside
        // menuRemoveClick.
        Dialogs::Testing::answerConfirm(true);
        edit->menuRemoveClick();
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{"Remove: Cake?"});
        QCOMPARE(count(edit), QStringLiteral(" 2 recipes"));
        edit->Edit_Name->setText("Lunch");
        QVERIFY(edit->Menu_SaveClick());
        QCOMPARE(storedMembers("T_Meal", "MEAL", "Lunch"),
                 (QStringList{QString::number(bread), QString::number(cake)}));
        // The title was "New Meal" before the save; the editor now holds a stored meal.
        QCOMPARE(edit->windowTitle(), QStringLiteral("Meal"));
    }

    // Makes a gap in the rows and checks that the status bar counts names rather than stopping at
    // the first empty row.
    void the_count_holds_every_named_row_after_a_gap() {
        auto* edit = editor(ScreenName::frm_meal_edit);
        edit->openEditor(QString());
        edit->dropRecipe("Cake");
        edit->dropRecipe("Bread");
        auto* grid = child<QTableWidget>(edit, "SGrid");
        // Clicks the middle of the first cell with the mouse, so that the grid selects the row as
        // it does for a user. The commands are then triggered as actions, which do nothing while
        // disabled.
        auto click = [grid](int row) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(row, 0)).center());
        };
        // Moving the empty row 2 up gives Cake, empty, Bread. Removing row 0 then leaves empty,
        // Bread: a count that ended at the first gap would say 0, while the right one is 1.
        click(2); // the empty row below them
        child<QAction>(edit, "menuMoveUp")->trigger();
        click(0);
        Dialogs::Testing::answerConfirm(true);
        child<QAction>(edit, "menuRemove")->trigger();
        QCOMPARE(edit->members().rowAt(1).name, QStringLiteral("Bread"));
        QCOMPARE(count(edit), QStringLiteral(" 1 recipe"));
    }

    // A meal another station saved since it was opened: Save as Copy keeps
    // both, the user's under the first free number; Reload shows theirs.
    void a_meal_saved_elsewhere_keeps_the_users_work_data() {
        // The columns are the button chosen, the name the editor shows afterwards, the meals then
        // stored, and the members stored under Lunch. The last is Bread in both rows, because
        // neither answer may overwrite what the other station saved.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("lunch");
        QTest::newRow("save as copy") << "Save as Copy" << "Lunch (2)"
                                      << QStringList{"Lunch", "Lunch (2)"}
                                      << QStringList{QString::number(bread)};
        QTest::newRow("reload") << "Reload" << "Lunch" << QStringList{"Lunch"}
                                << QStringList{QString::number(bread)};
    }
    void a_meal_saved_elsewhere_keeps_the_users_work() {
        QFETCH(QString, answer);
        QFETCH(QString, shownName);
        QFETCH(QStringList, names);
        QFETCH(QStringList, lunch);
        saveMeal("Lunch", {"Cake"});
        auto* edit = editor(ScreenName::frm_meal_edit);
        // Opened before the other station writes; this is what makes the later save meet a meal
        // that has changed in the meantime.
        edit->openEditor(MDB->Get_Meal_ID("Lunch"));
        {
            // A second TMDB on the same databases plays the other station. It replaces Lunch's
            // Cake with Bread and is closed at the end of this block, before the user saves.
            const std::unique_ptr<TMDB> station = db->openStation();
            QVERIFY(station);
            TMDB& other = *station;
            const qint64 id = other.Get_Meal_ID("Lunch").toLongLong();
            QVERIFY(Collections::save(other, mealKind(), false, id, "Lunch", "Lunch", QString(),
                                      {{"Bread", QString::number(bread)}}) > 0);
        }
        // The user's version is now Cake, Bread, while the stored one is Bread alone, so the
        // checks below can tell which of the two was kept.
        edit->dropRecipe("Bread");
        Dialogs::Testing::answerChoice(answer);
        // With Reload the save has to return false, since nothing of the user's was written. For
        // Save as Copy the condition holds whatever is returned, and the stored names and members
        // decide.
        QVERIFY(!edit->Menu_SaveClick() || answer != "Reload");
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Lunch was changed at another station since you opened it."});
        QCOMPARE(edit->Edit_Name->text(), shownName);
        QCOMPARE(Collections::names(*MDB, mealKind()), names);
        QCOMPARE(storedMembers("T_Meal", "MEAL", "Lunch"), lunch);
        // The copy must hold the user's two recipes in their order. After Reload the editor must
        // show the one stored row and an empty one below it, so the dropped Bread is not added to
        // the other station's.
        if (answer == "Save as Copy")
            QCOMPARE(storedMembers("T_Meal", "MEAL", "Lunch (2)"),
                     QStringList({QString::number(cake), QString::number(bread)}));
        else
            QCOMPARE(QStringList({edit->members().rowAt(0).name, edit->members().rowAt(1).name}),
                     QStringList({"Bread", ""}));
        // Holds for both answers: what the editor shows is now what is stored under its name.
        QVERIFY(!edit->altered());
    }

    // Deleted at another station while open: the notice shows, the user's
    // dropped recipe stays, and a click says the meal is gone.
    void a_meal_deleted_elsewhere_is_noticed_in_its_editor() {
        saveMeal("Lunch", {"Cake"});
        auto* edit = editor(ScreenName::frm_meal_edit);
        edit->openEditor(MDB->Get_Meal_ID("Lunch"));
        // Following has to be switched on before the other station deletes, or the editor would
        // have no news to show.
        MDB->followOtherStations();
        edit->dropRecipe("Bread");
        const std::unique_ptr<TMDB> station = db->openStation();
        QVERIFY(station);
        QVERIFY(Collections::remove(*station, mealKind(), "Lunch"));
        auto* notice = child<QToolButton>(edit, "ElsewhereNotice");
        // The notice comes through the event loop some time after the delete, so the test keeps
        // events running and waits up to a second.
        QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 1000);
        QCOMPARE(notice->text(), QStringLiteral("Changed at another station: reload?"));
        QCOMPARE(QStringList({edit->members().rowAt(0).name, edit->members().rowAt(1).name}),
                 QStringList({"Cake", "Bread"}));
        // One answer covers both dialogs: the first is a question, the second only a message.
        Dialogs::Testing::answerConfirm(true);
        QTest::mouseClick(notice, Qt::LeftButton);
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 (QStringList{"Drop your changes and show the meal as stored?",
                              "This meal no longer exists."}));
        // Although the user agreed to drop the changes, the rows stay, because there is no stored
        // meal left to show in their place.
        QCOMPARE(edit->members().rowAt(1).name, QStringLiteral("Bread"));
    }

    // Tells keys that only move or modify from those that edit. The altered flag decides whether
    // closing asks, so a false mark would bring a needless question.
    void only_keys_that_type_mark_a_meal_altered() {
        saveMeal("Lunch", {"Cake"});
        auto* edit = editor(ScreenName::frm_meal_edit);
        edit->openEditor(MDB->Get_Meal_ID("Lunch"));
        edit->Edit_Name->setFocus();
        for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Left, Qt::Key_Home, Qt::Key_End, Qt::Key_Tab})
            QTest::keyClick(edit->Edit_Name, key);
        QVERIFY(!edit->altered());
        edit->close(); // no question
        QVERIFY(!edit->isVisible());

        edit->openEditor(MDB->Get_Meal_ID("Lunch"));
        // With the cursor at the start, Backspace has nothing to delete and the text stays
        // "Lunch".
        edit->Edit_Name->setCursorPosition(0);
        QTest::keyClick(edit->Edit_Name, Qt::Key_Backspace); // types nothing, still counts
        QVERIFY(edit->altered());
        // Cleared so that the next check depends on the typed letter alone. The cursor is still at
        // the start, hence "xLunch".
        edit->setAltered(false);
        QTest::keyClick(edit->Edit_Name, 'x');
        QVERIFY(edit->altered());
        QCOMPARE(edit->Edit_Name->text(), QStringLiteral("xLunch"));
    }

    // A blank name and a taken one are refused, for meals and groups alike, and letter case does
    // not make a name different. The two kinds word the refusal differently, and the group's
    // message repeats the name as typed.
    void names_must_be_given_and_unique() {
        saveMeal("Lunch", {"Cake"});
        auto* edit = editor(ScreenName::frm_meal_edit);
        edit->openEditor(QString());
        QVERIFY(!edit->Menu_SaveClick());
        edit->Edit_Name->setText("LUNCH");
        QVERIFY(!edit->Menu_SaveClick());
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 (QStringList{"Meal name can not be blank", "Duplicate meal name not allowed"}));

        // Empties the record of shown texts, so that the second comparison sees the group's
        // messages only.
        Dialogs::Testing::reset();
        saveMeal("Starters", {"Bread"}, ScreenName::frm_group_edit);
        auto* group = editor(ScreenName::frm_group_edit);
        for (const QString& name : {QStringLiteral("Starters"), QStringLiteral("starters")}) {
            // The refused name of the round before leaves the editor altered; without this,
            // opening a new group would ask first.
            group->setAltered(false);
            group->openEditor(QString());
            group->Edit_Name->setText(name);
            QVERIFY(!group->Menu_SaveClick());
        }
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 (QStringList{"Starters name already exists", "starters name already exists"}));
        // A case-only rename of a stored group saves.
        group->setAltered(false);
        // The group must not count as a duplicate of itself, although "STARTERS" equals its stored
        // name apart from case.
        group->openEditor(MDB->Get_Group_ID("Starters"));
        group->Edit_Name->setText("STARTERS");
        QVERIFY(group->Menu_SaveClick());
    }

    // The question is whether to continue without saving, so No means save and then continue:
    // Lunch gets its second recipe and the editor still goes on to Dinner.
    void no_to_the_open_question_saves_first() {
        saveMeal("Lunch", {"Cake"});
        saveMeal("Dinner", {"Bread"});
        auto* edit = editor(ScreenName::frm_meal_edit);
        edit->openEditor(MDB->Get_Meal_ID("Lunch"));
        edit->dropRecipe("Bread");
        Dialogs::Testing::answerConfirm(false);
        edit->openEditor(MDB->Get_Meal_ID("Dinner"));
        QCOMPARE(edit->Edit_Name->text(), QStringLiteral("Dinner"));
        QCOMPARE(storedMembers("T_Meal", "MEAL", "Lunch").size(), 2);
        QCOMPARE(
            Dialogs::Testing::shownTexts(),
            QStringList{"Current meal has been altered, do you want to continue without saving?"});
    }

    // The save must be one transaction. Three writes have gone through when the fourth fails, and
    // all of them have to be undone for the old members to be found again.
    void a_failed_save_leaves_the_stored_members() {
        saveMeal("Lunch", {"Cake", "Bread"});
        auto* edit = editor(ScreenName::frm_meal_edit);
        edit->openEditor(MDB->Get_Meal_ID("Lunch"));
        edit->dropRecipe("Cake");
        // Armed only after the meal was stored and reopened, so that the count starts with this
        // save.
        testHooks().failNthWrite(4); // the second member's insert
        QVERIFY(!edit->Menu_SaveClick());
        QCOMPARE(storedMembers("T_Meal", "MEAL", "Lunch"),
                 (QStringList{QString::number(cake), QString::number(bread)}));
        // The user's edit is still unsaved, so the editor has to keep treating it as such.
        QVERIFY(edit->altered());
    }

    // Supper is last in the list, so with no next entry the selection goes to the first,
    // Breakfast. Deleting Breakfast then selects the entry that follows it, Lunch.
    void delete_selects_the_next_or_the_first_and_hides_the_editor() {
        saveMeal("Breakfast", {"Cake"});
        saveMeal("Lunch", {"Cake"});
        saveMeal("Supper", {"Bread"});
        auto* meals = list(ScreenName::frm_meal_list);
        QCOMPARE(meals->entries(), (QStringList{"Breakfast", "Lunch", "Supper"}));
        auto* edit = editor(ScreenName::frm_meal_edit);
        edit->openEditor(MDB->Get_Meal_ID("Supper"));
        edit->dropRecipe("Cake"); // altered, yet no question
        meals->select("Supper");
        // A single answer is queued, for the delete itself. A question from the altered editor
        // would need another.
        Dialogs::Testing::answerConfirm(true);
        meals->Menu_DeleteClick();
        QVERIFY(!edit->isVisible());
        QCOMPARE(meals->selected(), QStringLiteral("Breakfast"));
        QCOMPARE(count(meals), QStringLiteral(" 2 items"));
        QVERIFY(!MDB->Meal_Exists("Supper"));
        // Breakfast and Lunch have one member each, so a 2 here shows that Supper's member row
        // went with it.
        QCOMPARE(MDB->ADO_MAIN.scalar("SELECT count(*) FROM T_Meal_Child").toInt(), 2);
        Dialogs::Testing::answerConfirm(true);
        meals->Menu_DeleteClick();
        QCOMPARE(meals->selected(), QStringLiteral("Lunch"));
    }

    // In the grid, row 0 holds the titles, rows 1 and 2 the recipes and row 3 the total. The
    // second half checks that the overview and the analysis are separate windows, each staying on
    // its own meal.
    void the_meal_analysis_adds_its_recipes_and_the_overview_stays_apart() {
        saveMeal("Lunch", {"Cake", "Bread"});
        saveMeal("Empty", {});
        auto* meals = list(ScreenName::frm_meal_list);
        meals->select("Lunch");
        meals->menuDetailClick();
        auto* analysis =
            testRun().screens().existing<Tfrm_meal_analysis>(ScreenName::frm_meal_analysis);
        auto* grid = child<QTableWidget>(analysis, "SGrid");
        const Analysis_Type cakeTotals = Recipe_Serving_Totals(*MDB, cake, 2);
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("Cake"));
        // A recipe's row must show the same text as the recipe's own serving totals, not a figure
        // worked out another way.
        QCOMPARE(grid->item(1, 1)->text(), cakeTotals.Cost);
        QCOMPARE(grid->item(3, 0)->text(), AnalysisEngine::kTotalLabel);
        // Cake 2 cups at 0.25 over 4 servings, cut to 0.12; Bread 0.25.
        QCOMPARE(grid->item(3, 1)->text(), QStringLiteral("    0.37"));

        meals->select("Empty");
        meals->menuOverviewClick();
        auto* overview =
            testRun().screens().existing<Tfrm_meal_overview>(ScreenName::frm_meal_overview);
        QCOMPARE(overview->windowTitle(), QStringLiteral("Empty"));
        QCOMPARE(analysis->windowTitle(), QStringLiteral("Lunch")); // untouched
        meals->menuDetailClick();
        // A meal without recipes leaves only the titles and the total, which moves up to row 1 and
        // shows zero. The grid found earlier is still valid because the same window is filled
        // again.
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("    0.00"));
        QCOMPARE(count(analysis), QStringLiteral(" 0 items"));
    }

    // norvane-db report gives the meal's and the group's windows' figures.
    void the_command_line_report_shows_the_collection_windows_figures() {
        // init sets the nutrient selection only in memory. The tool takes its settings from the
        // database, so the selection has to be stored for both to show the same columns.
        QVERIFY(
            MDB->writeCustRow({{"CUST_N_FILTER", nutrientSelectionText(MDB->Nutrient_Selection)}}));
        saveMeal("Lunch", {"Cake", "Bread"});
        saveMeal("Sides", {"Bread", "Cake", "Cake"}, ScreenName::frm_group_edit);
        for (const auto& [kind, listName, analysisName] :
             QList<std::tuple<QString, QString, QString>>{
                 {"meal", ScreenName::frm_meal_list, ScreenName::frm_meal_analysis},
                 {"group", ScreenName::frm_group_list, ScreenName::frm_group_analysis}}) {
            auto* collections = list(listName);
            collections->select(kind == "meal" ? "Lunch" : "Sides");
            collections->menuDetailClick();
            auto* grid = child<QTableWidget>(testRun().screens().existing(analysisName), "SGrid");
            // The names are given in another case than stored, "LUNCH" for Lunch and "sides" for
            // Sides, so the lookup has to disregard case as well.
            const auto [code, text] = runTool(
                {"report", kind, kind == "meal" ? "LUNCH" : "sides", "--format", "csv"}, *db);
            QCOMPARE(code, 0);
            QCOMPARE(text, CsvText::fromGrid(shownCells(grid)));
        }
    }

    // Both recipes make one serving, so their costs per serving are 0.10 and 0.20. The rows are
    // titles, Tea, Tea, Toast and then the average in row 4.
    void the_group_analysis_averages() {
        const qint64 tea = addTestRecipe("Tea", {{"1", "tbsp", "Butter"}}, "1");     // 0.10
        const qint64 toast = addTestRecipe("Toast", {{"2", "tbsp", "Butter"}}, "1"); // 0.20
        Q_UNUSED(tea);
        Q_UNUSED(toast);
        // Tea is there twice and has to count twice: 0.40 / 3 gives 0.13, whereas counting it once
        // would give 0.30 / 2 = 0.15.
        saveMeal("Sides", {"Tea", "Tea", "Toast"}, ScreenName::frm_group_edit);
        auto* groups = list(ScreenName::frm_group_list);
        groups->select("Sides");
        groups->menuDetailClick();
        auto* grid = child<QTableWidget>(
            testRun().screens().existing<Tfrm_group_analysis>(ScreenName::frm_group_analysis),
            "SGrid");
        QCOMPARE(grid->item(4, 0)->text(), AnalysisEngine::kAverageLabel);
        QCOMPARE(grid->item(4, 1)->text(), QStringLiteral("    0.13")); // 0.40 / 3, cut
    }
};

// Supplies main with a QApplication. The class with Q_OBJECT stands in a .cpp file, so the moc
// output has to be included after it.
QTEST_MAIN(TestMeals)
#include "tst_meals.moc"
#include "ui/screen_names.h"
