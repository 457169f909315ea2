// One dish, one figure: a recipe's, a meal's and a group's totals are the
// unrounded sums cut once, and the analysis, the overview, the card, the
// chart labels and the tool's three formats all show the same text.
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "meals/frm_meals.h"
#include "meals/recipe_collection.h"
#include "nutrition/dish_charts.h"
#include "nutrition/nutrient_selection.h"
#include "pantry_fixture.h"
#include "recipe_fixture.h"
#include "recipes/frm_rcpe_analysis.h"
#include "recipes/frm_rcpe_list.h"
#include "recipes/frm_rcpe_overview.h"
#include "recipes/recipe_card.h"
#include "text/csv_text.h"
#include "ui/dialogs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableWidget>
#include <QTest>

namespace {
// Stores a small pantry, two recipes, a meal and a group, then reads the same totals through the
// windows, the recipe card, the chart labels and the command tool, and compares the texts. Set-up
// runs before each data row in the order items, recipes, collections, because a collection looks
// up its recipes by name. The analysis and overview windows are opened from their list windows, as
// a user would open them. The grid read from the analysis window later serves as the expected csv
// output of the tool.
constexpr int kProtein = 3;

// Every line holds 0.129 of a unit of cost and of protein: each shows 0.12
// at two decimals, while three of them hold 0.387.
void addItem(const QString& name) {
    PantryItem item;
    item.name = name;
    item.meas = QStringLiteral("cup");
    item.costText = QStringLiteral("0.129");
    // Every nutrient gets a text first, numbered from 1, and protein is overwritten afterwards; in
    // the other order the loop would put it back to 0.
    for (int n = 1; n <= kNutrientCount; ++n)
        item.values[size_t(n)] = QStringLiteral("0");
    item.values[kProtein] = QStringLiteral("0.129");
    QVERIFY(Pantry::save(*MDB, true, QString(), item));
}

// Stores a meal or a group, as kind says. Each name is turned into its id here, so the recipes
// must be saved first. A name given twice makes two members, which is how Supper counts Pudding
// twice.
void addCollection(const CollectionKind& kind, const QString& name, const QStringList& recipes) {
    QList<CollectionMember> members;
    for (const QString& recipe : recipes)
        members << CollectionMember{recipe, MDB->Get_Rcpe_ID(recipe)};
    QVERIFY(Collections::save(*MDB, kind, true, 0, name, QString(), QString(), members) > 0);
}

// Protein alone on the user's list.
NutrientSelectionType proteinOnly() {
    // The text begins with how many nutrients are shown, then lists the numbers with the shown
    // ones in front. Here it grows to 1|3|1|2|4|5| and so on, the loop skipping protein because it
    // is already there.
    QString text = QStringLiteral("1|3|");
    for (int n = 1; n <= kNutrientCount; ++n)
        if (n != kProtein)
            text += QString::number(n) + QLatin1Char('|');
    return parseNutrientSelection(text);
}
} // namespace

// The databases sit in a member that init fills and cleanup empties, so nothing stored for one row
// reaches the next.
class TestFigureAgreement : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;

    // The analysis grid of a recipe, meal or group as its window shows it.
    QList<QStringList> shownAnalysis(const QString& kind, const QString& name) {
        QWidget* window = nullptr;
        if (kind == QLatin1String("recipe")) {
            auto* list = testRun().screens().screen<Tfrm_rcpe_list>(ScreenName::frm_rcpe_list);
            list->select(name);
            list->menuDetailClick();
            // The analysis is fetched after the click that opens it, and the click acts on the
            // selected name, so these steps must keep their order.
            window = testRun().screens().existing<QWidget>(ScreenName::frm_rcpe_analysis);
        } else {
            const bool meal = kind == QLatin1String("meal");
            auto* list = testRun().screens().screen<CollectionListWindow>(
                meal ? ScreenName::frm_meal_list : ScreenName::frm_group_list);
            list->select(name);
            list->menuDetailClick();
            window = testRun().screens().existing<QWidget>(meal ? ScreenName::frm_meal_analysis
                                                                : ScreenName::frm_group_analysis);
        }
        return shownCells(child<QTableWidget>(window, "SGrid"));
    }

    // The overview's protein cell of a recipe or meal.
    QString shownOverview(const QString& kind, const QString& name) {
        QWidget* window = nullptr;
        if (kind == QLatin1String("recipe")) {
            auto* list = testRun().screens().screen<Tfrm_rcpe_list>(ScreenName::frm_rcpe_list);
            list->select(name);
            list->menuOverviewClick();
            window = testRun().screens().existing<QWidget>(ScreenName::frm_rcpe_overview);
        } else {
            // Whatever is not a recipe is looked for in the meal list, so a group must not be
            // passed in; the test leaves groups out.
            auto* list =
                testRun().screens().screen<CollectionListWindow>(ScreenName::frm_meal_list);
            list->select(name);
            list->menuOverviewClick();
            window = testRun().screens().existing<QWidget>(ScreenName::frm_meal_overview);
        }
        const QTableWidget* grid = child<QTableWidget>(window, "SGRid");
        // The figure counts only if the first row is labelled protein. Otherwise the empty string
        // fails the caller's comparison, where another nutrient's number might have passed.
        return grid->item(0, 0)->text() == nutrientLabel(kProtein) ? grid->item(0, 1)->text()
                                                                   : QString();
    }

    // Gives the tool's exit code and output. The nutrient is named on the command line, while the
    // windows take theirs from MDB->Nutrient_Selection; both must lead to the columns cost and
    // protein.
    std::pair<int, QString> report(const QString& kind, const QString& name,
                                   const QString& format) {
        return runTool({"report", kind, name, "--nutrients", "Protein", "--format", format}, *db);
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void init() {
        db = openFreshGuiDatabases();
        // One shown nutrient puts protein in the overview's first row, where shownOverview expects
        // it.
        MDB->Nutrient_Selection = proteinOnly();
        MDB->Cust_Settings.Decimal_Pt = 2;
        for (const char* name : {"Milk", "Cream", "Sugar"})
            addItem(name);
        // With one serving nothing is divided, so the total per serving is the plain sum, 0.387.
        addTestRecipe("Pudding",
                      {{"1", "cup", "Milk"}, {"1", "cup", "Cream"}, {"1", "cup", "Sugar"}}, "1");
        addTestRecipe("Tea", {{"1", "cup", "Milk"}}, "1");
        addCollection(mealKind(), "Supper", {"Pudding", "Pudding"});
        addCollection(groupKind(), "Week", {"Pudding", "Tea"});
        // The factories outlive this function, so each captures a copy of the pointer and not a
        // reference to the local.
        auto* mdb = MDB;
        testRun().screens().add(ScreenName::frm_rcpe_list, [mdb](QWidget* o) {
            return new Tfrm_rcpe_list(testRun(), *mdb, o);
        });
        testRun().screens().add(ScreenName::frm_rcpe_analysis, [mdb](QWidget* o) {
            return new Tfrm_rcpe_analysis(testRun(), *mdb, o);
        });
        testRun().screens().add(ScreenName::frm_rcpe_overview,
                                [mdb](QWidget* o) { return new Tfrm_rcpe_overview(*mdb, o); });
        testRun().screens().add(ScreenName::frm_meal_list, [mdb](QWidget* o) {
            return new Tfrm_meal_list(testRun(), *mdb, o);
        });
        testRun().screens().add(ScreenName::frm_meal_analysis, [mdb](QWidget* o) {
            return new Tfrm_meal_analysis(testRun(), *mdb, o);
        });
        testRun().screens().add(ScreenName::frm_meal_overview,
                                [mdb](QWidget* o) { return new Tfrm_meal_overview(*mdb, o); });
        testRun().screens().add(ScreenName::frm_group_list, [mdb](QWidget* o) {
            return new Tfrm_group_list(testRun(), *mdb, o);
        });
        testRun().screens().add(ScreenName::frm_group_analysis, [mdb](QWidget* o) {
            return new Tfrm_group_analysis(testRun(), *mdb, o);
        });
    }
    void cleanup() {
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        // The windows were built on *mdb, so the GUI state is reset while the databases are still
        // there.
        resetGuiState();
        db.reset();
    }

    // Qt Test runs the function of the same name without _data once for each row added here. One
    // text per line is enough for both columns, since cost and protein are both 0.129 a cup.
    void totals_are_the_unrounded_sums_cut_once_everywhere_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines"); // every line's cost and protein
        QTest::addColumn<QString>("last");      // the last row's cost and protein
        QTest::addColumn<double>("unrounded");
        QTest::addColumn<QString>("table");
        // Summing the cut lines would give 0.36, 0.72 and 0.24.
        QTest::newRow("recipe") << "recipe"
                                << "Pudding" << QStringList{"0.12", "0.12", "0.12"} << "0.38"
                                << 0.387
                                << "Pudding\n\n"
                                   "Ingredient           Cost  Protein (g)\n"
                                   "Milk                 0.12         0.12\n"
                                   "Cream                0.12         0.12\n"
                                   "Sugar                0.12         0.12\n"
                                   "Total - per serving  0.38         0.38\n";
        // Each member is a serving of Pudding, 0.387 shown as 0.38. The total is 0.774 cut to
        // 0.77; adding the two shown cells would give 0.76.
        QTest::newRow("meal") << "meal"
                              << "Supper" << QStringList{"0.38", "0.38"} << "0.77" << 0.774
                              << "Supper\n\n"
                                 "Ingredient           Cost  Protein (g)\n"
                                 "Pudding              0.38         0.38\n"
                                 "Pudding              0.38         0.38\n"
                                 "Total - per serving  0.77         0.77\n";
        // A group averages its members: (0.387 + 0.129) / 2 is 0.258, cut to 0.25 where rounding
        // would give 0.26.
        QTest::newRow("group") << "group"
                               << "Week" << QStringList{"0.38", "0.12"} << "0.25" << 0.258
                               << "Week\n\n"
                                  "Ingredient             Cost  Protein (g)\n"
                                  "Pudding                0.38         0.38\n"
                                  "Tea                    0.12         0.12\n"
                                  "Average - per serving  0.25         0.25\n";
    }
    void totals_are_the_unrounded_sums_cut_once_everywhere() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        QFETCH(QString, last);
        QFETCH(double, unrounded);
        QFETCH(QString, table);
        // Window cells are padded on the left to eight characters. The card and the chart labels
        // carry the bare text and are compared without this.
        const auto figure = [](const QString& text) { return text.rightJustified(8); };

        const QList<QStringList> grid = shownAnalysis(kind, name);
        // Besides the lines there is a header on top and a total or average at the bottom. The
        // size is checked first because the loop reads row + 1; mid(1) then drops the label.
        QCOMPARE(grid.size(), lines.size() + 2);
        for (int row = 0; row < lines.size(); ++row)
            QCOMPARE(grid.at(row + 1).mid(1),
                     (QStringList{figure(lines.at(row)), figure(lines.at(row))}));
        QCOMPARE(grid.last().mid(1), (QStringList{figure(last), figure(last)}));

        if (kind != QLatin1String("group"))
            QCOMPARE(shownOverview(kind, name), figure(last));
        // The id matters only for recipes and meals, as both blocks that use it skip groups.
        const qint64 id = kind == QLatin1String("recipe") ? MDB->Get_Rcpe_ID(name).toLongLong()
                                                          : MDB->Get_Meal_ID(name).toLongLong();
        if (kind == QLatin1String("recipe")) {
            const std::optional<RecipeCard> card = RecipeCard::of(*MDB, id, nullptr);
            QVERIFY(card);
            QCOMPARE(card->servingCost, last);
            QCOMPARE(card->totalCost, last); // one serving
            QStringList cardLines;
            for (const RecipeCard::Line& line : card->lines)
                cardLines << line.cost;
            QCOMPARE(cardLines, lines);
        }
        if (kind != QLatin1String("group")) {
            const std::optional<DishCharts> charts =
                kind == QLatin1String("recipe") ? recipeCharts(*MDB, id) : mealCharts(*MDB, id);
            QVERIFY(charts);
            QStringList labels;
            for (const DishCharts::Bar& bar : charts->costs)
                labels << bar.costText;
            QCOMPARE(labels, lines); // equal costs keep their order
        }

        auto [code, text] = report(kind, name, "table");
        QCOMPARE(code, 0);
        QCOMPARE(text, table);
        std::tie(code, text) = report(kind, name, "csv");
        QCOMPARE(code, 0);
        // The expected csv is the window's own grid, header and labels included, which ties the
        // tool to the window and not to a second written-out table.
        QCOMPARE(text, CsvText::fromGrid(grid));
        // Scripts compute with the figures: json carries them unrounded.
        std::tie(code, text) = report(kind, name, "json");
        QCOMPARE(code, 0);
        // Text that is not JSON, or a missing key, gives an empty array here and no error, so the
        // size check below is what catches it.
        const QJsonArray figures =
            QJsonDocument::fromJson(text.toUtf8()).object()["last"].toObject()["figures"].toArray();
        QCOMPARE(figures.size(), 2);
        // QCOMPARE allows doubles a tiny relative difference, so binary rounding in the sum does
        // no harm, while a cut 0.38 against 0.387 still fails.
        QCOMPARE(figures.at(0).toDouble(), unrounded);
        QCOMPARE(figures.at(1).toDouble(), unrounded);
    }
};

// The windows need the application object this macro creates. The moc include follows because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestFigureAgreement)
#include "tst_figure_agreement.moc"
#include "ui/screen_names.h"
