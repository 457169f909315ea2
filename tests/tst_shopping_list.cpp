// The shopping list: lines summed per pantry item in its own measure with
// their costs, unconvertible and lost lines on their own, batches, and the
// window's commands; the command line gives the same list.
#include "data/cust_settings.h"
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "meals/frm_meals.h"
#include "recipe_fixture.h"
#include "recipes/frm_rcpe_list.h"
#include "recipes/frm_shopping_list.h"
#include "text/csv_text.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using Source = ShoppingLists::Source;

namespace {
// Runs the external pdftotext program and returns what it prints. The "-" sends the text to
// standard output instead of a file, and -layout keeps the columns side by side, which the
// patterns matched later rely on. If the program cannot start there is no output, so the result is
// empty and those matches fail.
QString pdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, "-"});
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
} // namespace

// Each test starts from fresh databases holding the recipes Cake and Toast and the meal Breakfast.
// The tests open the list through the menu of the meal or recipe list, then compare the grid with
// fixed cells and with the command line's output.
class TestShoppingList : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;

    // Stores a meal with its lower-cased name as key and one child row per entry of recipes, so a
    // recipe given twice counts twice. An entry that reads as a nonzero number is taken as a
    // recipe id as it stands, which lets a test link a recipe that does not exist; other entries
    // are looked up by name.
    void addMeal(const QString& name, const QStringList& recipes) {
        MDB->ADO_MAIN.query("INSERT INTO T_Meal (MEAL_NAME, MEAL_NAME_KEY) VALUES (?, ?)")
            .bind(1, name)
            .bind(2, name.toLower())
            .exec();
        // Read before the child rows go in, because each further insert may change the last row
        // id.
        const qint64 meal = MDB->ADO_MAIN.lastInsertRowId();
        for (const QString& recipe : recipes)
            MDB->ADO_MAIN.query("INSERT INTO T_Meal_Child VALUES (?, ?)")
                .bind(1, meal)
                .bind(2, recipe.toLongLong() ? recipe : MDB->Get_Rcpe_ID(recipe))
                .exec();
    }

    // Breakfast is the only meal init() adds, so the first entry of the list is the one the menu
    // command acts on.
    ShoppingListWindow* openFromMealList() {
        auto* meals = showListAtFirstEntry<Tfrm_meal_list>(ScreenName::frm_meal_list);
        child<QAction>(meals, "menuShoppingList")->trigger();
        return testRun().screens().existing<ShoppingListWindow>(ScreenName::kShoppingList);
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    // Qt Test runs this before every test function and every data row, so no batch count or grid
    // carries over.
    void init() {
        db = openFreshGuiDatabases();
        // The expected costs below have two decimals because of this setting.
        MDB->Cust_Settings.Decimal_Pt = 2;
        addTestPantry(); // flour 0.25 a cup, butter 0.1 a tbsp, eggs 0.2 each
        // 8 tbsp of flour is half a cup; a dozen has no conversion to each;
        // the last line's pantry item is gone.
        addTestRecipe("Cake", {{"2", "cup", "Flour"},
                               {"4", "tbsp", "Butter"},
                               {"3", "each", "Eggs"},
                               {"8", "tbsp", "Flour"},
                               {"1", "dozen", "Eggs"}});
        RecipeRecord toast;
        toast.name = "Toast";
        toast.servings = "1";
        // These rows name their pantry items by id, so the Jam line can carry 99999, an id no
        // pantry item has here.
        toast.rows = {{"1 1/2", "tbsp", "Butter", MDB->Get_Pantry_ID("Butter")},
                      {"1", "tsp", "Butter", MDB->Get_Pantry_ID("Butter")},
                      {"1", "cup", "Jam", "99999"}};
        // A failed check in init() makes Qt Test skip the test function, so no test runs without
        // Toast.
        QVERIFY(Recipes::save(*MDB, true, 0, toast) > 0);
        // Toast twice, and a recipe that is gone.
        addMeal("Breakfast", {"Cake", "Toast", "Toast", "99998"});
        testRun().screens().add(ScreenName::frm_meal_list, [](QWidget* owner) {
            return new Tfrm_meal_list(testRun(), *MDB, owner);
        });
        testRun().screens().add(ScreenName::frm_rcpe_list, [](QWidget* owner) {
            return new Tfrm_rcpe_list(testRun(), *MDB, owner);
        });
        testRun().screens().add(ScreenName::kShoppingList,
                                [](QWidget* owner) { return new ShoppingListWindow(*MDB, owner); });
    }
    void cleanup() {
        // An answer still queued means that a dialog the test expected never opened.
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        resetGuiState();
        // The databases go last, as the screens were built on *MDB.
        db.reset();
    }

    // Every recipe counted as often as the meal holds it, every line once per
    // batch, summed in the item's measure; the rest on their own, unpriced.
    void a_meal_is_summed_per_item_and_priced() {
        ShoppingListWindow* window = openFromMealList();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Shopping List - Breakfast"));
        // Butter is 4 tbsp from Cake plus twice 1 1/2 tbsp and 1 tsp (1/3 tbsp) from Toast, 7 2/3
        // in all. At 0.1 that is 0.7667, shown cut to 0.76, as 0.625 for the flour is cut to 0.62.
        // The total adds the uncut costs, 0.7667 + 0.6 + 0.625 = 1.9917, so it shows 1.99 although
        // the shown costs add up to 1.98.
        const QList<QStringList> oneBatch{{"Amount", "Measure", "Item", "Cost"},
                                          {"2", "cup", "*** Lost Pantry Item ****", "not priced"},
                                          {"1", "", "*** Lost Recipe ****", "not priced"},
                                          {"7 2/3", "tbsp", "Butter", "0.76"},
                                          {"1", "dozen", "Eggs", "not priced"},
                                          {"3", "each", "Eggs", "0.60"},
                                          {"2 1/2", "cup", "Flour", "0.62"},
                                          {"", "", "Total cost", "1.99"}};
        QCOMPARE(shownCells(window->SGrid), oneBatch);
        // The three unpriced lines are the lost item, the lost recipe and the dozen eggs. The
        // heading and total rows are not counted.
        QCOMPARE(window->StatusBar->currentMessage(), QStringLiteral(" 6 lines, 3 not priced"));

        // Two batches: typed into the field and taken with Enter.
        QTest::keyClick(window->editBatches, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(window->editBatches, "2");
        QTest::keyClick(window->editBatches, Qt::Key_Return);
        // Costs are worked out anew from the doubled amounts, not doubled as shown: butter is 15
        // 1/3 x 0.1 = 1.533, so 1.53 and not twice 0.76.
        const QList<QStringList> twoBatches{{"Amount", "Measure", "Item", "Cost"},
                                            {"4", "cup", "*** Lost Pantry Item ****", "not priced"},
                                            {"2", "", "*** Lost Recipe ****", "not priced"},
                                            {"15 1/3", "tbsp", "Butter", "1.53"},
                                            {"2", "dozen", "Eggs", "not priced"},
                                            {"6", "each", "Eggs", "1.20"},
                                            {"5", "cup", "Flour", "1.25"},
                                            {"", "", "Total cost", "3.98"}};
        QCOMPARE(shownCells(window->SGrid), twoBatches);
        QCOMPARE(window->windowTitle(), QStringLiteral("Shopping List - Breakfast, 2 batches"));
        child<QAction>(window, "menuCopyText")->trigger();
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied,
                 QStringLiteral("Breakfast, 2 batches\n\n"
                                "Amount  Measure  Item                       Cost\n"
                                "     4  cup      *** Lost Pantry Item ****  not priced\n"
                                "     2           *** Lost Recipe ****       not priced\n"
                                "15 1/3  tbsp     Butter                           1.53\n"
                                "     2  dozen    Eggs                       not priced\n"
                                "     6  each     Eggs                             1.20\n"
                                "     5  cup      Flour                            1.25\n"
                                "                 Total cost                       3.98\n"));

        // The command line gives the same list.
        auto [code, text] = runTool({"shopping-list", "meal", "BREAKFAST", "--times", "2", "--dir",
                                     db->dir(), "--format", "csv"});
        // The meal was given as BREAKFAST, so names match whatever their case.
        QCOMPARE(code, 0);
        QCOMPARE(text, CsvText::fromGrid(twoBatches));
        std::tie(code, text) =
            runTool({"shopping-list", "meal", "Breakfast", "--times", "2", "--dir", db->dir()});
        QCOMPARE(code, 0);
        // Without --format the tool prints the same text that the window copies.
        QCOMPARE(text, copied);
        std::tie(code, text) =
            runTool({"shopping-list", "recipe", "toast", "--dir", db->dir(), "--format", "json"});
        QCOMPARE(code, 0);
        const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
        QCOMPARE(json["name"].toString(), QStringLiteral("Toast"));
        const QJsonArray lines = json["lines"].toArray();
        QCOMPARE(lines.size(), 2);
        // The JSON gives the amount as a decimal, 1 1/2 tbsp + 1/3 tbsp = 1.833, where the grid
        // would show a fraction. The lost Jam line sorts first, so butter is at index 1.
        QCOMPARE(lines.at(1).toObject()["amount"].toString(), QStringLiteral("1.833"));
        QVERIFY(lines.at(0).toObject()["cost"].isNull());
        // The total is the uncut number, about 0.1833, hence the comparison within a tolerance.
        QVERIFY(qAbs(json["totalCost"].toDouble() - 0.1 * (1.5 + 1.0 / 3)) < 1e-9);
    }

    // 0 and 1001 lie just outside the accepted range of 1 to 1000; the other rows are not whole
    // numbers at all.
    void bad_batches_and_names_are_refused_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("none") << "0";
        QTest::newRow("too many") << "1001";
        QTest::newRow("a decimal") << "1.5";
        QTest::newRow("a word") << "two";
        QTest::newRow("empty") << "";
    }
    // A refused count puts back the one the figures are for.
    void bad_batches_and_names_are_refused() {
        QFETCH(QString, typed);
        ShoppingListWindow* window = openFromMealList();
        // The Backspace matters for the empty row: typing "" sends no keys, so without it the old
        // count would stay in the field and be accepted again.
        const auto enterBatches = [window](const QString& count) {
            QTest::keyClick(window->editBatches, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(window->editBatches, Qt::Key_Backspace);
            QTest::keyClicks(window->editBatches, count);
            QTest::keyClick(window->editBatches, Qt::Key_Return);
        };
        // A valid count other than the initial 1 comes first, so that going back to 3 can be told
        // from a reset to the start.
        enterBatches("3");
        const QList<QStringList> before = shownCells(window->SGrid);
        QCOMPARE(before.at(1).at(0), QStringLiteral("6")); // 2 cup of the lost item, thrice
        enterBatches(typed);
        // The list holds exactly one text, so the refusal must be shown once only, and the
        // accepted 3 must have shown nothing.
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Batches must be a whole number from 1 to 1,000"});
        QCOMPARE(window->editBatches->text(), QStringLiteral("3"));
        // The restored count is left selected, so the next typing replaces it.
        QCOMPARE(window->editBatches->selectedText(), QStringLiteral("3"));
        QCOMPARE(shownCells(window->SGrid), before);
        QCOMPARE(window->windowTitle(), QStringLiteral("Shopping List - Breakfast, 3 batches"));

        auto [code, text] =
            runTool({"shopping-list", "meal", "Breakfast", "--times", typed, "--dir", db->dir()});
        // Exit code 2 stands for a bad argument, while a name that is not found gives 1.
        QCOMPARE(code, 2);
        QCOMPARE(text, QStringLiteral("norvane-db shopping-list: --times is a whole number from 1 "
                                      "to 1000\n"));
    }

    void a_name_that_does_not_exist_fails() {
        auto [code, text] = runTool({"shopping-list", "group", "Lunch", "--dir", db->dir()});
        QCOMPARE(code, 1);
        QCOMPARE(text, QStringLiteral("norvane-db shopping-list: no group is called \"Lunch\"\n"));
    }

    // Print, CSV and the clipboard carry what the window shows.
    void the_list_prints_exports_and_copies() {
        auto* recipes = showListAtFirstEntry<Tfrm_rcpe_list>(ScreenName::frm_rcpe_list);
        // Makes sure the command below acts on Cake, whose figures are expected.
        QCOMPARE(recipes->selected(), QStringLiteral("Cake"));
        child<QAction>(recipes, "menuShoppingList")->trigger();
        auto* window = testRun().screens().existing<ShoppingListWindow>(ScreenName::kShoppingList);
        QVERIFY(window);
        const QList<QStringList> cake{
            {"Amount", "Measure", "Item", "Cost"}, {"4", "tbsp", "Butter", "0.40"},
            {"1", "dozen", "Eggs", "not priced"},  {"3", "each", "Eggs", "0.60"},
            {"2 1/2", "cup", "Flour", "0.62"},     {"", "", "Total cost", "1.62"}};
        QCOMPARE(shownCells(window->SGrid), cake);

        child<QAction>(window, "menuCopyText")->trigger();
        // In the Amount column whole numbers are set to the right, while 2 1/2 starts at the left
        // and is padded to the column's width.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Cake\n\n"
                                "Amount  Measure  Item        Cost\n"
                                "     4  tbsp     Butter            0.40\n"
                                "     1  dozen    Eggs        not priced\n"
                                "     3  each     Eggs              0.60\n"
                                "2 1/2   cup      Flour             0.62\n"
                                "                 Total cost        1.62\n"));

        QTemporaryDir out;
        const QString csv = out.filePath("cake.csv");
        // The answer has to be queued before the command is triggered, since the save dialog takes
        // it while the command runs. The same holds for the print answer below.
        Dialogs::Testing::answerSaveFile(csv);
        child<QAction>(window, "Menu_Export_CSVFile")->trigger();
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(file.readAll()), CsvText::fromGrid(cake));

        const QString pdf = out.filePath("cake.pdf");
        Dialogs::Testing::answerPrint(pdf);
        child<QAction>(window, "menuPrintList")->trigger();
        const QString text = pdfText(pdf);
        // The lines are regular expressions because the gap before the cost column depends on the
        // page layout. In print the amount, measure and item run together as one text, unlike the
        // grid's separate cells.
        for (const char* line :
             {"Cake", "Batches: 1\\s+Cost", "4 tbsp Butter\\s+0.40", "1 dozen Eggs\\s+not priced",
              "2 1/2 cup Flour\\s+0.62", "Total cost\\s+1.62"})
            QVERIFY2(text.contains(QRegularExpression(line)),
                     qPrintable(QString(line) + "\n" + text));
    }
};

// Supplies main(). The class with Q_OBJECT is declared in this source file, so the generated moc
// code has to be included after it.
QTEST_MAIN(TestShoppingList)
#include "tst_shopping_list.moc"
