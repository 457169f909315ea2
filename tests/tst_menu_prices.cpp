// Menu prices: each recipe's cost per serving against the price the menu
// asks, with food cost and margin; entered on the keypad, saved in one
// transaction, sorted by any column, exported, printed on the card, and
// the same from norvane-db menu-prices.
#include "data/cust_settings.h"
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "recipe_fixture.h"
#include "recipes/frm_menu_prices.h"
#include "recipes/recipe_card.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

class TestMenuPrices : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    QTemporaryDir out;
    MenuPricesWindow* window = nullptr;

    QVariant storedPrice(const QString& recipe) {
        return MDB->ADO_MAIN.scalar("SELECT RCPE_MENU_PRICE FROM T_Recipe WHERE RCPE_NAME = ?",
                                    {recipe});
    }
    void enterPrice(const QString& recipe, const QString& keys) {
        const QList<QTableWidgetItem*> found = window->SGrid->findItems(recipe, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        window->SGrid->setCurrentCell(found.first()->row(), 2);
        answerKeypad(this, keys);
        child<QAction>(window, "menuItemEditPrice")->trigger();
    }
    void clickHeader(int column) {
        QHeaderView* header = window->SGrid->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    QString writeFile(const QString& name, const QByteArray& text) {
        QFile file(out.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return file.fileName();
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void init() {
        db = openFreshGuiDatabases();
        MDB->Cust_Settings.Decimal_Pt = 2;
        addTestPantry(); // flour 0.25 a cup, butter 0.1 a tbsp, eggs 0.2 each
        // 1.00 a serving; 0.30 a serving; 0.50 a serving.
        QVERIFY(addTestRecipe("Cake", {{"8", "cup", "Flour"}, {"20", "tbsp", "Butter"}}) > 0);
        QVERIFY(addTestRecipe("Omelette", {{"3", "each", "Eggs"}, {"1", "tbsp", "Butter"}}, "2") >
                0);
        QVERIFY(addTestRecipe("Bread", {{"2", "cup", "Flour"}}, "1") > 0);
        MDB->ADO_MAIN.exec("UPDATE T_Recipe SET RCPE_MENU_PRICE = 4 WHERE RCPE_NAME = 'Cake'");
        testRun().screens().add(ScreenName::kMenuPrices,
                                [](QWidget* owner) { return new MenuPricesWindow(*MDB, owner); });
        window = testRun().screens().screen<MenuPricesWindow>(ScreenName::kMenuPrices);
        QVERIFY(window->fill());
        window->show();
    }
    void cleanup() {
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        window = nullptr;
        resetGuiState();
        db.reset();
    }

    // Every recipe with its cost per serving; food cost and margin where a
    // price is set; a price typed on the keypad counts at once and is
    // written by Save.
    void prices_are_entered_and_saved() {
        QCOMPARE(shownCells(window->SGrid),
                 (QList<QStringList>{{"Bread", "0.50", "", "", ""},
                                     {"Cake", "1.00", "4.00", "25.0%", "3.00"},
                                     {"Omelette", "0.35", "", "", ""}}));
        QCOMPARE(window->StatusBar->currentMessage(), QStringLiteral(" 3 recipes, 1 priced"));

        enterPrice("Omelette", "3.5");
        QCOMPARE(shownCells(window->SGrid).at(2),
                 (QStringList{"Omelette", "0.35", "3.50", "10.0%", "3.15"}));
        QCOMPARE(window->StatusBar->currentMessage(),
                 QStringLiteral(" 3 recipes, 2 priced, not saved"));
        QVERIFY(storedPrice("Omelette").isNull());
        child<QAction>(window, "Menu_Item_Save")->trigger();
        QCOMPARE(storedPrice("Omelette").toDouble(), 3.5);
        QCOMPARE(window->StatusBar->currentMessage(), QStringLiteral(" 3 recipes, 2 priced"));

        // A cleared price is no price.
        window->SGrid->setCurrentCell(1, 2);
        child<QAction>(window, "menuItemClearPrice")->trigger();
        QCOMPARE(shownCells(window->SGrid).at(1), (QStringList{"Cake", "1.00", "", "", ""}));
        // Closing with a change asks; No keeps the window and the change.
        Dialogs::Testing::answerConfirm(false);
        window->close();
        QVERIFY(window->isVisible());
        QCOMPARE(Dialogs::Testing::shownTexts().last(),
                 QStringLiteral("Do you want to close without saving?"));
        QVERIFY(window->save());
        QVERIFY(storedPrice("Cake").isNull());
    }

    // A click on a column's title sorts by it, figures by value with the
    // unpriced after them; a second click turns the order round.
    void a_click_on_a_title_sorts_by_it() {
        clickHeader(1);
        QCOMPARE(shownColumn(window->SGrid, 0), (QStringList{"Omelette", "Bread", "Cake"}));
        clickHeader(3);
        QCOMPARE(shownColumn(window->SGrid, 0).first(), QStringLiteral("Cake"));
        clickHeader(3);
        QCOMPARE(shownColumn(window->SGrid, 0).last(), QStringLiteral("Cake"));
        // A price entered in a sorted grid lands on the recipe chosen.
        enterPrice("Bread", "2");
        QVERIFY(window->save());
        QCOMPARE(storedPrice("Bread").toDouble(), 2.0);
        QVERIFY(storedPrice("Omelette").isNull());
    }

    // The export has the titles and every row as shown.
    void the_grid_exports_with_its_titles() {
        const QString path = out.filePath("menu.csv");
        Dialogs::Testing::answerSaveFile(path);
        child<QAction>(window, "Menu_Export_CSVFile")->trigger();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QStringLiteral("Recipe,Cost/Serving,\"Menu Price\",\"Food Cost %\",Margin\r\n"
                                "Bread,0.50,,,\r\n"
                                "Cake,1.00,4.00,25.0%,3.00\r\n"
                                "Omelette,0.35,,,\r\n"));
    }

    // The card prints the price and the food cost when there is a price.
    void the_card_prints_price_and_food_cost() {
        const RecipeCard cake =
            *RecipeCard::of(*MDB, MDB->Get_Rcpe_ID("Cake").toLongLong(), nullptr);
        QCOMPARE(cake.menuPrice, QStringLiteral("4.00"));
        QCOMPARE(cake.foodCost, QStringLiteral("25.0%"));
        const RecipeCard bread =
            *RecipeCard::of(*MDB, MDB->Get_Rcpe_ID("Bread").toLongLong(), nullptr);
        QCOMPARE(bread.menuPrice, QString());
        QCOMPARE(bread.foodCost, QString());
    }

    void the_command_line_shows_and_imports_prices() {
        auto [code, text] = runTool({"menu-prices", "--format", "csv", "--dir", db->dir()});
        QCOMPARE(code, 0);
        QCOMPARE(text,
                 QStringLiteral("Recipe,Cost/Serving,\"Menu Price\",\"Food Cost %\",Margin\r\n"
                                "Bread,0.50,,,\r\nCake,1.00,4.00,25.0%,3.00\r\n"
                                "Omelette,0.35,,,\r\n"));

        // One bad row and nothing is written.
        const QString bad =
            writeFile("bad.csv", "name,price\nbread,2.5\nScones,3\nOmelette,-1\nCAKE,\n");
        std::tie(code, text) = runTool({"menu-prices", "import", bad, "--dir", db->dir()});
        QCOMPARE(code, 1);
        QCOMPARE(text, QStringLiteral("bad.csv line 3: no recipe is called \"Scones\"\n"
                                      "bad.csv line 4: \"-1\" is no price\n"
                                      "Nothing was written.\n"));
        QVERIFY(storedPrice("Bread").isNull());

        const QString good = writeFile("good.csv", "name,price\nbread,2.5\nCAKE,\n");
        std::tie(code, text) = runTool({"menu-prices", "import", good, "--dir", db->dir()});
        QCOMPARE(code, 0);
        QCOMPARE(text, QStringLiteral("2 menu prices set\n"));
        QCOMPARE(storedPrice("Bread").toDouble(), 2.5);
        QVERIFY(storedPrice("Cake").isNull());

        std::tie(code, text) = runTool({"menu-prices", "export", "--dir", db->dir()});
        QCOMPARE(code, 2);
        QCOMPARE(text, QStringLiteral(
                           "norvane-db menu-prices: the words are none, or import FILE.csv\n"));
    }
};

QTEST_MAIN(TestMenuPrices)
#include "tst_menu_prices.moc"
