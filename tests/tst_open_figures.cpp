// Open analyses and overviews as a user meets them: the overview's own size
// with its charts only on request (a choice kept in the settings), and
// figures that follow every save of the program while the windows stay open,
// each keeping its view and current cell.
#include "app/screen_table.h"
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "meals/frm_collection_edit.h"
#include "meals/frm_meals.h"
#include "meals/recipe_collection.h"
#include "measures/frm_meas_conv.h"
#include "measures/frm_meas_list.h"
#include "nutrition/figure_table.h"
#include "nutrition/nutrient_selection.h"
#include "pantry/frm_pantry_cost.h"
#include "pantry/frm_pantry_edit.h"
#include "recipe_fixture.h"
#include "recipes/frm_rcpe_analysis.h"
#include "recipes/frm_rcpe_edit.h"
#include "recipes/frm_rcpe_list.h"
#include "recipes/frm_rcpe_overview.h"
#include "ui/charts_module.h"
#include "ui/dialogs.h"
#include "ui/nutrient_view_menu.h"
#include "ui/screen_names.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The rectangle is in the viewport's coordinates, so the click goes to the viewport and not to the
// table itself. The cell has to be in the visible part of the grid.
void clickCell(QTableView* grid, int row, int column) {
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The value column of an overview, as it shows it.
QStringList overviewValues(const OverviewWindow* overview) {
    return shownColumn(overview->SGRid, 1);
}

// The values a freshly opened overview of that record shows, in its view.
QStringList valuesOf(const Analysis_Type& record, const QList<int>& nutrients) {
    // The nutrient numbers index the record's values, and their order in the list becomes the row
    // order, so the result can be compared directly with overviewValues().
    QStringList values;
    for (int number : nutrients)
        values << record.Values[size_t(number)];
    return values;
}

// No table becomes an empty list, so a failed calculation shows up as a difference from the filled
// grid.
QList<QStringList> cellsOf(const std::optional<FigureTable>& table) {
    return table ? table->Cells() : QList<QStringList>();
}

// Separators appear as "-", which lets one comparison check the commands, their order and their
// grouping.
QStringList actionTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

// Opens real windows on a fresh test database, saves a change through the program's own editors
// and then reads the windows that stayed open. The expected cells are mostly calculated anew from
// the database with the nutrients the window shows, so a window that was not refilled differs from
// them. Hand-worked costs for Butter back this up. In the analysis grids row 0 holds the headings,
// the ingredients or recipes follow, and the total comes last.
class TestOpenFigures : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // Holds the settings file for this run; the directory is removed together with the test
    // object.
    QTemporaryDir settings;
    qint64 quiche = 0;
    qint64 lunch = 0;
    qint64 picnic = 0;

    Tfrm_rcpe_list* recipeList() {
        return showListAtFirstEntry<Tfrm_rcpe_list>(ScreenName::frm_rcpe_list);
    }
    // The overview opens from the recipe list standing at its first entry. Tests that use it keep
    // Quiche as the only recipe, so that entry is certain.
    Tfrm_rcpe_overview* openRecipeOverview() {
        recipeList()->menuOverviewClick();
        return testRun().screens().existing<Tfrm_rcpe_overview>(ScreenName::frm_rcpe_overview);
    }
    Tfrm_meal_overview* openMealOverview() {
        showListAtFirstEntry<Tfrm_meal_list>(ScreenName::frm_meal_list)->menuOverviewClick();
        return testRun().screens().existing<Tfrm_meal_overview>(ScreenName::frm_meal_overview);
    }
    template <class Window> Window* screen(const QString& name) {
        return testRun().screens().screen<Window>(name);
    }

private slots:
    void initTestCase() {
        // The charts setting of this run only: tests run side by side.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        // Comes after setPath() because Qt applies a new path only to QSettings objects created
        // later.
        enterGuiTestMode();
    }
    void init() {
        db = openFreshGuiDatabases();
        QVERIFY(db);
        // The steps from here build on each other: the recipe needs the pantry items, and the meal
        // and the group need the recipe's id. The screens are registered last, on the database
        // that is now filled.
        MDB->Nutrient_Selection = defaultNutrientSelection();
        addTestPantry(); // Flour 0.25 a cup, Butter 0.10 a tbsp, Eggs 0.20 each
        quiche = addTestRecipe(
            "Quiche", {{"2", "cup", "Flour"}, {"4", "tbsp", "Butter"}, {"3", "each", "Eggs"}});
        QVERIFY(quiche > 0);
        lunch = Collections::save(*MDB, mealKind(), true, 0, "Lunch", QString(), QString(),
                                  {{"Quiche", QString::number(quiche)}});
        picnic = Collections::save(*MDB, groupKind(), true, 0, "Picnic", QString(), QString(),
                                   {{"Quiche", QString::number(quiche)}});
        QVERIFY(lunch > 0 && picnic > 0);
        registerScreens(testRun(), *MDB);
        // The charts choice outlives a single test, so it is switched off here; otherwise the
        // sizes checked below would depend on the test that ran before.
        DishOverviewWindow::rememberCharts(false);
    }
    void cleanup() {
        // Every answer prepared for a dialog must have been used. One left over means that an
        // expected question was not asked.
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        // The windows are dealt with while the database they read is still open.
        resetGuiState();
        db.reset();
    }

    void the_overviews_open_at_their_own_size_with_the_table_alone() {
        auto* overview = openRecipeOverview();
        QVERIFY(overview && overview->isVisible());
        QCOMPARE(overview->size(), QSize(264, 432));
        QVERIFY(!overview->chartsShown());
        QCOMPARE(actionTexts(child<QMenu>(overview, "menuView")),
                 QStringList({"All Nutrients", "My Nutrient List", "-", "Charts"}));
        QVERIFY(!overview->viewChartsAction->isChecked());

        auto* mealOverview = openMealOverview();
        QVERIFY(mealOverview && mealOverview->isVisible());
        QCOMPARE(mealOverview->size(), QSize(250, 432));
        QVERIFY(!mealOverview->chartsShown());
        // Nothing was reported to the user while the windows opened. The other tests use this
        // check in the same way.
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList());
    }

    void the_charts_command_widens_the_overview_and_is_remembered() {
        auto* overview = openRecipeOverview();
        overview->viewChartsAction->trigger();
        QVERIFY(overview->viewChartsAction->isChecked());
        QVERIFY(overview->chartsShown());
        // The charts take their room beside the table: the window grows by exactly the panel's
        // width, while its height and the table's 264 pixels stay as they were.
        QCOMPARE(overview->size(), QSize(264 + ChartsModule::kPanelWidth, 432));
        QCOMPARE(overview->SGRid->width(), 264);

        // Closed and opened again, also in the next run: with the charts.
        overview->close();
        QVERIFY(DishOverviewWindow::chartsRemembered());
        // The result is not needed, because the same window object is shown again after being
        // closed and the pointer from the start of the test stays valid.
        openRecipeOverview();
        QVERIFY(overview->chartsShown());
        QVERIFY(overview->viewChartsAction->isChecked());
        QCOMPARE(overview->width(), 264 + ChartsModule::kPanelWidth);

        // The second trigger takes the choice back, and the window must return to its first size,
        // both at once and after it is opened again.
        overview->viewChartsAction->trigger();
        QVERIFY(!overview->chartsShown());
        QCOMPARE(overview->size(), QSize(264, 432));
        overview->close();
        openRecipeOverview();
        QCOMPARE(overview->size(), QSize(264, 432));
        QVERIFY(!overview->chartsShown());
        QVERIFY(!DishOverviewWindow::chartsRemembered());
    }

    // Butter goes up to 4.20 in the cost window while the recipe's, meal's
    // and group's analyses and both overviews are open.
    void a_new_price_reaches_every_open_analysis_and_overview() {
        auto* analysis = screen<Tfrm_rcpe_analysis>(ScreenName::frm_rcpe_analysis);
        QVERIFY(analysis->open(QString::number(quiche)));
        // Changes the view before the price changes, so that a refill falling back to another view
        // would be noticed.
        analysis->view->menu_view_all_nutr->trigger();
        // Makes a cell in Butter's row current, away from the grid's start. The refill must leave
        // both row and column where they are.
        clickCell(analysis->SGrid, 2, 3);
        auto* overview = openRecipeOverview();
        clickCell(overview->SGRid, 4, 1);
        auto* meal = screen<Tfrm_meal_analysis>(ScreenName::frm_meal_analysis);
        QVERIFY(meal->open(QString::number(lunch)));
        auto* group = screen<Tfrm_group_analysis>(ScreenName::frm_group_analysis);
        QVERIFY(group->open(QString::number(picnic)));
        auto* mealOverview = openMealOverview();
        QVERIFY(mealOverview);
        // Butter: 4 tbsp at 0.10 over 4 servings.
        QCOMPARE(analysis->SGrid->item(2, 1)->text(), QStringLiteral("    0.10"));

        Tfrm_pantry_cost costs(*MDB);
        testRun().carry(&costs);
        costs.show();
        auto* grid = child<QTableView>(&costs, "SGrid");
        // The price below is typed into row 1, so it is first made certain that this row is
        // Butter.
        QCOMPARE(grid->model()->index(1, 0).data().toString(), QStringLiteral("Butter"));
        clickCell(grid, 1, 1);
        // The answer is set up first, because the double-click below is what asks for the new
        // price.
        answerKeypad(&costs, "4.20");
        const QRect cell = grid->visualRect(grid->model()->index(1, 1));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        child<QAction>(&costs, "Menu_Item_Save")->trigger();
        // After saving, the cost window must hold no unsaved changes.
        QVERIFY(!costs.changed());

        // Every window shows what a fresh fill shows now, in its own view.
        const int decimals = MDB->Cust_Settings.Decimal_Pt;
        // 4 tbsp at 4.20 over 4 servings is 4.20 again, so the figure equals the new price.
        QCOMPARE(analysis->SGrid->item(2, 1)->text(), QStringLiteral("    4.20"));
        QCOMPARE(shownCells(analysis->SGrid),
                 cellsOf(AnalysisEngine::recipeTable(*MDB, quiche, analysis->shownNutrients(),
                                                     decimals)));
        QVERIFY(analysis->view->menu_view_all_nutr->isChecked());
        // The name and cost columns come before the nutrients, hence the 2.
        QCOMPARE(analysis->SGrid->columnCount(), 2 + kNutrientCount);
        QCOMPARE(analysis->SGrid->currentRow(), 2);
        QCOMPARE(analysis->SGrid->currentColumn(), 3);
        QCOMPARE(shownCells(meal->SGrid),
                 cellsOf(AnalysisEngine::mealTable(*MDB, lunch, meal->shownNutrients(), decimals)));
        QCOMPARE(shownCells(group->SGrid), cellsOf(AnalysisEngine::groupTable(
                                               *MDB, picnic, group->shownNutrients(), decimals)));
        // The meal is one serving of Quiche and nothing else, so its recipe row must match the
        // total row of the recipe's analysis. Before formatting that is (0.50 + 16.80 + 0.60) / 4
        // = 4.475.
        QCOMPARE(meal->SGrid->item(1, 1)->text(), analysis->SGrid->item(4, 1)->text());
        QCOMPARE(overviewValues(overview), valuesOf(Recipe_Serving_Totals(*MDB, quiche, decimals),
                                                    overview->view->shownNutrients()));
        // The row clicked before the save is still current, so the overview was refilled without
        // losing its place.
        QCOMPARE(overview->SGRid->currentRow(), 4);
        QCOMPARE(overviewValues(mealOverview), valuesOf(Meal_Serving_Totals(*MDB, lunch, decimals),
                                                        mealOverview->view->shownNutrients()));
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList());
        costs.done(QDialog::Accepted);
    }

    // The same rise typed into Butter's own editor.
    void a_saved_pantry_item_reaches_the_open_analysis() {
        auto* analysis = screen<Tfrm_rcpe_analysis>(ScreenName::frm_rcpe_analysis);
        QVERIFY(analysis->open(QString::number(quiche)));
        auto* editor = screen<Tfrm_pantry_edit>(ScreenName::frm_pantry_edit);
        // The editor runs its own event loop inside Edit_Pantry_Item(), so the typing must be
        // queued beforehand and happens while that call is still waiting.
        QTimer::singleShot(0, this, [editor] {
            auto* cost = child<QLineEdit>(editor, "Edit_Cost");
            cost->setFocus();
            cost->selectAll();
            QTest::keyClicks(cost, "4.20");
            child<QAction>(editor, "Menu_Item_Save")->trigger();
            // If the save did not close the editor, it is closed here, so the test goes on to a
            // failed comparison and does not wait forever.
            if (editor->isVisible())
                editor->done(QDialog::Rejected);
        });
        editor->Edit_Pantry_Item(PantryEditMode::Edit, "Butter");
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList());
        QCOMPARE(analysis->SGrid->item(2, 1)->text(), QStringLiteral("    4.20"));
        QCOMPARE(shownCells(analysis->SGrid),
                 cellsOf(AnalysisEngine::recipeTable(*MDB, quiche, analysis->shownNutrients(),
                                                     MDB->Cust_Settings.Decimal_Pt)));
    }

    // Without its stored conversion a line has no figures, and the total
    // leaves it out.
    void a_deleted_conversion_reaches_the_open_analysis() {
        // Butter is kept by the tbsp, so a cup of it needs the stored conversion. Flour is kept by
        // the cup and needs none, which leaves one line with figures after the deletion.
        const qint64 cookies =
            addTestRecipe("Cookies", {{"1", "cup", "Butter"}, {"1", "cup", "Flour"}});
        QVERIFY(cookies > 0);
        auto* analysis = screen<Tfrm_rcpe_analysis>(ScreenName::frm_rcpe_analysis);
        QVERIFY(analysis->open(QString::number(cookies)));
        // Butter has a cost before the deletion. Without this check, the blank cells later would
        // prove nothing.
        QVERIFY(!analysis->SGrid->item(1, 1)->text().trimmed().isEmpty());

        auto* measures = screen<Tfrm_meas_list>(ScreenName::frm_meas_list);
        measures->show();
        measures->select("cup");
        measures->Menu_ConversionClick();
        auto* conversions = testRun().screens().existing<Tfrm_meas_conv>(ScreenName::frm_meas_conv);
        QVERIFY(conversions && conversions->isVisible());
        // The space in front keeps the search to entries ending in the whole word, and the next
        // check demands exactly one, so the right conversion is deleted.
        const QList<QListWidgetItem*> tbsp =
            conversions->ListBox->findItems(" tbsp", Qt::MatchEndsWith);
        QCOMPARE(tbsp.size(), 1);
        conversions->ListBox->setCurrentItem(tbsp.first());
        // The delete command asks for confirmation, so the yes has to be ready before it is
        // triggered. The question itself is checked below.
        Dialogs::Testing::answerConfirm(true);
        child<QAction>(conversions, "menu_delete")->trigger();
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList({"Delete: tbsp"}));

        // The ingredient keeps its row and name, and each of its other cells is blank, not zero.
        QCOMPARE(shownCells(analysis->SGrid).value(1),
                 QStringList({"Butter"}) +
                     QStringList(analysis->SGrid->columnCount() - 1, QString()));
        QCOMPARE(shownCells(analysis->SGrid),
                 cellsOf(AnalysisEngine::recipeTable(*MDB, cookies, analysis->shownNutrients(),
                                                     MDB->Cust_Settings.Decimal_Pt)));
        // Flour alone: a cup at 0.25 over 4 servings.
        QCOMPARE(analysis->SGrid->item(3, 1)->text(), QStringLiteral("    0.06"));
    }

    // A second recipe joins the meal and the group in their editors.
    void a_saved_meal_or_group_reaches_its_open_analysis() {
        QVERIFY(addTestRecipe("Tart", {{"1", "cup", "Flour"}}, "2") > 0);
        auto* meal = screen<Tfrm_meal_analysis>(ScreenName::frm_meal_analysis);
        QVERIFY(meal->open(QString::number(lunch)));
        // The added recipe makes the grid one row longer. The current cell is set here to check
        // that the refill keeps it all the same.
        clickCell(meal->SGrid, 1, 2);
        auto* group = screen<Tfrm_group_analysis>(ScreenName::frm_group_analysis);
        QVERIFY(group->open(QString::number(picnic)));
        auto* mealOverview = openMealOverview();
        QVERIFY(mealOverview);

        // Meal and group editors share CollectionEditWindow, so one helper serves both and only
        // the screen name and the id differ.
        const auto addTart = [](const QString& editorName, qint64 id) {
            auto* editor = testRun().screens().screen<CollectionEditWindow>(editorName);
            editor->openEditor(QString::number(id));
            editor->dropRecipe("Tart");
            child<QAction>(editor, "Menu_Save")->trigger();
        };
        addTart(ScreenName::frm_meal_edit, lunch);
        const int decimals = MDB->Cust_Settings.Decimal_Pt;
        QCOMPARE(shownColumn(meal->SGrid),
                 QStringList({"Ingredient", "Quiche", "Tart", "            Total - per serving"}));
        QCOMPARE(shownCells(meal->SGrid),
                 cellsOf(AnalysisEngine::mealTable(*MDB, lunch, meal->shownNutrients(), decimals)));
        // Counts the recipes only, not the heading and total rows.
        QCOMPARE(meal->StatusBar->currentMessage(), QStringLiteral(" 2 items"));
        QCOMPARE(meal->SGrid->currentRow(), 1);
        QCOMPARE(meal->SGrid->currentColumn(), 2);
        QCOMPARE(overviewValues(mealOverview), valuesOf(Meal_Serving_Totals(*MDB, lunch, decimals),
                                                        mealOverview->view->shownNutrients()));
        // Only the meal has been saved so far, so the group must still have just its heading,
        // Quiche and the total.
        QCOMPARE(group->SGrid->rowCount(), 3); // the group is not the meal

        addTart(ScreenName::frm_group_edit, picnic);
        QCOMPARE(shownCells(group->SGrid), cellsOf(AnalysisEngine::groupTable(
                                               *MDB, picnic, group->shownNutrients(), decimals)));
        QCOMPARE(group->StatusBar->currentMessage(), QStringLiteral(" 2 items"));
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList());
    }

    // The recipe gets a new name and half the servings in its editor.
    void a_saved_recipe_reaches_its_open_analysis_and_overview() {
        auto* analysis = screen<Tfrm_rcpe_analysis>(ScreenName::frm_rcpe_analysis);
        QVERIFY(analysis->open(QString::number(quiche)));
        auto* overview = openRecipeOverview();
        // Kept for two later comparisons: the values must differ from these at 2 servings and be
        // the same again at 4.
        const QStringList before = overviewValues(overview);
        auto* editor = screen<Tfrm_rcpe_edit>(ScreenName::frm_rcpe_edit);
        QVERIFY(editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Quiche"));
        auto* name = child<QLineEdit>(editor, "Edit_Name");
        // Selecting the whole text first makes the typed name replace the old one instead of being
        // added to it.
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "Quiche Lorraine");
        auto* servings = child<QLineEdit>(editor, "Edit_Serv");
        servings->setFocus();
        servings->selectAll();
        QTest::keyClicks(servings, "2");
        child<QAction>(editor, "Menu_Recipe_Save")->trigger();
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList());

        // The title follows the new name as well, although both windows were opened under the old
        // one.
        QCOMPARE(analysis->windowTitle(), QStringLiteral("Quiche Lorraine"));
        QCOMPARE(overview->windowTitle(), QStringLiteral("Quiche Lorraine"));
        // Butter: 4 tbsp at 0.10 over 2 servings.
        QCOMPARE(analysis->SGrid->item(2, 1)->text(), QStringLiteral("    0.20"));
        const QStringList after = overviewValues(overview);
        QCOMPARE(after, valuesOf(Recipe_Serving_Totals(*MDB, quiche, MDB->Cust_Settings.Decimal_Pt),
                                 overview->view->shownNutrients()));
        // Together with the comparison above, this shows that the values are both right and new:
        // the same ingredients over 2 servings instead of 4 give twice the amounts.
        QVERIFY(after != before);

        // A window the user closed is not filled behind their back.
        analysis->close();
        // The recipe is now found under its new name. The editor window is the same one, so the
        // pointer to its servings field can be used again.
        editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Quiche Lorraine");
        servings->setFocus();
        servings->selectAll();
        QTest::keyClicks(servings, "4");
        child<QAction>(editor, "Menu_Recipe_Save")->trigger();
        // Back at 4 servings a refill would show 4 x 0.10 / 4 = 0.10. The closed analysis still
        // has 0.20, so it was left alone, while the open overview has returned to its first
        // values.
        QCOMPARE(analysis->SGrid->item(2, 1)->text(), QStringLiteral("    0.20"));
        QCOMPARE(overviewValues(overview), before);
    }
};

QTEST_MAIN(TestOpenFigures)
#include "tst_open_figures.moc"
