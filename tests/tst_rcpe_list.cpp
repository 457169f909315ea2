// The recipe list: its order and count, the refresh that keeps the
// position, the delete rules and the editor that goes with its recipe.
#include "app/frm_main.h"
#include "app/screen_table.h"
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "postgres_server.h"
#include "recipe_fixture.h"
#include "recipes/frm_rcpe_edit.h"
#include "recipes/frm_rcpe_list.h"
#include "recipes/recipe_store.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>

// Checks the recipe list window against a real database: its order, selection and status text
// after saves, deletes and changes made by a second station. init() builds a fresh kitchen of four
// recipes before each test and fetches the list from the screen registry, so a test starts with
// list and MDB ready. Tests act by menu, keys, mouse or direct calls, then compare the window with
// literal names or with Recipes::names. Answers to confirmations are queued before the step that
// asks. Tests on a server first replace the kitchen through openOnServer().
class TestRcpeList : public QObject {
    Q_OBJECT

    std::unique_ptr<PostgresServer> server; // outlives its kitchen
    // Declared after server because members are destroyed in reverse order: the databases go
    // before the server they may live on, even if cleanup() did not reach them.
    std::unique_ptr<TestDatabases> db;
    // Fetched anew by each fillAndRegister(). openOnServer() calls that too, so a test on the
    // server must read this pointer only afterwards.
    Tfrm_rcpe_list* list = nullptr;

    QString status() { return child<QStatusBar>(list, "StatusBar")->currentMessage(); }
    void addChild(const char* table, const QString& parent, const QString& recipe) {
        const QString kind = QString(table);
        // kind goes into the SQL text because table and column names cannot be bound: "Meal" gives
        // T_Meal with MEAL_NAME and MEAL_NAME_KEY. The key is the name in lower case.
        MDB->ADO_MAIN
            .query(QStringLiteral("INSERT INTO T_%1 (%2_NAME, %2_NAME_KEY) VALUES (?, ?)")
                       .arg(kind, kind.toUpper()))
            .bind(1, parent)
            .bind(2, parent.toLower())
            .exec();
        // Must follow the parent's insert directly: lastInsertRowId() ties the child row to it,
        // and another insert in between would link the recipe to the wrong parent. With no column
        // list, the values rely on the table's order, parent id first.
        MDB->ADO_MAIN.query(QStringLiteral("INSERT INTO T_%1_Child VALUES (?, ?)").arg(kind))
            .bind(1, MDB->ADO_MAIN.lastInsertRowId())
            .bind(2, MDB->Get_Rcpe_ID(recipe))
            .exec();
    }

    // Select all and type over it, as a user replaces a field's text.
    static void retype(QLineEdit* field, const QString& text) {
        // Without the selection the keys would join the old text, so "12" could become "126". An
        // empty text sends no keys and would leave the old text standing.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }

    // The pantry, four recipes and the list's screens, on MDB.
    void fillAndRegister() {
        addTestPantry();
        // Given out of order and in mixed case, so that a list in insertion order or in plain
        // character order would fail the tests.
        for (const char* name : {"soup", "Bread", "apple pie", "Cake"})
            addTestRecipe(name, {{"1", "cup", "Flour"}});
        // The factory reads MDB when it runs, not when it is added, so a screen works on the data
        // module that is open when the screen is made.
        testRun().screens().add(ScreenName::frm_rcpe_edit, [](QWidget* owner) {
            return new Tfrm_rcpe_edit(testRun(), *MDB, owner);
        });
        testRun().screens().add(ScreenName::frm_rcpe_list, [](QWidget* owner) {
            return new Tfrm_rcpe_list(testRun(), *MDB, owner);
        });
        list = testRun().screens().screen<Tfrm_rcpe_list>(ScreenName::frm_rcpe_list);
    }

    // The same kitchen made anew on a throwaway server.
    void openOnServer() {
        // The screens were built with a reference to MDB's data module, so they are reset before
        // the databases under them are dropped. Only then does the server's kitchen take the place
        // of the one init() made.
        resetGuiState();
        db.reset();
        server = std::make_unique<PostgresServer>();
        QVERIFY2(server->error().isEmpty(), qPrintable(server->error()));
        db = std::make_unique<TestDatabases>(*server);
        QVERIFY(db->open());
        fillAndRegister();
    }

    // The list on screen with "Cake" selected, following the other
    // station this answers.
    std::unique_ptr<TMDB> showFollowingList() {
        // Cake is selected before the following starts, and it is not the entry selected at first,
        // so a later check for Cake shows that the selection was kept and not set afresh. The
        // caller owns the returned station and checks it for null.
        list->show();
        list->select("Cake");
        MDB->followOtherStations();
        return db->openStation();
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void init() {
        db = openFreshGuiDatabases();
        fillAndRegister();
    }
    void cleanup() {
        // An answer left over means that a question the test expected was not asked.
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        // Screens first, then the databases, then the server. In a test on files server is null
        // and its reset does nothing.
        resetGuiState();
        db.reset();
        server.reset();
    }

    void names_in_order_and_the_count() {
        // Letter case does not count in the order: by character code, Bread and Cake would come
        // before apple pie.
        QCOMPARE(list->entries(), (QStringList{"apple pie", "Bread", "Cake", "soup"}));
        QCOMPARE(list->selected(), QStringLiteral("apple pie"));
        QCOMPARE(status(), QStringLiteral(" 4 items"));
    }

    void a_saved_recipe_joins_the_list_and_the_position_is_kept() {
        list->select("Cake");
        auto* editor = testRun().screens().screen<Tfrm_rcpe_edit>(ScreenName::frm_rcpe_edit);
        editor->Open_Recipe_Editor(RecipeEditorMode::New);
        child<QLineEdit>(editor, "Edit_Name")->setText("Bagels");
        child<QLineEdit>(editor, "Edit_Serv")->setText("12");
        editor->Menu_Recipe_SaveClick();
        // Cake was row 2. Bagels comes in at row 1 and pushes Bread to row 2 and Cake to row 3, so
        // keeping the row number puts the selection on Bread. A change from another station keeps
        // the selected recipe instead.
        QCOMPARE(list->entries().indexOf("Bagels"), 1);
        QCOMPARE(status(), QStringLiteral(" 5 items"));
        QCOMPARE(list->ListBox->currentRow(), 2); // the position, now Bread
        QCOMPARE(list->selected(), QStringLiteral("Bread"));
    }

    // A save moves the one entry; the list is not read again.
    void a_renamed_or_cloned_recipe_moves_its_one_entry() {
        auto* editor = testRun().screens().screen<Tfrm_rcpe_edit>(ScreenName::frm_rcpe_edit);
        editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "soup");
        child<QLineEdit>(editor, "Edit_Name")->setText("Apple soup");
        editor->Menu_Recipe_SaveClick();
        QCOMPARE(list->entries(), (QStringList{"apple pie", "Apple soup", "Bread", "Cake"}));
        editor->Open_Recipe_Editor(RecipeEditorMode::Clone, "Cake");
        // No name is typed for the clone: "Cake (Clone)" is the name the editor itself gives it.
        editor->Menu_Recipe_SaveClick();
        QCOMPARE(list->entries(),
                 (QStringList{"apple pie", "Apple soup", "Bread", "Cake", "Cake (Clone)"}));
        QCOMPARE(status(), QStringLiteral(" 5 items"));
        // Saved unchanged in name: the entry stays as it is.
        editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Bread");
        child<QLineEdit>(editor, "Edit_Serv")->setText("6");
        editor->Menu_Recipe_SaveClick();
        // Compared with a fresh read of the names, since entries moved one at a time could drift
        // away from what is stored.
        QCOMPARE(list->entries(), Recipes::names(*MDB));
    }

    // A stored name keeps its blanks while the editor compares trimmed
    // names: each save, by keys and the menu, leaves exactly the stored names.
    void every_save_leaves_the_stored_names_data() {
        // Each row adds one recipe to the four of fillAndRegister(), so each must end with five
        // entries however often it saves.
        QTest::addColumn<QString>("stored");    // empty: a new recipe
        QTest::addColumn<QStringList>("typed"); // saved in turn, one session
        QTest::addColumn<QStringList>("entries");
        // Both names are equal once trimmed. A list that took them for the same would keep "  Pie"
        // at the top, where its blanks sort it.
        QTest::newRow("blanks trimmed away")
            << "  Pie" << QStringList{"Pie"}
            << QStringList{"apple pie", "Bread", "Cake", "Pie", "soup"};
        QTest::newRow("renamed") << "  Pie" << QStringList{"Tart"}
                                 << QStringList{"apple pie", "Bread", "Cake", "soup", "Tart"};
        QTest::newRow("retyped as it was")
            << "  Pie" << QStringList{"  Pie"}
            << QStringList{"  Pie", "apple pie", "Bread", "Cake", "soup"};
        QTest::newRow("blanks added")
            << "Pie" << QStringList{"  Pie  "}
            << QStringList{"  Pie  ", "apple pie", "Bread", "Cake", "soup"};
        QTest::newRow("letter case only")
            << " pie" << QStringList{" Pie"}
            << QStringList{" Pie", "apple pie", "Bread", "Cake", "soup"};
        // The second save has to replace "Pie  ", the name the first one stored, and not "Pie ",
        // under which the editor was opened.
        QTest::newRow("trailing blank, twice")
            << "Pie " << QStringList{"Pie  ", "Pies"}
            << QStringList{"apple pie", "Bread", "Cake", "Pies", "soup"};
        // Only the first save creates a recipe; the next two must change that same one. If each
        // added its own, the list would end with seven entries.
        QTest::newRow("new, saved three times")
            << "" << QStringList{"  Scones ", "Scones", " Scones"}
            << QStringList{" Scones", "apple pie", "Bread", "Cake", "soup"};
    }
    void every_save_leaves_the_stored_names() {
        QFETCH(QString, stored);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, entries);
        if (!stored.isEmpty())
            addTestRecipe(stored, {{"2", "cup", "Flour"}});
        // addTestRecipe() writes to the database without the editor, so the list has to read the
        // names again before the row can be clicked.
        list->Refresh_Recipe_List();
        list->show();
        // The clicks below need the window on screen and its rows laid out, or the item's
        // rectangle may not be where the mouse goes.
        QVERIFY(QTest::qWaitForWindowExposed(list));
        if (stored.isEmpty()) {
            child<QAction>(list, "Menu_New")->trigger();
        } else {
            // The exact match keeps the blanks that tell "  Pie" from "Pie". value(0) gives null
            // when nothing is found, which the next line catches.
            QListWidgetItem* item = list->ListBox->findItems(stored, Qt::MatchExactly).value(0);
            QVERIFY(item);
            const QPoint at = list->ListBox->visualItemRect(item).center();
            QTest::mouseClick(list->ListBox->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->ListBox->viewport(), Qt::LeftButton, {}, at);
        }
        auto* editor = testRun().screens().existing<Tfrm_rcpe_edit>(ScreenName::frm_rcpe_edit);
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(child<QLineEdit>(editor, "Edit_Name")->text(), stored);
        for (const QString& name : typed) {
            retype(child<QLineEdit>(editor, "Edit_Name"), name);
            retype(child<QLineEdit>(editor, "Edit_Serv"), "6");
            child<QAction>(editor, "Menu_Recipe_Save")->trigger();
            // No message may appear, for instance a refusal of the recipe's own name as a
            // duplicate of itself.
            QCOMPARE(Dialogs::Testing::shownTexts(), QStringList());
            // Checked after each save, so that a wrong step in between is caught even if a later
            // save would cover it up.
            QCOMPARE(list->entries(), Recipes::names(*MDB));
        }
        QCOMPARE(list->entries(), entries);
        QCOMPARE(status(), QStringLiteral(" 5 items"));
    }

    // A cook's session in the whole program: several recipes written and
    // saved in one editor session, then each one's detail and overview
    // opened from the list, the detail's view switched on the way.
    void analyses_of_recipes_saved_in_one_editor_session() {
        Tfrm_main window(testRun(), *MDB);
        // window lives on the stack, so the registry must let go of it before this function ends;
        // the last line does that.
        testRun().screens().setOwner(&window);
        registerScreens(testRun(), *MDB);
        window.show();
        child<QAction>(&window, "Menu_PickList_Recipe")->trigger();
        auto* recipes = testRun().screens().screen<Tfrm_rcpe_list>(ScreenName::frm_rcpe_list);
        QVERIFY(recipes->isVisible());
        // A detail and an overview on screen follow every save that comes.
        recipes->select("Cake");
        child<QAction>(recipes, "menuDetail")->trigger();
        child<QAction>(recipes, "menuOverview")->trigger();
        child<QAction>(recipes, "Menu_New")->trigger();
        auto* editor = testRun().screens().existing<Tfrm_rcpe_edit>(ScreenName::frm_rcpe_edit);
        QVERIFY(editor && editor->isVisible());
        // Each line holds amount, measure and ingredient, the order in which the loop types them.
        const QList<QPair<QString, QList<QStringList>>> written{
            {"Pancakes", {{"2", "cup", "Flour"}, {"2", "each", "Eggs"}, {"1", "tbsp", "Butter"}}},
            {"Waffles", {{"1 1/2", "cup", "Flour"}, {"3", "tbsp", "Butter"}}},
            {"Crepes", {{"1", "cup", "Flour"}, {"3", "each", "Eggs"}}},
            {"Scones", {{"3", "cup", "Flour"}}}};
        for (const auto& [name, lines] : written) {
            // Plain keys are enough for the name, because a new recipe starts with that field
            // empty; the other edit fields are retyped whole.
            QTest::keyClicks(child<QLineEdit>(editor, "Edit_Name"), name);
            retype(child<QLineEdit>(editor, "Edit_Serv"), "4");
            for (const QStringList& line : lines) {
                retype(child<QLineEdit>(editor, "Edit_Amnt"), line.at(0));
                QTest::keyClicks(child<QComboBox>(editor, "CB_Meas")->lineEdit(), line.at(1));
                QTest::keyClicks(child<QComboBox>(editor, "CB_Indg")->lineEdit(), line.at(2));
                QTest::keyClick(child<QComboBox>(editor, "CB_Indg"), Qt::Key_Return);
            }
            child<QAction>(editor, "Menu_Recipe_Save")->trigger();
            QCOMPARE(Dialogs::Testing::shownTexts(), QStringList());
            QCOMPARE(editor->windowTitle(), QStringLiteral("Recipe"));
            child<QAction>(editor, "menuRecipeNew")->trigger();
        }
        QCOMPARE(recipes->entries(), (QStringList{"apple pie", "Bread", "Cake", "Crepes",
                                                  "Pancakes", "Scones", "soup", "Waffles"}));
        // Pancakes comes round a second time, so both windows must also return to a recipe they
        // have already shown.
        for (const QString& name :
             QStringList{"Pancakes", "Waffles", "Crepes", "Scones", "Pancakes"}) {
            QListWidgetItem* item = recipes->ListBox->findItems(name, Qt::MatchExactly).value(0);
            QVERIFY(item);
            QTest::mouseClick(recipes->ListBox->viewport(), Qt::LeftButton, {},
                              recipes->ListBox->visualItemRect(item).center());
            child<QAction>(recipes, "menuOverview")->trigger();
            QWidget* overview = testRun().screens().existing(ScreenName::frm_rcpe_overview);
            QVERIFY(overview && overview->isVisible());
            QCOMPARE(overview->windowTitle(), name);
            // trigger() flips a checkable action, so it is used only while the charts are off; in
            // later rounds it would switch them off again.
            auto* charts = child<QAction>(overview, "menuViewCharts");
            if (!charts->isChecked())
                charts->trigger(); // the charts beside the figures from here on
            child<QAction>(recipes, "menuDetail")->trigger();
            QWidget* detail = testRun().screens().existing(ScreenName::frm_rcpe_analysis);
            QVERIFY(detail && detail->isVisible());
            QCOMPARE(detail->windowTitle(), name);
            child<QAction>(detail, "menu_view_all_nutr")->trigger();
            child<QAction>(detail, "menu_view_my_nutr")->trigger();
            QCOMPARE(detail->windowTitle(), name);
        }
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList());
        QVERIFY(window.isVisible());
        // The loop left the charts switched on, so this one trigger turns them off.
        child<QAction>(testRun().screens().existing(ScreenName::frm_rcpe_overview),
                       "menuViewCharts")
            ->trigger();
        testRun().screens().setOwner(nullptr);
    }

    void delete_names_the_group_before_the_meal() {
        // The meal is stored first and the group second, so naming the group first cannot come
        // from the order of the inserts.
        addChild("Meal", "Lunch", "soup");
        addChild("Group", "Starters", "soup");
        list->select("soup");
        list->Menu_DeleteClick();
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Can not delete: soup\r\n\r\nUsed in Group: Starters"});
        // Removing the child rows is enough to release the recipe; the group itself stays, and the
        // meal becomes the next reason to refuse.
        MDB->ADO_MAIN.exec("DELETE FROM T_Group_Child");
        list->Menu_DeleteClick();
        QCOMPARE(Dialogs::Testing::shownTexts().last(),
                 QStringLiteral("Can not delete: soup\r\n\r\nUsed in Meal: Lunch"));
        QCOMPARE(list->entries().size(), 4);
    }

    void delete_selects_the_next_or_the_new_last() {
        list->select("soup");
        // A refused confirmation must leave all four recipes in place.
        Dialogs::Testing::answerConfirm(false);
        list->Menu_DeleteClick();
        QCOMPARE(list->entries().size(), 4);
        Dialogs::Testing::answerConfirm(true);
        list->Menu_DeleteClick();
        // soup was the last row, so no next entry exists and the selection falls back to Cake, the
        // new last.
        QCOMPARE(list->selected(), QStringLiteral("Cake"));
        QVERIFY(!MDB->Rcpe_Exists("soup"));
        // Each of the four recipes has one line; three are left, so soup's line went with it.
        QCOMPARE(MDB->ADO_MAIN.scalar("SELECT count(*) FROM T_Indg").toInt(), 3);
        list->select("apple pie");
        Dialogs::Testing::answerConfirm(true);
        list->Menu_DeleteClick();
        // apple pie was row 0, and Bread, the entry after it, takes the selection.
        QCOMPARE(list->selected(), QStringLiteral("Bread"));
        Dialogs::Testing::answerConfirm(true);
        list->Menu_DeleteClick();
        QCOMPARE(status(), QStringLiteral(" 1 item"));
        // No answer is queued here: the refusal for the last recipe has to come without a
        // question.
        list->Menu_DeleteClick();
        QCOMPARE(Dialogs::Testing::shownTexts().last(),
                 QStringLiteral("Can not delete last recipe"));
    }

    void deleting_the_open_recipe_hides_the_editor_without_asking() {
        list->select("Bread");
        list->Menu_EditClick();
        auto* editor = testRun().screens().existing<Tfrm_rcpe_edit>(ScreenName::frm_rcpe_edit);
        QVERIFY(editor && editor->isVisible());
        child<QLineEdit>(editor, "Edit_Serv")->setText("9"); // altered
        // One answer is queued, for the delete alone. The altered editor must not ask about its
        // changes, so the texts shown at the end hold just the delete question.
        Dialogs::Testing::answerConfirm(true);
        list->Menu_DeleteClick();
        QVERIFY(!editor->isVisible());
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{"Delete: Bread"});
    }

    // Another station (a second data module, as another program on the
    // folder or another computer on the server) saves and deletes; the open
    // list shows it through the event loop, keeping the user's selection.
    void what_another_station_saves_shows_in_the_open_list_data() {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("files") << false;
        QTest::newRow("server") << true;
    }
    void what_another_station_saves_shows_in_the_open_list() {
        QFETCH(bool, onServer);
        // init() has already built the kitchen on files; the server row replaces it before
        // anything is shown.
        if (onServer)
            openOnServer();
        const std::unique_ptr<TMDB> station = showFollowingList();
        QVERIFY(station);
        TMDB& other = *station;
        RecipeRecord bagels;
        bagels.name = "Bagels";
        bagels.servings = "12";
        // The 0 is the id passed for a new recipe; save() returns the stored id, above 0 when it
        // succeeds.
        QVERIFY(Recipes::save(other, true, 0, bagels) > 0);
        // The change arrives through the event loop, which this macro keeps running until the list
        // matches or a second has passed. A plain comparison would still see the old list.
        QTRY_COMPARE_WITH_TIMEOUT(list->entries(),
                                  (QStringList{"apple pie", "Bagels", "Bread", "Cake", "soup"}),
                                  1000);
        // Cake moved from row 2 to row 3 and is still selected: here the recipe is followed, not
        // the row.
        QCOMPARE(list->selected(), QStringLiteral("Cake"));
        QCOMPARE(status(), QStringLiteral(" 5 items"));
        QVERIFY(Recipes::remove(other, "apple pie"));
        QTRY_COMPARE_WITH_TIMEOUT(list->entries(), (QStringList{"Bagels", "Bread", "Cake", "soup"}),
                                  1000);
        QCOMPARE(list->selected(), QStringLiteral("Cake"));
        QCOMPARE(status(), QStringLiteral(" 4 items"));
    }

    // The server restarts while both stations are open: each one's next
    // save goes through on a new connection, and the open list listens
    // again and follows the other station.
    void after_a_server_restart_saves_go_through_and_the_list_follows() {
        openOnServer();
        const std::unique_ptr<TMDB> station = showFollowingList();
        QVERIFY(station);
        // Stopped and started on the same object, so both stations keep their open data modules
        // while the connections beneath them break.
        QVERIFY(server->stop());
        QVERIFY2(server->start(), qPrintable(server->error()));
        RecipeRecord mine;
        mine.name = "Muffins";
        mine.servings = "6";
        // Each station saves once with no reopening in between, so each save has to get over its
        // own broken connection.
        QVERIFY(Recipes::save(*MDB, true, 0, mine) > 0);
        RecipeRecord theirs;
        theirs.name = "Bagels";
        theirs.servings = "12";
        QVERIFY(Recipes::save(*station, true, 0, theirs) > 0);
        // The four first recipes are expected too, so the kitchen must have outlasted the restart.
        QTRY_COMPARE_WITH_TIMEOUT(
            list->entries(),
            (QStringList{"apple pie", "Bagels", "Bread", "Cake", "Muffins", "soup"}), 1000);
        QCOMPARE(list->selected(), QStringLiteral("Cake"));
    }
};

// Supplies main() with the application object that widgets need, and runs the private slots in
// order, with init() and cleanup() around each test or data row. The moc include below is needed
// because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestRcpeList)
#include "tst_rcpe_list.moc"
#include "ui/screen_names.h"
