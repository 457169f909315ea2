// The nutrition label: its rounding rules at every boundary, the label of a
// known recipe and meal line by line, what it says when data is missing,
// and the overview charts' figures.
#include "data/tmdb.h"
#include "meals/recipe_collection.h"
#include "nutrition/dish_charts.h"
#include "nutrition/nutrition_label.h"
#include "pantry/pantry_item.h"
#include "recipes/recipe_store.h"
#include "test_support.h"

#include <QTest>

namespace {

// Values per unit of the item's measure, by catalogue number; the rest 0.
bool addItem(const QString& name, const QString& meas, double cost,
             const QMap<int, double>& values) {
    PantryItem item;
    item.name = name;
    item.meas = meas;
    // Costs and nutrient values are handed over as text, so the numbers are turned into strings
    // here.
    item.costText = QString::number(cost);
    // The map's keys are nutrient numbers and serve directly as indexes into the item's values. A
    // nutrient left out keeps the item's default, which the labels below count as a known 0: flour
    // has no entry 44, yet the pancakes show "Trans Fat 0g" and not "not known".
    for (auto it = values.begin(); it != values.end(); ++it)
        item.values[size_t(it.key())] = QString::number(it.value());
    return Pantry::save(*MDB, true, QString(), item);
}

// Each line holds amount, measure and pantry item name, in that order. The name is also used to
// look up the item's id, so the items must be saved before a recipe that uses them. An empty list
// gives a recipe without ingredients, which some tests need.
qint64 addRecipe(const QString& name, int servings, const QList<QStringList>& lines) {
    RecipeRecord recipe;
    recipe.name = name;
    recipe.servings = QString::number(servings);
    for (const QStringList& line : lines)
        recipe.rows << IngredientRow{line.at(0), line.at(1), line.at(2),
                                      MDB->Get_Pantry_ID(line.at(2))};
    return Recipes::save(*MDB, true, 0, recipe);
}

// Calories 2, protein 3, fat 4, carbohydrate 6, fibre 7, sugars 8, calcium
// 9, iron 10, potassium 13, sodium 14, saturated 40, cholesterol 43, trans 44.
const QMap<int, double> kFlour{{2, 455}, {3, 13},   {4, 1.2},  {6, 95}, {7, 3.4}, {8, 0.3},
                               {9, 19},  {10, 5.8}, {13, 134}, {14, 3}, {40, 0.2}};
// The only item here with cholesterol or trans fat, so those two label lines come from the eggs
// alone.
const QMap<int, double> kEgg{{2, 72},   {3, 6.3}, {4, 4.8}, {6, 0.4},  {8, 0.2},  {9, 28},
                             {10, 0.9}, {13, 69}, {14, 71}, {40, 1.6}, {43, 186}, {44, 0.02}};
const QMap<int, double> kOil{{2, 120}, {4, 14}, {10, 0.1}, {40, 2}};

} // namespace

// Saves a small pantry and a pancake recipe into fresh databases before each test, then reads
// labels and chart figures back through the same functions for recipes and meals. The rounding
// rules are checked first by themselves with data tables, then as part of whole labels compared
// line by line. The expected figures follow from the flour, egg and oil values above, so a change
// to those maps changes the expected texts too.
class TestNutritionLabel : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // Id of the recipe saved by init(), set anew for each test because the databases are new as
    // well.
    qint64 pancakes = 0;

private slots:
    void initTestCase() { enterTestMode(); }
    void init() {
        // New databases for each test matter here, since one test overwrites the servings of every
        // recipe and empties a pantry value.
        db = openFreshDatabases();
        QVERIFY(db);
        QVERIFY(addItem("Flour", "cup", 0.5, kFlour));
        QVERIFY(addItem("Egg", "each", 0.25, kEgg));
        QVERIFY(addItem("Oil", "tbsp", 0.2, kOil));
        // Each line uses its item's own measure, so no conversion is involved. Two units of each
        // over 4 servings make a serving half a unit of each: (455 + 72 + 120) / 2 = 323.5 kcal.
        pancakes = addRecipe("Pancakes", 4,
                             {{"2", "cup", "Flour"}, {"2", "each", "Egg"}, {"2", "tbsp", "Oil"}});
        QVERIFY(pancakes > 0);
    }
    void cleanup() { db.reset(); }

    void rounding_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("shown");
        // The rows sit on both sides of each step. Calories go to the nearest 5 up to 50 and to
        // the nearest 10 above, halves upward: 27.5 is 5.5 fives and gives 30, while 50.1 is 5.01
        // tens and gives 50. Fat goes by halves of a gram below 5: 4.74 is 9.48 halves and gives
        // 4.5g, 4.75 is 9.5 halves and gives 5g. The last two rows expect a negative amount and a
        // NaN to come out as zero.
        const struct {
            const char* rule;
            double amount;
            const char* shown;
        } cases[] = {
            {"calories", 4.99, "0"},
            {"calories", 5, "5"},
            {"calories", 27.5, "30"},
            {"calories", 50, "50"},
            {"calories", 50.1, "50"},
            {"calories", 55, "60"},
            {"fat", 0.49, "0g"},
            {"fat", 0.5, "0.5g"},
            {"fat", 4.74, "4.5g"},
            {"fat", 4.75, "5g"},
            {"fat", 4.99, "5g"},
            {"fat", 5, "5g"},
            {"fat", 5.5, "6g"},
            {"cholesterol", 1.99, "0mg"},
            {"cholesterol", 2, "less than 5mg"},
            {"cholesterol", 5, "less than 5mg"},
            {"cholesterol", 5.01, "5mg"},
            {"cholesterol", 7.5, "10mg"},
            {"sodium", 4.99, "0mg"},
            {"sodium", 5, "5mg"},
            {"sodium", 140, "140mg"},
            {"sodium", 140.1, "140mg"},
            {"sodium", 145, "150mg"},
            {"grams", 0.49, "0g"},
            {"grams", 0.5, "less than 1g"},
            {"grams", 0.99, "less than 1g"},
            {"grams", 1, "1g"},
            {"grams", 1.5, "2g"},
            {"calcium", 23.5, "20mg"},
            {"calcium", 25, "30mg"},
            {"iron", 3.45, "3.5mg"},
            {"iron", 2.04, "2mg"},
            {"vitaminD", 0.05, "0.1mcg"},
            {"calories", -3, "0"},
            {"fat", std::nan(""), "0g"},
        };
        // The rule and amount form the row's name, such as "calories 4.99", so a failing boundary
        // can be told from the test output.
        for (const auto& c : cases)
            QTest::addRow("%s %g", c.rule, c.amount) << c.rule << c.amount << c.shown;
    }
    void rounding() {
        QFETCH(QString, rule);
        QFETCH(double, amount);
        // Maps the rule names of the data table to the functions. An unlisted name would make
        // value() return a null function pointer, which is then called, so a new rule needs an
        // entry here as well as its rows.
        const QHash<QString, QString (*)(double)> rules{{"calories", LabelRounding::calories},
                                                        {"fat", LabelRounding::fat},
                                                        {"cholesterol", LabelRounding::cholesterol},
                                                        {"sodium", LabelRounding::sodium},
                                                        {"grams", LabelRounding::grams},
                                                        {"calcium", LabelRounding::calcium},
                                                        {"iron", LabelRounding::iron},
                                                        {"vitaminD", LabelRounding::vitaminD}};
        QTEST(rules.value(rule)(amount), "shown");
    }

    // Both columns start from the same percentage. The nutrient column is the nearest whole
    // percent, so 12.5 gives 13. The vitamin column is coarser: 0 below 2, then steps of 2 up to
    // 10, of 5 up to 50 and of 10 above. So 3 is 1.5 twos and gives 4, 12.5 is 2.5 fives and gives
    // 15, and 55 is 5.5 tens and gives 60.
    void daily_values_data() {
        QTest::addColumn<double>("percent");
        QTest::addColumn<int>("nutrient");
        QTest::addColumn<int>("vitamin");
        QTest::newRow("1.99") << 1.99 << 2 << 0;
        QTest::newRow("2") << 2.0 << 2 << 2;
        QTest::newRow("3 halves up") << 3.0 << 3 << 4;
        QTest::newRow("10") << 10.0 << 10 << 10;
        QTest::newRow("10.01") << 10.01 << 10 << 10;
        QTest::newRow("12.5") << 12.5 << 13 << 15;
        QTest::newRow("50") << 50.0 << 50 << 50;
        QTest::newRow("50.01") << 50.01 << 50 << 50;
        QTest::newRow("55") << 55.0 << 55 << 60;
    }
    void daily_values() {
        QFETCH(double, percent);
        // Against a daily amount of 300 the percent's amount is 3 times it.
        QTEST(LabelRounding::dailyValue(percent * 3, 300), "nutrient");
        QTEST(LabelRounding::vitaminDailyValue(percent * 3, 300), "vitamin");
    }

    void a_recipe_label_from_unrounded_figures() {
        QString failure;
        const std::optional<NutritionLabel> label = recipeLabel(*MDB, pancakes, &failure);
        QVERIFY(label);
        QCOMPARE(failure, QString());
        QCOMPARE(label->caption, QStringLiteral("Pancakes"));
        // Per serving: 323.5 kcal, fat 10 g, saturated 1.9 g (9.5% -> 10%),
        // cholesterol 93 mg, sodium 37 mg, carbohydrate 47.7 g, fibre 1.7 g,
        // sugars 0.25 g, protein 9.65 g, calcium 23.5 mg (1.8% -> 0%), iron
        // 3.4 mg (18.9% -> 20%), potassium 101.5 mg (2.2% -> 2%).
        const QStringList expected{
            "Nutrition Facts",
            "4 servings per recipe",
            "Serving size 1 serving",
            "Calories 320",
            "Total Fat 10g 13%",
            "Saturated Fat 2g 10%",
            "Trans Fat 0g",
            "Cholesterol 95mg 31%",
            "Sodium 35mg 2%",
            "Total Carbohydrate 48g 17%",
            "Dietary Fiber 2g 6%",
            "Total Sugars 0g",
            "Includes Added Sugars not known",
            "Protein 10g",
            "Vitamin D not known",
            "Calcium 20mg 0%",
            "Iron 3.4mg 20%",
            "Potassium 100mg 2%",
            NutritionLabel::kDailyValueNote,
            "Not known from the data: Added Sugars, Vitamin D.",
            "Trans fat is as entered for the pantry items: the USDA data holds none.",
        };
        // Percentages come from the unrounded amounts: 93 mg of cholesterol is 31% of 300, whereas
        // the 95mg shown would give 32%.
        QCOMPARE(label->textLines(), expected);
    }

    void a_meal_label_is_one_serving_of_each_recipe() {
        // With one serving, the fried egg adds a whole egg to the meal, while the pancakes add a
        // quarter of their recipe.
        const qint64 friedEgg = addRecipe("Fried egg", 1, {{"1", "each", "Egg"}});
        const qint64 meal = Collections::save(
            *MDB, mealKind(), true, 0, "Breakfast", QString(), QString(),
            {{"Pancakes", QString::number(pancakes)}, {"Fried egg", QString::number(friedEgg)}});
        QVERIFY(meal > 0);
        const std::optional<NutritionLabel> label = mealLabel(*MDB, meal, nullptr);
        QVERIFY(label);
        // The amounts are added before rounding: 323.5 + 72 = 395.5 kcal is shown as 400, whereas
        // the two recipes' rounded 320 and 70 would add up to 390. Sugars are 0.25 + 0.2 = 0.45 g
        // and still show as 0g.
        const QStringList expected{
            "Nutrition Facts",
            "1 serving per meal",
            "Serving size 1 serving of each recipe",
            "Calories 400",
            "Total Fat 15g 19%",
            "Saturated Fat 3.5g 18%",
            "Trans Fat 0g",
            "Cholesterol 280mg 93%",
            "Sodium 110mg 5%",
            "Total Carbohydrate 48g 17%",
            "Dietary Fiber 2g 6%",
            "Total Sugars 0g",
            "Includes Added Sugars not known",
            "Protein 16g",
            "Vitamin D not known",
            "Calcium 50mg 4%",
            "Iron 4.3mg 25%",
            "Potassium 170mg 4%",
            NutritionLabel::kDailyValueNote,
            "Not known from the data: Added Sugars, Vitamin D.",
            "Trans fat is as entered for the pantry items: the USDA data holds none.",
        };
        QCOMPARE(label->textLines(), expected);
    }

    // What is missing is said, never shown as 0, a NaN or a negative figure.
    void missing_data_is_named_not_counted_as_zero() {
        // NULL stands for a value nobody entered, as opposed to a stored 0.
        QVERIFY(
            MDB->ADO_MAIN.exec("UPDATE T_Pantry SET TRANS_FAT = NULL WHERE PANTRY_NAME = 'Egg'"));
        // Flour is measured by the cup, and no conversion leads there from "each", so its line is
        // left out. Two eggs over two servings leave 72 kcal.
        const qint64 broken = addRecipe("Odd", 2, {{"1", "each", "Flour"}, {"2", "each", "Egg"}});
        const std::optional<NutritionLabel> label = recipeLabel(*MDB, broken, nullptr);
        QVERIFY(label);
        QCOMPARE(label->calories, QStringLiteral("70")); // the eggs only: 72 kcal
        // The lines start after the calories, which have a field of their own: total fat is 0,
        // saturated fat 1 and trans fat 2.
        QCOMPARE(label->lines.at(2).text(), QStringLiteral("Trans Fat not known"));
        QCOMPARE(label->notes,
                 QStringList({"Not counted: 1 of 2 ingredient lines (no conversion to the pantry "
                              "item's measure, or a lost pantry item).",
                              "Not known from the data: Trans Fat, Added Sugars, Vitamin D."}));

        // There is no WHERE clause, so every recipe saved so far now has 0 servings; the label has
        // to cope without dividing by it.
        QVERIFY(MDB->ADO_MAIN.exec("UPDATE T_Recipe SET RCPE_SERV = 0"));
        const std::optional<NutritionLabel> none = recipeLabel(*MDB, broken, nullptr);
        QVERIFY(none);
        QCOMPARE(none->servingsText, QStringLiteral("0 servings per recipe"));
        QCOMPARE(none->notes.first(),
                 QStringLiteral("The recipe has no servings, so nothing is given per serving."));
        QCOMPARE(none->calories, QString());
        for (const LabelLine& line : none->lines)
            QVERIFY2(!line.known(), qPrintable(line.text()));
        // The hyphen check covers whole lines, notes included, so a hyphen in any label text would
        // fail here just as a minus sign would.
        for (const QString& line : none->textLines())
            QVERIFY2(!line.contains("nan") && !line.contains('-'), qPrintable(line));

        // Saved after the update, so it keeps its 2 servings and the first note is about the
        // ingredients.
        const qint64 empty = addRecipe("Empty", 2, {});
        QCOMPARE(recipeLabel(*MDB, empty, nullptr)->notes.first(),
                 QStringLiteral("The recipe has no ingredients."));
        // An id without a recipe gives no label at all, unlike an empty recipe, which still gets
        // one with a note.
        QVERIFY(!recipeLabel(*MDB, 999999, nullptr));
    }

    void chart_figures_of_a_recipe() {
        const std::optional<DishCharts> charts = recipeCharts(*MDB, pancakes);
        QVERIFY(charts);
        // Per serving: protein 9.65 g, carbohydrate 47.7 g, fat 10 g.
        const double protein = 9.65 * 4, carbohydrate = 47.7 * 4, fat = 10.0 * 9;
        // The shares are parts of this sum, not of the calories on the label: 38.6 + 190.8 + 90 =
        // 319.4 against 323.5 kcal. Protein is then 38.6 / 319.4, about 12.1%, and the three
        // shares add up to 100.
        const double sum = protein + carbohydrate + fat;
        QCOMPARE(charts->calorieSources.size(), 3);
        const QList<double> kcal{protein, carbohydrate, fat};
        const QStringList names{"Protein", "Carbohydrate", "Fat"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(charts->calorieSources[i].name, names[i]);
            QCOMPARE(charts->calorieSources[i].kcal, kcal[i]);
            QCOMPARE(charts->calorieSources[i].percent, kcal[i] / sum * 100);
        }
        // Costs per serving, largest first: flour 0.25, egg 0.125, oil 0.1.
        QStringList bars;
        // Name and cost are joined into one text so that a single comparison checks order and
        // amounts. Flour, for example, is 2 cups at 0.5 over 4 servings, 0.25.
        for (const DishCharts::Bar& bar : charts->costs)
            bars << QStringLiteral("%1 %2").arg(bar.name).arg(bar.cost);
        QCOMPARE(bars, QStringList({"Flour 0.25", "Egg 0.125", "Oil 0.1"}));

        // Without ingredients there are still charts to return, but their list of calorie sources
        // is empty, so no share of a zero sum is worked out.
        const qint64 empty = addRecipe("Water", 1, {});
        QVERIFY(recipeCharts(*MDB, empty)->calorieSources.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNutritionLabel)
#include "tst_nutrition_label.moc"
