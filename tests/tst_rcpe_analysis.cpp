// The recipe analysis and overview windows, opened from the recipe list:
// fill, size, status, view switch, stored widths, the overview's own record.
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "nutrition/amount_text.h"
#include "nutrition/figure_table.h"
#include "nutrition/nutrient_selection.h"
#include "recipe_fixture.h"
#include "recipes/frm_rcpe_analysis.h"
#include "recipes/frm_rcpe_list.h"
#include "recipes/frm_rcpe_overview.h"
#include "text/csv_text.h"
#include "ui/dialogs.h"
#include "ui/nutrient_view_menu.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

// Protein and Water shown, Protein first.
const QString kSelection =
    QStringLiteral("2|3|1|2|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|26|27|28|"
                   "29|30|31|32|33|34|35|36|37|38|39|40|41|42|43|44|45|");

// Each test gets a new database with two recipes and opens the windows as the user does, through
// the recipe list's menu handlers. The screens come from the registry, so the list and the tests
// speak of the same window objects.
class TestRcpeAnalysis : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // Not owned here: init fetches it from the screen registry for each test.
    Tfrm_rcpe_list* list = nullptr;

    // Asks for a screen that was already created, where screen() in init also creates one. A test
    // thus looks at the window the list opened, not at one of its own.
    template <class T> T* window(const QString& name) {
        return testRun().screens().existing<T>(name);
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void init() {
        db = openFreshGuiDatabases();
        MDB->Nutrient_Selection = parseNutrientSelection(kSelection);
        // Fixes the decimals of the figures, which the tests compare as text, such as 0.40.
        MDB->Cust_Settings.Decimal_Pt = 2;
        addTestPantry();
        addTestRecipe("Cake",
                      {{"2", "cup", "Flour"}, {"1", "cup", "Butter"}, {"3", "cup", "Eggs"}});
        addTestRecipe("Bread", {{"4", "cup", "Flour"}});
        // The factories run later, when a screen is first asked for. The list is created last,
        // once the recipes are stored and the two windows it opens are registered.
        testRun().screens().add(ScreenName::frm_rcpe_list, [](QWidget* owner) {
            return new Tfrm_rcpe_list(testRun(), *MDB, owner);
        });
        testRun().screens().add(ScreenName::frm_rcpe_analysis, [](QWidget* owner) {
            return new Tfrm_rcpe_analysis(testRun(), *MDB, owner);
        });
        testRun().screens().add(ScreenName::frm_rcpe_overview,
                                [](QWidget* owner) { return new Tfrm_rcpe_overview(*MDB, owner); });
        list = testRun().screens().screen<Tfrm_rcpe_list>(ScreenName::frm_rcpe_list);
    }
    void cleanup() {
        // An answer still queued means that a box the test expected did not come up. This has to
        // be checked before the reset.
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        resetGuiState();
        db.reset();
    }

    void detail_fills_the_analysis_of_the_selected_recipe() {
        list->select("Cake");
        list->menuDetailClick();
        auto* analysis = window<Tfrm_rcpe_analysis>(ScreenName::frm_rcpe_analysis);
        QVERIFY(analysis && analysis->isVisible());
        auto* grid = child<QTableWidget>(analysis, "SGrid");
        QCOMPARE(analysis->windowTitle(), QStringLiteral("Cake"));
        // One heading row, three ingredients and the total row.
        QCOMPARE(grid->rowCount(), 5);
        QCOMPARE(grid->columnCount(), 4); // label, cost, Protein, Water
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("Protein (g)"));
        QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("Butter"));
        // A cup is 16 tbsp at 0.10, over 4 servings.
        QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("    0.40"));
        QCOMPARE(grid->item(3, 0)->text(), QStringLiteral("Eggs"));
        QVERIFY(grid->item(3, 1)->text().isEmpty()); // eggs kept per each: no cup of them
        QCOMPARE(grid->item(4, 0)->text(), AnalysisEngine::kTotalLabel);
        QCOMPARE(grid->currentRow(), 4);
        // The window is fitted to its rows: 17 pixels for each row plus 124 for the rest, here 85
        // + 124 = 209. Bread has one ingredient, so three rows, and comes to 175 further down.
        QCOMPARE(analysis->height(), 5 * 17 + 124);
        QCOMPARE(child<QStatusBar>(analysis, "StatusBar")->currentMessage(),
                 QStringLiteral(" 3 items"));

        // The view switch fills again for the same recipe, whatever was computed meanwhile.
        Recipe_Serving_Totals(*MDB, MDB->Get_Rcpe_ID("Bread").toLongLong(), 2);
        QCOMPARE(analysis->windowTitle(), QStringLiteral("Cake"));
        child<QAction>(analysis, "menu_view_all_nutr")->trigger();
        // The label, the cost and all 45 nutrients.
        QCOMPARE(grid->columnCount(), 47);
        QCOMPARE(analysis->windowTitle(), QStringLiteral("Cake"));

        list->select("Bread");
        list->menuDetailClick();
        QCOMPARE(analysis->windowTitle(), QStringLiteral("Bread"));
        QCOMPARE(grid->columnCount(), 47); // the view stays as the user left it
        QCOMPARE(analysis->height(), 3 * 17 + 124);
    }

    void widths_are_kept_for_the_next_analysis() {
        list->select("Cake");
        list->menuDetailClick();
        auto* analysis = window<Tfrm_rcpe_analysis>(ScreenName::frm_rcpe_analysis);
        auto* grid = child<QTableWidget>(analysis, "SGrid");
        grid->setColumnWidth(2, 123);
        analysis->close();
        // Closing writes the widths to the settings, indexed by grid column. The window is hidden
        // rather than destroyed, so the same grid pointer still serves after the second opening.
        QCOMPARE(MDB->Cust_Settings.Grid_Width[2], 123);
        list->menuDetailClick();
        QCOMPARE(grid->columnWidth(2), 123);
    }

    // The heading row and the label column stay in sight while the figures
    // scroll; column borders are dragged on the heading row only.
    void fixed_cells_stay_and_borders_drag_on_the_heading_row() {
        list->select("Cake");
        list->menuDetailClick();
        auto* analysis = window<Tfrm_rcpe_analysis>(ScreenName::frm_rcpe_analysis);
        // With only two nutrients the grid might fit the window; all 45 give it the sideways range
        // that the scroll checks need.
        child<QAction>(analysis, "menu_view_all_nutr")->trigger();
        auto* grid = child<QTableWidget>(analysis, "SGrid");
        QWidget* area = grid->viewport();
        // Measured while the grid is unscrolled. It is used again only after both scroll bars are
        // back at 0.
        const int butterY = grid->rowViewportPosition(2) + 5;

        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QVERIFY(grid->horizontalScrollBar()->value() > 0);
        // Checks what is painted at a point of the viewport, not what the model holds there. With
        // the grid scrolled fully right and down, the corner must still show the heading of the
        // label column.
        QCOMPARE(cellTextShownAt(area, {5, 5}), QStringLiteral("Ingredient"));
        QCOMPARE(cellTextShownAt(area, {5, grid->rowViewportPosition(2) + 5}),
                 QStringLiteral("Butter"));
        // At the far right the heading has to scroll sideways together with its figures, though it
        // stays put when they scroll down.
        const int lastColumn = grid->columnCount() - 1;
        const int lastX = grid->columnViewportPosition(lastColumn) + 5;
        QCOMPARE(cellTextShownAt(area, {lastX, 5}),
                 grid->item(0, lastColumn)->text()); // the heading over its own figures
        grid->horizontalScrollBar()->setValue(0);
        grid->verticalScrollBar()->setValue(0);

        // A drag on a border resizes the column to its left. The second drag starts at border +
        // 40, where the first one left the border, so that only the choice of row can make it
        // fail.
        const int border = grid->columnViewportPosition(2) + grid->columnWidth(2);
        const int width = grid->columnWidth(2);
        dragOnTop(area, {border, 5}, {border + 40, 5});
        QCOMPARE(grid->columnWidth(2), width + 40);
        dragOnTop(area, {border + 40, butterY}, {border + 80, butterY});
        QCOMPARE(grid->columnWidth(2), width + 40); // a figure row is no header
        // Column 0 starts at x 0 when unscrolled, so its width is also the position of its right
        // border.
        const int labelBorder = grid->columnWidth(0);
        dragOnTop(area, {labelBorder, 5}, {labelBorder - 20, 5});
        QCOMPARE(grid->columnWidth(0), labelBorder - 20);
        analysis->close();
        QCOMPARE(MDB->Cust_Settings.Grid_Width[2], width + 40); // kept as dragged
    }

    // norvane-db report gives the figures the window shows, cell for cell.
    void the_command_line_report_shows_the_windows_figures_data() {
        // Each row pairs the tool's --nutrients value with the menu action that sets the window to
        // the same view.
        QTest::addColumn<QString>("nutrients");
        QTest::addColumn<QString>("view");
        QTest::newRow("my nutrients") << "my"
                                      << "menu_view_my_nutr";
        QTest::newRow("all nutrients") << "all"
                                       << "menu_view_all_nutr";
    }
    void the_command_line_report_shows_the_windows_figures() {
        QFETCH(QString, nutrients);
        QFETCH(QString, view);
        // The tool reads the user's nutrient list from the settings, as the program does.
        QVERIFY(MDB->writeCustRow({{"CUST_N_FILTER", kSelection}}));
        list->select("Cake");
        list->menuDetailClick();
        auto* analysis = window<Tfrm_rcpe_analysis>(ScreenName::frm_rcpe_analysis);
        child<QAction>(analysis, view)->trigger();
        auto* grid = child<QTableWidget>(analysis, "SGrid");
        const QList<QStringList> shown = shownCells(grid);
        // Runs the tool on this test's own database folder and yields its exit code and its text.
        // The first result is unpacked into new variables; the later ones are assigned to them
        // with std::tie.
        const auto report = [this, &nutrients](const QString& format, const QString& name) {
            return runTool({"report", "recipe", name, "--dir", db->dir(), "--nutrients", nutrients,
                            "--format", format});
        };
        auto [code, text] = report("csv", "CAKE"); // a name matches as the lists match it
        QCOMPARE(code, 0);
        // The expected text is built from the grid with CsvText, so headings, padding and the
        // total row are compared as well as the figures.
        QCOMPARE(text, CsvText::fromGrid(shown));

        std::tie(code, text) = report("json", "cake");
        QCOMPARE(code, 0);
        const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
        QCOMPARE(json["name"].toString(), QStringLiteral("Cake"));
        // The label column is not among the JSON columns, and the heading and total rows are not
        // among its rows. For Cake that leaves the three ingredients.
        QCOMPARE(json["columns"].toArray().size(), grid->columnCount() - 1);
        const QJsonArray rows = json["rows"].toArray();
        QCOMPARE(rows.size(), grid->rowCount() - 2);
        // Grid row 0 is the heading, so grid row 1 matches rows[0]. In the same way grid column 1,
        // the cost, matches figures[0].
        for (int row = 1; row <= rows.size(); ++row) {
            const QJsonObject member = rows.at(row - 1).toObject();
            QCOMPARE(member["label"].toString(), grid->item(row, 0)->text());
            for (int column = 1; column < grid->columnCount(); ++column) {
                const QString cell = grid->item(row, column)->text().trimmed();
                // JSON carries the number itself, so it is formatted here before the comparison:
                // the cost with formatNumber and the nutrients with formatReal, both to the two
                // decimals that init sets.
                const QJsonValue figure = member["figures"].toArray().at(column - 1);
                // The figure unrounded; cut as the window cuts it, the cell.
                if (cell.isEmpty())
                    QVERIFY(figure.isNull()); // no cup of eggs: no figure
                else
                    QCOMPARE((column == 1 ? formatNumber(figure.toDouble(), 2)
                                          : formatReal(figure.toDouble(), 2))
                                 .trimmed(),
                             cell);
            }
        }
        // The total row has a member of its own, apart from the ingredient rows.
        QCOMPARE(json["last"].toObject()["label"].toString(),
                 grid->item(grid->rowCount() - 1, 0)->text().trimmed());

        // An unknown name ends with exit code 1 and a message that quotes the name as it was
        // typed.
        std::tie(code, text) = report("table", "Pie");
        QCOMPARE(code, 1);
        QCOMPARE(text, QStringLiteral("norvane-db report: no recipe is called \"Pie\"\n"));
    }

    void an_unknown_recipe_shows_an_error_and_no_window() {
        // No recipe has the id -1. screen() creates the window before open() fails, so the window
        // exists afterwards and has to be checked for staying hidden.
        testRun().screens().screen<Tfrm_rcpe_analysis>(ScreenName::frm_rcpe_analysis)->open("-1");
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{"This recipe no longer exists."});
        QVERIFY(!window<Tfrm_rcpe_analysis>(ScreenName::frm_rcpe_analysis)->isVisible());
    }

    void the_overview_draws_its_own_copy_of_the_totals() {
        list->select("Cake");
        list->menuOverviewClick();
        auto* overview = window<Tfrm_rcpe_overview>(ScreenName::frm_rcpe_overview);
        QVERIFY(overview && overview->isVisible());
        auto* grid = child<QTableWidget>(overview, "SGRid");
        QCOMPARE(overview->windowTitle(), QStringLiteral("Cake"));
        // Opened at its left edge, the names in sight, the first value current.
        QCOMPARE(grid->horizontalScrollBar()->value(), 0);
        QCOMPARE(grid->currentColumn(), 1);
        // One row for each shown nutrient and no heading row, unlike the analysis grid.
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Protein (g)"));
        // Computed apart from the window, to two decimals. Values is indexed by nutrient number,
        // not by place in the list: Protein is number 3 although it is shown first.
        const Analysis_Type totals =
            Recipe_Serving_Totals(*MDB, MDB->Get_Rcpe_ID("Cake").toLongLong(), 2);
        QCOMPARE(grid->item(0, 1)->text(), totals.Values[3]);
        QCOMPARE(child<QStatusBar>(overview, "StatusBar1")->currentMessage(),
                 QStringLiteral("  per serving analysis"));
        // No heading row: a border drags on any row.
        const int nameBorder = grid->columnWidth(0);
        dragOnTop(grid->viewport(), {nameBorder, 20}, {nameBorder + 30, 20});
        QCOMPARE(grid->columnWidth(0), nameBorder + 30);

        // The analysis total row and the overview agree.
        list->menuDetailClick();
        auto* analysis =
            child<QTableWidget>(window<Tfrm_rcpe_analysis>(ScreenName::frm_rcpe_analysis), "SGrid");
        // Row 4 is the total under three ingredients and column 2 is Protein; the overview has
        // Protein in row 0 with its value in column 1.
        QCOMPARE(analysis->item(4, 2)->text(), grid->item(0, 1)->text());

        // A view switch redraws from the copy, even after the recipe changed.
        MDB->ADO_MAIN.exec("UPDATE T_Pantry SET PROTEIN = 99");
        child<QAction>(overview, "menu_view_all_nutr")->trigger();
        // Fresh totals would now follow the changed pantry protein. The old figure in row 0 shows
        // that the window draws from what it kept, and the order stays that of the user's list: 3,
        // 1, 2.
        QCOMPARE(grid->rowCount(), 45);
        QCOMPARE(grid->item(0, 1)->text(), totals.Values[3]);
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("Water (g)"));
        QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("Calories (kcal)"));
    }
};

QTEST_MAIN(TestRcpeAnalysis)
#include "tst_rcpe_analysis.moc"
#include "ui/screen_names.h"
