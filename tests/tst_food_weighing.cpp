// Lines weighed through their item's USDA food: off by default; when on, a
// line without a stored conversion reaches an item tied to a food through
// grams, in the analysis, the entry check, the shopping list and the tool.
#include "app/frm_main.h"
#include "app/screen_table.h"
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "nutrition/figure_table.h"
#include "nutrition/nutrient_selection.h"
#include "recipe_fixture.h"
#include "recipes/frm_rcpe_analysis.h"
#include "recipes/frm_rcpe_list.h"
#include "recipes/frm_shopping_list.h"
#include "recipes/recipe_store.h"
#include "text/csv_text.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QListWidget>
#include <QSettings>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Protein and Water shown, Protein first.
const QString kSelection =
    QStringLiteral("2|3|1|2|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|26|27|28|"
                   "29|30|31|32|33|34|35|36|37|38|39|40|41|42|43|44|45|");
} // namespace

class TestFoodWeighing : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    QTemporaryDir settingsDir;

    // A pantry item tied to a USDA food: factor is the grams in one unit of
    // its measure over 100, as the gram conversion leaves it.
    void addTiedItem(const QString& name, const QString& measure, double cost, const QString& food,
                     const QString& factor, const QList<std::pair<QString, double>>& weights) {
        QVERIFY(addPantryItem(name, measure, cost, food));
        QVERIFY(MDB->ADO_MAIN.query("UPDATE T_Pantry SET PANTRY_FACTOR = ? WHERE PANTRY_NAME = ?")
                    .bind(1, factor)
                    .bind(2, name)
                    .exec());
        int seq = 0;
        for (const auto& [description, grams] : weights)
            QVERIFY(MDB->ADO_USDA.query("INSERT INTO T_WEIGHT VALUES (?, ?, 1, ?, ?)")
                        .bind(1, food)
                        .bind(2, ++seq)
                        .bind(3, description)
                        .bind(4, grams)
                        .exec());
    }

    // 175 g is 12.32 tbsp; a cup of cheddar 132 g, 4.656 oz. Cells are cut, not rounded.
    static QList<QStringList> weighedAnalysis() {
        return {{"Ingredient", "Cost", "Protein (g)", "Water (g)"},
                {"Butter", "    1.23", "   36.97", "   12.32"},
                {"Butter", "    0.20", "    6.00", "    2.00"},
                {"Cheddar", "    2.32", "   13.96", "    4.65"},
                {"Butter", "", "", ""},
                {AnalysisEngine::kTotalLabel, "    3.76", "   56.94", "   18.98"}};
    }

    Tfrm_rcpe_analysis* openAnalysis() {
        auto* recipes = showListAtFirstEntry<Tfrm_rcpe_list>(ScreenName::frm_rcpe_list);
        recipes->select("Shortbread");
        child<QAction>(recipes, "menuDetail")->trigger();
        return testRun().screens().existing<Tfrm_rcpe_analysis>(ScreenName::frm_rcpe_analysis);
    }

private slots:
    void initTestCase() {
        enterGuiTestMode();
        QVERIFY(settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    }
    void init() {
        db = openFreshGuiDatabases();
        // The main window reads the nutrient list from the settings.
        MDB->Cust_Settings.N_Filter = kSelection;
        MDB->Nutrient_Selection = parseNutrientSelection(kSelection);
        MDB->Cust_Settings.Decimal_Pt = 2;
        // Butter is bought by the tbsp (14.2 g), cheddar by the ounce (28.35 g);
        // eggs are tied to no food.
        addTiedItem("Butter", "tbsp", 0.1, "01001", "0.142",
                    {{"pat (1\" sq, 1/3\" high)", 5}, {"tbsp", 14.2}, {"cup", 227}});
        addTiedItem("Cheddar", "ounce", 0.5, "01009", "0.2835",
                    {{"cup, diced", 132}, {"cup, shredded", 113}});
        QVERIFY(addPantryItem("Eggs", "each", 0.2));
        // 175 g through gram; a cup of cheddar through its food's first cup;
        // no stick of butter is known to the food; tbsp is stored.
        QVERIFY(addTestRecipe("Shortbread",
                              {{"175", "gram", "Butter"},
                               {"2", "tbsp", "Butter"},
                               {"1", "cup", "Cheddar"},
                               {"1", "stick", "Butter"}},
                              "1") > 0);
        registerScreens(testRun(), *MDB);
    }
    void cleanup() {
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        resetGuiState();
        db.reset();
        QSettings(QStringLiteral("Norvane"), QStringLiteral("Norvane Nutrient Calculator")).clear();
    }

    void the_entry_check_weighs_only_when_on_data() {
        QTest::addColumn<bool>("weigh");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("problem");
        QTest::newRow("off: grams of butter") << false << "175|gram|Butter"
                                              << "No conversion factor for tbsp and gram";
        QTest::newRow("off: a cup of cheddar") << false << "1|cup|Cheddar"
                                               << "No conversion factor for ounce and cup";
        QTest::newRow("on: grams of butter") << true << "175|gram|Butter"
                                             << "";
        QTest::newRow("on: a pound of butter") << true << "1|pound|Butter"
                                               << "";
        QTest::newRow("on: a cup of cheddar") << true << "1|cup|Cheddar"
                                              << "";
        QTest::newRow("on: no stick in the food") << true << "1|stick|Butter"
                                                  << "No conversion factor for tbsp and stick";
        QTest::newRow("on: eggs tied to no food") << true << "100|gram|Eggs"
                                                  << "No conversion factor for each and gram";
    }
    void the_entry_check_weighs_only_when_on() {
        QFETCH(bool, weigh);
        QFETCH(QString, line);
        QFETCH(QString, problem);
        MDB->Cust_Settings.weighThroughFood = weigh;
        const QStringList parts = line.split('|');
        QCOMPARE(Recipes::checkEntry(*MDB, parts[0], parts[1], parts[2]).message, problem);
    }

    // The Tools menu's switch, remembered for the next start; the open
    // analysis follows it, its status naming the weighed lines.
    void the_analysis_follows_the_tools_switch() {
        Tfrm_main window(testRun(), *MDB);
        testRun().screens().setOwner(&window);
        window.show();
        auto* weigh = child<QAction>(&window, "menuToolsWeighThroughFood");
        QCOMPARE(weigh->text(), QStringLiteral("Weigh Lines Through Their Food"));
        QVERIFY(weigh->isCheckable());
        QVERIFY(!weigh->isChecked()); // off by default

        Tfrm_rcpe_analysis* analysis = openAnalysis();
        QVERIFY(analysis && analysis->isVisible());
        auto* status = child<QStatusBar>(analysis, "StatusBar");
        const QList<QStringList> off{
            {"Ingredient", "Cost", "Protein (g)", "Water (g)"},
            {"Butter", "", "", ""},
            {"Butter", "    0.20", "    6.00", "    2.00"},
            {"Cheddar", "", "", ""},
            {"Butter", "", "", ""},
            {AnalysisEngine::kTotalLabel, "    0.20", "    6.00", "    2.00"}};
        QCOMPARE(shownCells(analysis->SGrid), off);
        QCOMPARE(status->currentMessage(), QStringLiteral(" 4 items"));

        weigh->trigger();
        // 175 g is 12.32 tbsp; a cup of cheddar 132 g, 4.656 oz. Cells are cut, not rounded.
        QCOMPARE(shownCells(analysis->SGrid), weighedAnalysis());
        QCOMPARE(status->currentMessage(),
                 QStringLiteral(" 4 items, 2 lines weighed through their food"));

        weigh->trigger();
        QCOMPARE(shownCells(analysis->SGrid), off);
        QCOMPARE(status->currentMessage(), QStringLiteral(" 4 items"));
    }

    // The next start finds the switch as it was left; at start-up the
    // settings row is read after the main window is built.
    void the_switch_is_remembered() {
        for (bool on : {true, false}) {
            {
                Tfrm_main window(testRun(), *MDB);
                auto* weigh = child<QAction>(&window, "menuToolsWeighThroughFood");
                if (weigh->isChecked() != on)
                    weigh->trigger();
            }
            MDB->Cust_Settings = CustSettings();
            Tfrm_main next(testRun(), *MDB);
            MDB->Cust_Settings = CustSettings(); // read from the file meanwhile
            next.show();
            QCOMPARE(child<QAction>(&next, "menuToolsWeighThroughFood")->isChecked(), on);
            QCOMPARE(MDB->Cust_Settings.weighThroughFood, on);
        }
    }

    // The shopping list sums a weighed line with the item's own, and the
    // tool's option gives what the window shows.
    void the_shopping_list_and_the_tool_weigh_as_the_window() {
        const auto tool = [this](const QStringList& words) {
            return runTool(words + QStringList{"--dir", db->dir(), "--format", "csv"});
        };
        auto [code, text] = tool({"shopping-list", "recipe", "Shortbread"});
        QCOMPARE(code, 0);
        const QList<QStringList> unweighed{{"Amount", "Measure", "Item", "Cost"},
                                           {"175", "gram", "Butter", "not priced"},
                                           {"1", "stick", "Butter", "not priced"},
                                           {"2", "tbsp", "Butter", "0.20"},
                                           {"1", "cup", "Cheddar", "not priced"},
                                           {"", "", "Total cost", "0.20"}};
        QCOMPARE(text, CsvText::fromGrid(unweighed));

        MDB->Cust_Settings.weighThroughFood = true;
        auto* recipes = showListAtFirstEntry<Tfrm_rcpe_list>(ScreenName::frm_rcpe_list);
        recipes->select("Shortbread");
        child<QAction>(recipes, "menuShoppingList")->trigger();
        auto* window = testRun().screens().existing<ShoppingListWindow>(ScreenName::kShoppingList);
        QVERIFY(window && window->isVisible());
        const QList<QStringList> weighed{{"Amount", "Measure", "Item", "Cost"},
                                         {"1", "stick", "Butter", "not priced"},
                                         {"14.324", "tbsp", "Butter", "1.43"},
                                         {"4.656", "ounce", "Cheddar", "2.32"},
                                         {"", "", "Total cost", "3.76"}};
        QCOMPARE(shownCells(window->SGrid), weighed);
        // The switch turned while the list is open (as the Tools menu does): it counts again.
        MDB->Cust_Settings.weighThroughFood = false;
        emit MDB->dataChanged();
        QCOMPARE(shownCells(window->SGrid), unweighed);
        MDB->Cust_Settings.weighThroughFood = true;
        emit MDB->dataChanged();
        QCOMPARE(shownCells(window->SGrid), weighed);
        std::tie(code, text) =
            tool({"shopping-list", "recipe", "Shortbread", "--weigh-through-food"});
        QCOMPARE(code, 0);
        QCOMPARE(text, CsvText::fromGrid(weighed));

        // The report reads the user's nutrient list, as the window does.
        QVERIFY(MDB->writeCustRow({{"CUST_N_FILTER", kSelection}}));
        std::tie(code, text) = tool({"report", "recipe", "Shortbread", "--weigh-through-food"});
        QCOMPARE(code, 0);
        QCOMPARE(text, CsvText::fromGrid(weighedAnalysis()));
    }
};

QTEST_MAIN(TestFoodWeighing)
#include "tst_food_weighing.moc"
