// The nutrient computation engine: the factor, the figure texts (nutrients
// rounded to 8 decimals then cut, costs only cut), totals of the figures as
// shown, meals, groups and their edge cases.
#include "data/tmdb.h"
#include "nutrition/figure_table.h"
#include "nutrition/nutrient_selection.h"
#include "pantry/pantry_item.h"
#include "recipes/recipe_store.h"
#include "test_support.h"

#include <QTest>

namespace {
// Fills a fresh database for each test, asks the engine for the figure tables of recipes, meals
// and groups, and checks their texts to the character, padding included. A row's figure is cut for
// display, while the last row is worked out from the values before cutting. Items are stored
// first, since a recipe line finds its pantry id by name, and the ids returned for recipes then
// make up the meals and groups.
constexpr int kWater = 1, kProtein = 3;

// Values are keyed by nutrient number, and a number left out is stored as 0. A failed save ends
// the run through qFatal, as the figures checked later rest on these items.
void addItem(const QString& name, const QString& meas, const QString& cost,
             const QMap<int, QString>& values) {
    PantryItem item;
    item.name = name;
    item.meas = meas;
    item.costText = cost;
    for (int n = 1; n <= kNutrientCount; ++n)
        item.values[size_t(n)] = values.value(n, QStringLiteral("0"));
    if (!Pantry::save(*MDB, true, QString(), item))
        qFatal("cannot add %s", qPrintable(name));
}

qint64 addRecipe(const QString& name, const QString& servings, const QList<QStringList>& lines) {
    RecipeRecord recipe;
    recipe.name = name;
    recipe.servings = servings;
    // A fourth text in a line replaces the id looked up by name; 999 is passed that way to point
    // at an item that is not in the pantry.
    for (const QStringList& line : lines)
        recipe.rows << IngredientRow{line.at(0), line.at(1), line.at(2),
                                      line.size() > 3 ? line.at(3)
                                                      : MDB->Get_Pantry_ID(line.at(2))};
    return Recipes::save(*MDB, true, 0, recipe);
}

// Writes the rows by plain SQL, so a child may name a recipe that is not stored, such as 4242.
// Table names cannot be bound as parameters, so kind goes into the text: Meal gives T_Meal and
// MEAL_NAME.
qint64 addParent(const QString& kind, const QString& name, const QList<qint64>& recipes) {
    MDB->ADO_MAIN
        .query(QStringLiteral("INSERT INTO T_%1 (%2_NAME) VALUES (?)").arg(kind, kind.toUpper()))
        .bind(1, name)
        .exec();
    // Read before the child inserts, which could change the last row id.
    const qint64 id = MDB->ADO_MAIN.lastInsertRowId();
    for (qint64 recipe : recipes)
        MDB->ADO_MAIN.query(QStringLiteral("INSERT INTO T_%1_Child VALUES (?, ?)").arg(kind))
            .bind(1, id)
            .bind(2, recipe)
            .exec();
    return id;
}
} // namespace

class TestFigureTable : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // This order fixes the columns: in figures, index 0 is cost, 1 is water and 2 is protein.
    const QList<int> set{kWater, kProtein};

    // Unwraps the result unchecked, so the id must be that of a stored recipe.
    FigureTable recipe(qint64 id, int decimals = 2) {
        return *AnalysisEngine::recipeTable(*MDB, id, set, decimals);
    }

private slots:
    void initTestCase() { enterTestMode(); }
    void init() {
        db = openFreshDatabases();
        MDB->Nutrient_Selection = defaultNutrientSelection();
        // The value just under 0.13 tells the two paths apart: as a cost it is cut to 0.12, as
        // water it first becomes 0.13000000 and shows 0.13.
        addItem("Oats", "cup", "0.129999999", {{kProtein, "0.129"}, {kWater, "0.129999999"}});
        addItem("Whey", "cup", "0.000004", {{kProtein, "32"}});
    }
    void cleanup() { db.reset(); }

    void figures_are_cut_and_totals_cut_the_unrounded_sum() {
        const qint64 id = addRecipe("Porridge", "1", {{"1", "cup", "Oats"}, {"1", "cup", "Oats"}});
        const FigureTable table = recipe(id);
        QCOMPARE(table.caption, QStringLiteral("Porridge"));
        QCOMPARE(table.header, (QStringList{"Ingredient", "Cost", "Water (g)", "Protein (g)"}));
        QCOMPARE(table.members.size(), 2);
        QCOMPARE(table.members.at(0).label, QStringLiteral("Oats"));
        // Cost only cut; water rounded to 8 decimals first; protein 0.129 cut.
        QCOMPARE(table.members.at(0).figures, (QStringList{"    0.12", "    0.13", "    0.12"}));
        QCOMPARE(table.last.label, QStringLiteral("            Total - per serving"));
        // 0.259999998, 0.26000000 and 0.258: the sum of what the lines hold, then cut.
        QCOMPARE(table.last.figures, (QStringList{"    0.25", "    0.26", "    0.25"}));
        QCOMPARE(recipe(id, 6).members.at(0).figures.at(2), QStringLiteral("0.129000"));
    }

    void the_factor_converts_and_divides_by_servings() {
        // 1 1/2 tbsp of an item kept per cup, 2 servings: 1.5 / 16 / 2 of a cup.
        const qint64 id = addRecipe("Shake", "2", {{"1 1/2", "tbsp", "Whey"}});
        const FigureTable table = recipe(id, 4);
        // The factor is 0.046875, and times 32 g of protein that is 1.5.
        QCOMPARE(table.members.at(0).figures.at(2), QStringLiteral("  1.5000"));
        // The cost is 0.000004 times 0.046875, or 0.0000001875, small enough for general number
        // formatting to switch to an exponent.
        QCOMPARE(table.members.at(0).figures.at(0), QStringLiteral("  0.0000")); // never 1e-07
        QVERIFY(!table.last.figures.join("").contains('e'));
    }

    void rows_without_figures_are_left_out_of_the_totals() {
        const qint64 plain = addRecipe("Plain", "1", {{"1", "cup", "Oats"}});
        const qint64 id = addRecipe("Mixed", "1",
                                    {{"1", "cup", "Oats"},
                                     {"2", "each", "Whey"}, // no conversion
                                     {"1", "cup", "Lost", "999"}});
        const FigureTable table = recipe(id);
        QCOMPARE(table.members.at(1).label, QStringLiteral("Whey"));
        QCOMPARE(table.members.at(1).figures, (QStringList{"", "", ""}));
        QCOMPARE(table.members.at(2).label, QStringLiteral("*** Lost Pantry Item ****"));
        // Both bad lines keep their rows with blank figures, so the total must equal that of a
        // recipe holding the one good line.
        QCOMPARE(table.last.figures, recipe(plain).last.figures);
    }

    void empty_and_zero_serving_recipes_still_fill() {
        const FigureTable empty = recipe(addRecipe("Nothing", "4", {}));
        QCOMPARE(empty.members.size(), 0);
        QCOMPARE(empty.last.figures, (QStringList{"    0.00", "    0.00", "    0.00"}));
        const qint64 id = addRecipe("Zero", "4", {{"1", "cup", "Oats"}});
        // The zero is set after saving, so the engine itself meets zero servings: the row goes
        // blank and the total still reads 0.00.
        MDB->ADO_MAIN.exec("UPDATE T_Recipe SET RCPE_SERV = 0 WHERE RCPE_NAME = 'Zero'");
        const FigureTable zero = recipe(id);
        QCOMPARE(zero.members.at(0).figures, (QStringList{"", "", ""}));
        QCOMPARE(zero.last.figures.at(0), QStringLiteral("    0.00"));
        // An id without a recipe gives no table at all, unlike a recipe without lines, which gives
        // zeros.
        QVERIFY(!AnalysisEngine::recipeTable(*MDB, 12345, set, 2));
    }

    void meals_add_one_serving_of_each_recipe_and_groups_average() {
        const qint64 a = addRecipe("A", "1", {{"1", "cup", "Oats"}});
        // Two cups over two servings leave one cup, so a serving of B holds 32 g of protein.
        const qint64 b = addRecipe("B", "2", {{"2", "cup", "Whey"}});
        const Analysis_Type totalsA = Recipe_Serving_Totals(*MDB, a, 2);
        QCOMPARE(totalsA.Cost, QStringLiteral("    0.12"));
        QCOMPARE(totalsA.Values[kProtein], QStringLiteral("    0.12"));
        QCOMPARE(totalsA.Values[kWater], QStringLiteral("    0.13"));

        const qint64 meal = addParent("Meal", "Lunch", {a, a, b});
        const FigureTable lunch = *AnalysisEngine::mealTable(*MDB, meal, set, 2);
        QCOMPARE(lunch.members.size(), 3);
        QCOMPARE(lunch.last.label, AnalysisEngine::kTotalLabel);
        QCOMPARE(lunch.members.at(0).figures.at(2), QStringLiteral("    0.12"));
        // Adding the shown cells would give 32.24.
        QCOMPARE(lunch.last.figures.at(2), QStringLiteral("   32.25")); // 0.129 twice + 32
        QCOMPARE(Meal_Serving_Totals(*MDB, meal, 2).Values[kProtein], QStringLiteral("   32.25"));

        const qint64 group = addParent("Group", "Week", {a, b, 4242});
        const FigureTable week = *AnalysisEngine::groupTable(*MDB, group, set, 2);
        QCOMPARE(week.members.at(2).label, QStringLiteral("*** Lost Recipe ****"));
        QCOMPARE(week.last.label, AnalysisEngine::kAverageLabel);
        // The lost recipe adds nothing but still counts as a member; dividing by two would give
        // 16.06.
        QCOMPARE(week.last.figures.at(2), QStringLiteral("   10.70")); // 32.129 / 3

        // With no members there is nothing to divide by, and the average must still read as zeros.
        const FigureTable none =
            *AnalysisEngine::groupTable(*MDB, addParent("Group", "Empty", {}), set, 2);
        QCOMPARE(none.last.figures, (QStringList{"    0.00", "    0.00", "    0.00"}));
    }
};

QTEST_GUILESS_MAIN(TestFigureTable)
#include "tst_figure_table.moc"
