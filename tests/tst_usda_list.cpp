// The USDA food list: search, count, pick mode and the food detail it hands on.
#include "data/folded_keys.h"
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "nutrition/nutrient_selection.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"
#include "usda/frm_usda_detail.h"
#include "usda/frm_usda_list.h"
#include "usda/usda_details.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

// Each test gets fresh databases with six foods and a list window over them, then drives the
// window by keys, clicks and actions as a user would. Results are checked in the grid, the status
// bar, the detail window and MDB->T_DESC, whose filter and cursor are expected to agree with the
// grid. Foods are added by plain SQL behind the window's back, so a test that adds some has to
// call reopen() before it looks for them.
class TestUsdaList : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // Declared after db, so that it is also destroyed first: the window works on the databases.
    std::unique_ptr<Tfrm_usda_list> window;

    // Puts one food in T_DESC and T_USDA and gives it the asked number of weights, the first 0.5
    // cup and the others 1 slice, all of 125 grams. A null water is stored as NULL, an unknown
    // value. QVERIFY leaves only this helper when it fails: the failure is recorded, but the
    // calling test runs on.
    void addFood(const QString& ndbNo, const QString& description, const QVariant& water = 1.5,
                 int weights = 1) {
        SqlDatabase& usda = MDB->ADO_USDA;
        QVERIFY(usda.query("INSERT INTO T_DESC (NDB_No, Long_Desc, Long_Desc_KEY) VALUES (?, ?, ?)")
                    .bind(1, ndbNo)
                    .bind(2, description)
                    .bind(3, foldKey(description))
                    .exec());
        QVERIFY(usda.query("INSERT INTO T_USDA (NDB_No, WATER, ENERG_KCAL) VALUES (?, ?, 52)")
                    .bind(1, ndbNo)
                    .bind(2, water)
                    .exec());
        for (int i = 1; i <= weights; ++i)
            QVERIFY(usda.query("INSERT INTO T_WEIGHT VALUES (?, ?, ?, ?, ?)")
                        .bind(1, ndbNo)
                        .bind(2, i)
                        .bind(3, i == 1 ? 0.5 : 1.0)
                        .bind(4, i == 1 ? "cup" : "slice")
                        .bind(5, 125.0)
                        .exec());
    }
    // "Food 00000" on: descriptions only, as many as a test needs.
    void addNumberedFoods(int count) {
        // One transaction for all rows. Committed one by one, SQLite would sync the file for each
        // of the 20000 inserts.
        SqlTransaction transaction(MDB->ADO_USDA);
        for (int i = 0; i < count; ++i) {
            // Padded to five digits, so that order by name is order by number: 7 gives "Food
            // 00007" and the highest number comes last. The food number is 100000 plus the same i,
            // which lets a test delete foods by range.
            const QString name = QStringLiteral("Food %1").arg(i, 5, 10, QLatin1Char('0'));
            QVERIFY(MDB->ADO_USDA
                        .query("INSERT INTO T_DESC (NDB_No, Long_Desc, Long_Desc_KEY)"
                               " VALUES (?, ?, ?)")
                        .bind(1, QString::number(100000 + i))
                        .bind(2, name)
                        .bind(3, foldKey(name))
                        .exec());
        }
        QVERIFY(transaction.commit());
    }
    // A branded food with its package, as a Branded Foods release holds it.
    void addBrandedFood() {
        // The description goes in first, under the number that the T_BRAND row repeats; that
        // number is all that ties the package to the food.
        addFood("3000001", "Spaghetti, BARILLA");
        SqlDatabase& usda = MDB->ADO_USDA;
        QVERIFY(usda.query("INSERT INTO T_BRAND (NDB_No, gtinUpc, brandOwner, brandName,"
                           " servingSize, servingSizeUnit, householdServing) VALUES"
                           " ('3000001', '00076808280081', 'Barilla America, Inc.', 'BARILLA',"
                           " 56, 'g', '2 oz')")
                    .exec());
    }
    // Replaces the window by one that reads the foods as they are now. The explicit reset matters:
    // an assignment alone would build the new window while the old one was still alive on the same
    // tables.
    void reopen() {
        window.reset();
        window = std::make_unique<Tfrm_usda_list>(testRun(), *MDB);
        testRun().carry(window.get());
        window->show();
    }
    // The widgets are looked up on each call and not kept, because reopen() destroys the window
    // they belong to and a stored pointer would dangle.
    QTableView* grid() { return child<QTableView>(window.get(), "DBGrid"); }
    QLineEdit* findBox() { return child<QLineEdit>(window.get(), "Edit_Find"); }
    QStatusBar* status() { return child<QStatusBar>(window.get(), "StatusBar"); }
    QGroupBox* findPanel() { return child<QGroupBox>(window.get(), "GroupBox_Find"); }
    QAction* action(const char* name) { return child<QAction>(window.get(), name); }

    void moveTo(int row) { grid()->setCurrentIndex(grid()->model()->index(row, 0)); }

    // Reads the model and not the painted cells, so rows scrolled out of view are included.
    QStringList shownFoods() {
        QStringList foods;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            foods << grid()->model()->index(row, 0).data().toString();
        return foods;
    }
    // Setting the text is not the search; Return starts it. An empty text takes the filter off
    // again.
    void search(const QString& text) {
        findBox()->setText(text);
        QTest::keyClick(findBox(), Qt::Key_Return);
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    // The six foods are picked for the searches: two begin with apple in different case, one has
    // it further on, one holds an apostrophe and a percent sign, one begins with digits and one
    // has accented letters. By name they run 1000 island dressing, APPLE JUICE, Apples, Babyfood,
    // Chef's salad, Crème fraîche, and tests that use row numbers count on that order.
    void init() {
        db = openFreshGuiDatabases();
        addFood("09003", "Apples, raw, with skin");
        addFood("09016", "APPLE JUICE, canned");
        addFood("03116", "Babyfood, apple sauce");
        // The food without values: its water is unknown and it has no weights.
        addFood("11000", "Chef's salad, 100% greens", QVariant(), 0);
        addFood("11001", "1000 island dressing");
        // Has 23 weights, more than the 20 that the detail lists.
        addFood("01234", QString::fromUtf8("Crème fraîche"), 2.25, 23);
        MDB->T_DESC->first();
        window = std::make_unique<Tfrm_usda_list>(testRun(), *MDB);
        testRun().carry(window.get());
        window->show();
    }
    // The window goes before the databases it reads, and the shared GUI state is reset in between,
    // so no test sees the settings or screens of the one before.
    void cleanup() {
        window.reset();
        resetGuiState();
        db.reset();
    }

    void searches_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("emptyLine"); // over an empty grid; none when empty
        // APPLE JUICE comes before Apples because, with case folded, the space after "apple" sorts
        // before the s.
        QTest::newRow("prefix, any case")
            << "apple" << QStringList{"APPLE JUICE, canned", "Apples, raw, with skin"} << "";
        QTest::newRow("extended") << "*apple"
                                  << QStringList{"APPLE JUICE, canned", "Apples, raw, with skin",
                                                 "Babyfood, apple sauce"}
                                  << "";
        QTest::newRow("quote is a character")
            << "chef's" << QStringList{"Chef's salad, 100% greens"} << "";
        // In SQL LIKE a percent sign matches any text; typed in the find box it has to stand for
        // itself.
        QTest::newRow("percent is a character")
            << "*100%" << QStringList{"Chef's salad, 100% greens"} << "";
        // As a LIKE wildcard the underscore would match the first 0, and "1000 island dressing"
        // would be found. The empty result shows that it is taken literally.
        QTest::newRow("underscore is a character")
            << "1_00" << QStringList{}
            << "No food begins with \"1_00\"; type *1_00 to find it anywhere";
        // SQLite folds only ASCII letters by itself, so È and è match only through the folded key.
        QTest::newRow("non-ASCII letters in other case")
            << QString::fromUtf8("CRÈME") << QStringList{QString::fromUtf8("Crème fraîche")} << "";
        QTest::newRow("nothing begins with it")
            << "flour" << QStringList{}
            << "No food begins with \"flour\"; type *flour to find it anywhere";
        // The search already looks anywhere, so there is no wider one to suggest and the line
        // stays hidden.
        QTest::newRow("nothing anywhere") << "*flour" << QStringList{} << "";
        // Without a star in front the first piece is still tied to the beginning: "app" has to
        // open the description and "canned" may come anywhere after it.
        QTest::newRow("a star inside") << "app*canned" << QStringList{"APPLE JUICE, canned"} << "";
        QTest::newRow("pieces in order")
            << "*ra*sk" << QStringList{"Apples, raw, with skin"} << "";
        QTest::newRow("pieces out of order") << "*sk*ra" << QStringList{} << "";
    }
    void searches() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        search(text);
        QCOMPARE(shownFoods(), expected);
        QCOMPARE(status()->currentMessage(), QString(" %1 items").arg(expected.size()));
        // The table behind the grid has to be narrowed as well, since other windows follow its
        // cursor.
        QCOMPARE(MDB->T_DESC->count(), expected.size());
        QFETCH(QString, emptyLine);
        const QLabel* line = child<QLabel>(window.get(), "noMatchLine");
        // A hidden line counts as empty whatever text it still holds.
        QCOMPARE(line->isVisible() ? line->text() : QString(), emptyLine);
    }

    // A barcode typed in the find box finds its branded food, whether as
    // the GTIN-14 stored or as the UPC-A printed on the package; digits that
    // are no barcode of the file search the descriptions as any text does.
    void barcodes_find_their_food_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("emptyLine");
        QTest::newRow("GTIN-14 as stored")
            << "00076808280081" << QStringList{"Spaghetti, BARILLA"} << "";
        // The same code as stored, without the two zeros that fill it up to 14 digits.
        QTest::newRow("UPC-A") << "076808280081" << QStringList{"Spaghetti, BARILLA"} << "";
        QTest::newRow("no such barcode")
            << "12345678" << QStringList{}
            << "No food begins with \"12345678\"; type *12345678 to find it anywhere";
        // Eight digits could be a barcode, but no package has this one, so the text is tried as
        // the beginning of a description.
        QTest::newRow("digits that begin a description")
            << "10000000" << QStringList{"10000000 calories bar"} << "";
    }
    void barcodes_find_their_food() {
        addBrandedFood();
        addFood("4000001", "10000000 calories bar");
        reopen(); // the list reads the file's foods once, when it first shows
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QFETCH(QString, emptyLine);
        // Typed key by key, unlike in search(), so the digits pass through the box's own input
        // handling.
        QTest::keyClicks(findBox(), text);
        QTest::keyClick(findBox(), Qt::Key_Return);
        QCOMPARE(shownFoods(), expected);
        QCOMPARE(status()->currentMessage(), QString(" %1 items").arg(expected.size()));
        QCOMPARE(MDB->T_DESC->count(), expected.size());
        const QLabel* line = child<QLabel>(window.get(), "noMatchLine");
        QCOMPARE(line->isVisible() ? line->text() : QString(), emptyLine);
    }

    // The detail of a branded food names its package; a generic food's has no such line.
    void the_detail_shows_a_branded_foods_package() {
        // Registers how to make the detail under its screen name. The list opens it by that name,
        // so without this step Menu_Details would have no window to show and existing() below
        // nothing to return.
        testRun().screens().add(ScreenName::frm_usda_detail,
                                [](QWidget* o) { return new Tfrm_usda_detail(*MDB, o); });
        addBrandedFood();
        reopen();
        search("076808280081");
        action("Menu_Details")->trigger();
        auto* detail = testRun().screens().existing<Tfrm_usda_detail>(ScreenName::frm_usda_detail);
        const QLabel* package = child<QLabel>(detail, "packageLine");
        QCOMPARE(detail->windowTitle(), QStringLiteral("Spaghetti, BARILLA"));
        QVERIFY(package->isVisible());
        // The owner stands in brackets after the brand, the barcode keeps its stored 14 digits,
        // and the household serving comes before the size and unit, here 56 and g.
        QCOMPARE(package->text(), QStringLiteral("Brand: BARILLA (Barilla America, Inc.)\n"
                                                 "Barcode: 00076808280081\n"
                                                 "Package serving: 2 oz (56 g)"));
        // The detail is still open and no action is triggered again: the search moves the cursor
        // to another food, and the detail has to follow by itself.
        search("apples");
        QVERIFY(!package->isVisible());
        QCOMPARE(detail->windowTitle(), QStringLiteral("Apples, raw, with skin"));
    }

    // More foods than the list reads at once: the count, the last food and
    // a search are whole from the first fill on, before the rest is read.
    void a_long_list_is_whole_before_it_is_read() {
        // Closes the list before the rows go in; reopen() would close it only after the insert.
        window.reset();
        addNumberedFoods(20000);
        reopen();
        // The 20000 numbered foods and the six from init().
        QCOMPARE(status()->currentMessage(), QStringLiteral(" 20006 items"));
        QCOMPARE(grid()->currentIndex().data().toString(), QStringLiteral("1000 island dressing"));
        QTest::keyClick(grid(), Qt::Key_End, Qt::ControlModifier);
        // The last of 20006 rows, counted from 0. Ctrl+End has to reach it even when the list has
        // not yet read that far.
        QCOMPARE(grid()->currentIndex().row(), 20005);
        QCOMPARE(grid()->currentIndex().data().toString(), QStringLiteral("Food 19999"));
        // The table's cursor has to move along with the grid's, or the detail and a pick would
        // take another food.
        QCOMPARE(MDB->T_DESC->text("Long_Desc"), QStringLiteral("Food 19999"));
        search("*9999");
        // Among the numbers 00000 to 19999 only these two contain 9999, one of them at the very
        // end of the list.
        QCOMPARE(shownFoods(), (QStringList{"Food 09999", "Food 19999"}));
        QCOMPARE(status()->currentMessage(), QStringLiteral(" 2 items"));
        search("food 1999");
        // The numbers 19990 to 19999; the cursor lands on the first.
        QCOMPARE(shownFoods().size(), 10);
        QCOMPARE(grid()->currentIndex().data().toString(), QStringLiteral("Food 19990"));
    }

    // Foods taken out of the file leave gaps in its rowids: the count shown
    // before the list has read every food settles to the foods there are,
    // with nothing more for the user to do than look.
    void the_count_settles_to_the_foods_read() {
        window.reset();
        addNumberedFoods(1000);
        // Takes out the ten foods named "Food 00500" to "Food 00509", which leaves 1000 + 6 - 10 =
        // 996. None of the numbers from init() falls in this range.
        QVERIFY(MDB->ADO_USDA.exec("DELETE FROM T_DESC WHERE NDB_No BETWEEN '100500' AND '100509'"));
        reopen();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Keeps the event loop running while it waits, so the list can read on; a plain compare
        // could still see the earlier count, which includes the gaps.
        QTRY_COMPARE(status()->currentMessage(), QStringLiteral(" 996 items"));
        QCOMPARE(grid()->model()->rowCount(), 996);
        QCOMPARE(grid()->currentIndex().data().toString(), QStringLiteral("1000 island dressing"));
        QTest::keyClick(grid(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grid()->currentIndex().data().toString(), QStringLiteral("Food 00999"));
        // This prefix covers exactly the ten deleted foods, so none of them may turn up from what
        // was counted before.
        search("food 0050");
        QCOMPARE(shownFoods(), QStringList{});
    }

    void empty_search_shows_all_and_the_filter_survives_hiding() {
        QCOMPARE(grid()->horizontalHeader()->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Description"));
        QCOMPARE(status()->currentMessage(), QStringLiteral(" 6 items"));
        search("apple");
        // Hiding and showing empties the find box but keeps the filter, so two foods remain under
        // an empty box. Only a search with empty text brings back all six.
        window->hide();
        window->show();
        QCOMPARE(findBox()->text(), QString());
        QCOMPARE(status()->currentMessage(), QStringLiteral(" 2 items"));
        QCOMPARE(shownFoods().size(), 2);
        search("");
        QCOMPARE(shownFoods().size(), 6);
        QCOMPARE(status()->currentMessage(), QStringLiteral(" 6 items"));
    }

    void find_toggles_the_search_panel() {
        QVERIFY(findPanel()->isVisible());
        action("Menu_Find")->trigger();
        // The action's check mark and the panel have to change together, whichever way the panel
        // was switched.
        QVERIFY(!findPanel()->isVisible() && !action("Menu_Find")->isChecked());
        action("Menu_Find")->trigger();
        QVERIFY(findPanel()->isVisible());
    }

    // Ctrl+F puts the cursor in the find box, showing the box when hidden;
    // Ctrl+W closes the list as Close does.
    void the_desktop_keys_find_and_close() {
        // Key shortcuts and hasFocus() depend on the window being active, which the window system
        // may grant only some time after show().
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Hides the panel first, so that Ctrl+F has to show it as well as move the focus.
        action("Menu_Find")->trigger();
        auto* find = child<QLineEdit>(window.get(), "Edit_Find");
        find->setText("apple");
        QTest::keyClick(grid(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(findPanel()->isVisible() && action("Menu_Find")->isChecked());
        QVERIFY(find->hasFocus());
        // The old text is selected, so the next key typed replaces it.
        QCOMPARE(find->selectedText(), QStringLiteral("apple"));
        // Sent to the find box, to show that the shortcut also works while the cursor is in a text
        // field.
        QTest::keyClick(find, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!window->isVisible());
    }

    void pick_mode_returns_the_food_under_the_cursor() {
        window->hide();
        search("*apple");
        // Pick_USDA_Food() returns only when the picking is over, so the user's steps are queued
        // beforehand and run inside the call. A QVERIFY that fails in the lambda leaves just the
        // lambda; the pick is then never triggered and the call keeps waiting.
        QTimer::singleShot(0, this, [this] {
            QVERIFY(action("Menu_Pick")->isVisible() && action("popup_pick")->isVisible());
            // The third match for *apple, "Babyfood, apple sauce", whose number is 03116.
            grid()->setCurrentIndex(grid()->model()->index(2, 0));
            action("popup_pick")->trigger();
        });
        Tfrm_usda_list::PickResult result = window->Pick_USDA_Food();
        QVERIFY(result.picked);
        QCOMPARE(result.ndbNo, QStringLiteral("03116"));
        QVERIFY(!action("Menu_Pick")->isVisible() && !action("popup_pick")->isVisible());

        QTimer::singleShot(0, this, [this] { window->Menu_CloseClick(); });
        result = window->Pick_USDA_Food();
        QVERIFY(!result.picked);
        // Closing still reports the food under the cursor, so a caller has to go by picked and not
        // by whether there is a number.
        QCOMPARE(result.ndbNo, QStringLiteral("03116"));
        QVERIFY(!action("Menu_Pick")->isVisible() && !action("popup_pick")->isVisible());
    }

    // In the pick flow a double click or Enter on a food picks it; while
    // browsing neither closes the list.
    void a_double_click_or_enter_on_a_food_picks_it() {
        // A double click's first press lands as a click.
        const auto doubleClick = [this](int row) {
            // visualRect() gives viewport coordinates, so the clicks have to go to the viewport
            // and not to the grid around it.
            const QPoint at = grid()->visualRect(grid()->model()->index(row, 0)).center();
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
        };
        // While browsing, neither this nor the Enter below may close the window.
        doubleClick(1);
        QTest::keyClick(grid(), Qt::Key_Return);
        QVERIFY(window->isVisible());
        window->hide();
        // Capturing by reference is sound here: the timer fires during the call below, while
        // doubleClick still exists.
        QTimer::singleShot(0, this, [&] { doubleClick(4); });
        Tfrm_usda_list::PickResult result = window->Pick_USDA_Food();
        QVERIFY(result.picked);
        QCOMPARE(result.ndbNo, QStringLiteral("11000")); // Chef's salad, fifth by name
        QTimer::singleShot(0, this, [&] {
            // The keys go to whatever has the focus, so this also checks that a pick starts in the
            // grid and needs no click first. The cursor is still on row 4 from the pick before,
            // and Down takes it to row 5.
            QCOMPARE(QApplication::focusWidget(), grid());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        result = window->Pick_USDA_Food();
        QVERIFY(result.picked);
        QCOMPARE(result.ndbNo, QStringLiteral("01234")); // Crème fraîche, the next one
        QVERIFY(!action("Menu_Pick")->isVisible());
    }

    void the_detail_of_a_pick_shows_above_the_list_and_closes_with_it() {
        testRun().screens().add(ScreenName::frm_usda_detail,
                                [](QWidget* o) { return new Tfrm_usda_detail(*MDB, o); });
        window->hide();
        // Filled in by the lambda and read after the pick. A QPointer turns null if the window is
        // deleted, so the checks below can tell a hidden detail from a destroyed one.
        QPointer<QWidget> detail;
        QTimer::singleShot(0, this, [&] {
            action("Menu_Details")->trigger();
            detail = testRun().screens().existing(ScreenName::frm_usda_detail);
            QVERIFY(detail && detail->isVisible());
            // A modal window lets only its own windows take input; as one of
            // them, the detail is also kept above it.
            QCOMPARE(detail->parentWidget(), window.get());
            QCOMPARE(detail->windowHandle()->transientParent(), window->windowHandle());
            action("Menu_Pick")->trigger();
        });
        QVERIFY(window->Pick_USDA_Food().picked);
        // The detail is hidden along with the list, not deleted, and can be shown again.
        QVERIFY(detail && !detail->isVisible());
        QVERIFY(detail->parentWidget() != window.get()); // its own window again for browsing
    }

    void details_show_the_formatted_food_and_follow_the_cursor() {
        testRun().screens().add(ScreenName::frm_usda_detail,
                                [](QWidget* o) { return new Tfrm_usda_detail(*MDB, o); });
        // Protein, Trans Fat and Water shown: Trans Fat is no USDA value.
        MDB->Nutrient_Selection = parseNutrientSelection(
            "3|3|44|1|2|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|26|27|28|29|30|"
            "31|32|33|34|35|36|37|38|39|40|41|42|43|45|");
        // Set, like the selection, before the detail is opened, so that its first fill already
        // uses both.
        MDB->Cust_Settings.Decimal_Pt = 3;
        search(QString::fromUtf8("crème"));
        action("Menu_Details")->trigger();
        auto* detail = testRun().screens().existing<Tfrm_usda_detail>(ScreenName::frm_usda_detail);
        QVERIFY(detail && detail->isVisible());
        auto* grid = child<QTableWidget>(detail, "SGRid");
        QCOMPARE(detail->windowTitle(), QString::fromUtf8("Crème fraîche"));
        // Three nutrients are selected but there are two rows: the one without a USDA value is
        // left out instead of shown empty.
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Protein (g)"));
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("   0.000")); // unknown: zero
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("Water (g)"));
        // With three decimals 2.25 becomes 2.250, padded on the left to eight characters like the
        // zero above it.
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("   2.250"));
        auto* suggestions = child<QListWidget>(detail, "ListBox");
        QCOMPARE(suggestions->count(), 20); // 23 weights, the first 20
        QCOMPARE(suggestions->item(0)->text(), QStringLiteral("0.5 cup = 125 grams"));
        child<QAction>(detail, "menu_view_all_nutr")->trigger();
        // The view of all nutrients pays no regard to the selection of three made above.
        QCOMPARE(grid->rowCount(), 43);

        // With the detail showing, moving the cursor shows the next food.
        search("*s");
        // Row 1 and not 0, so that the cursor really moves after the search. The local variable
        // grid hides the method of that name, hence this->grid() below.
        moveTo(1);
        QCOMPARE(detail->windowTitle(), this->grid()->model()->index(1, 0).data().toString());

        search("chef");
        action("Menu_Details")->trigger();
        // A food without weights gets one placeholder entry, so a count of 1 does not mean that
        // there is a weight.
        QCOMPARE(suggestions->count(), 1);
        QCOMPARE(suggestions->item(0)->text(), QStringLiteral(" -none- "));
        window->close(); // the detail goes with the list
        QVERIFY(!detail->isVisible());
    }
};

// Widgets need a QApplication, which this macro creates, unlike the guiless one.
QTEST_MAIN(TestUsdaList)
#include "tst_usda_list.moc"
