// The pantry item editor: new and edit, both looks, the checks, the save
// and its columns, keypad entry, the link to a USDA food, the close question.
#include "data/test_hooks.h"
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "nutrition/amount_text.h"
#include "nutrition/nutrient_catalogue.h"
#include "nutrition/nutrient_selection.h"
#include "pantry/frm_100gram.h"
#include "pantry/frm_pantry_edit.h"
#include "pantry_fixture.h"
#include "postgres_server.h"
#include "ui/dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <utility>

// Drives the pantry item editor through its screen, against fresh databases. The editor runs
// modally, so tests hand their steps to runEditor, which schedules them to run while the editor is
// open and answers the name that was saved, or an empty string. After the editor has closed, tests
// read the stored columns and the list of shown dialogs. Linking a food and keypad entry open
// further windows, whose answers must be arranged before the call that opens them. One test swaps
// the editor for one on a read-only station.
class TestPantryEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // Comes from the screen registry and is not deleted by this class. The helpers below all act
    // on whatever it points to, which lets one test put its own editor here for a while.
    Tfrm_pantry_edit* editor = nullptr;

    QLineEdit* line(const char* name) { return child<QLineEdit>(editor, name); }
    QTableWidget* grid() { return child<QTableWidget>(editor, "SGRid"); }

    // Opens the editor and runs the steps inside it; a still open editor is
    // then closed without a question. Answers what Edit_Pantry_Item answers.
    QString runEditor(PantryEditMode mode, const QString& name,
                      const std::function<void()>& steps) {
        // Edit_Pantry_Item does not return until the editor is closed. The zero timer fires inside
        // its event loop, so the steps find the editor open. Capturing by reference works because
        // they run before this function returns.
        QTimer::singleShot(0, this, [&] {
            steps();
            // Steps that leave the editor open, such as a refused save, would otherwise keep the
            // call from returning.
            if (editor->isVisible())
                editor->done(QDialog::Rejected);
        });
        return editor->Edit_Pantry_Item(mode, name);
    }
    // Answers the stored name, or an empty string when the save was refused and runEditor closed
    // the editor.
    QString saveNew(const QString& name, const QString& measure, const QString& cost) {
        return runEditor(PantryEditMode::New, QString(), [&] {
            line("Edit_Name")->setText(name);
            child<QComboBox>(editor, "CBox_Meas")->setCurrentText(measure);
            line("Edit_Cost")->setText(cost);
            editor->Menu_Item_SaveClick();
        });
    }
    QVariant column(const QString& name, const char* column) {
        return MDB->ADO_MAIN.scalar(
            QStringLiteral("SELECT %1 FROM T_Pantry WHERE PANTRY_NAME = ?").arg(column), {name});
    }
    // Finds the grid row of a nutrient, the reverse of the selection's order array, which maps
    // rows to catalogue numbers. Answers -1 for a number that is not selected; callers use the row
    // unchecked, so they must ask for a selected one.
    int rowOf(int catalogueNumber) {
        for (int row = 0; row < kNutrientCount; ++row)
            if (MDB->Nutrient_Selection.order[size_t(row)] == catalogueNumber)
                return row;
        return -1;
    }
    // A double click on the value cell of a row, where the user sees it.
    void doubleClickValue(int row) {
        // The cell must be scrolled into view first, or its rectangle could lie outside the
        // viewport and the clicks would miss it.
        grid()->scrollToItem(grid()->item(row, 0));
        const QRect cell = grid()->visualItemRect(grid()->item(row, 1));
        // A double click starts as a click; the test's double click event comes alone.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QStringList shownValues() { return shownColumn(grid(), 1); }
    // Links the food, accepting the gram conversion of that amount (a number
    // and a measure) as that many grams.
    void linkFood(const QString& ndbNo, const QString& amount, const QString& grams) {
        // Queued before Link_USDA_Food, because the gram window opens inside that call. The texts
        // are captured by value so that the timer owns what it uses.
        QTimer::singleShot(0, this, [amount, grams] {
            auto* gram = testRun().screens().existing<Tfrm_100gram>(ScreenName::frm_100gram);
            // The part before the first blank is the number and all the rest the measure, so "2
            // cup" gives 2 and cup, and a measure of several words would stay whole.
            child<QLineEdit>(gram, "Edit_Conv_Amnt")->setText(amount.section(' ', 0, 0));
            child<QComboBox>(gram, "CBox_Conv_Meas")->setCurrentText(amount.section(' ', 1));
            child<QLineEdit>(gram, "Edit_Conv_Grams")->setText(grams);
            gram->Menu_Item_AcceptClick();
        });
        editor->Link_USDA_Food(ndbNo);
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    // The databases and the nutrient selection come first, since both screens are built on *MDB.
    // The factories must be registered before the editor is requested at the end.
    void init() {
        db = openFreshGuiDatabases();
        MDB->Nutrient_Selection = defaultNutrientSelection();
        testRun().screens().add(ScreenName::frm_100gram,
                                [](QWidget* owner) { return new Tfrm_100gram(*MDB, owner); });
        testRun().screens().add(ScreenName::frm_pantry_edit, [](QWidget* owner) {
            return new Tfrm_pantry_edit(testRun(), *MDB, owner);
        });
        editor = testRun().screens().screen<Tfrm_pantry_edit>(ScreenName::frm_pantry_edit);
    }
    // The write failure is disarmed first, because a failing QCOMPARE leaves the function at once.
    void cleanup() {
        testHooks().failNthWrite(0);
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        resetGuiState();
        db.reset();
    }

    // Besides the trimmed and capitalised name, a new item without a food gets an amount of 1,
    // food number "0" and factor 1, and a cost with a leading blank is accepted.
    void a_new_name_is_trimmed_capitalised_and_unique() {
        QCOMPARE(saveNew("  flour", "cup", " 0.5"), QStringLiteral("Flour"));
        QCOMPARE(column("Flour", "PANTRY_AMNT").toInt(), 1);
        QCOMPARE(column("Flour", "PANTRY_COST").toDouble(), 0.5);
        QCOMPARE(column("Flour", "NDB_NO").toString(), QStringLiteral("0"));
        QCOMPARE(column("Flour", "PANTRY_FACTOR").toDouble(), 1.0);
        QVERIFY(column("Flour", "PANTRY_COST_LAST_TOUCHED")
                    .toString()
                    .startsWith(QDate::currentDate().toString(Qt::ISODate)));
        // One name differs only in case, the other also in a leading blank, so the duplicate check
        // must work on the trimmed name and ignore case. The dialog log is cleared each round so
        // that exactly one message is expected.
        for (const QString& again : {QStringLiteral("FLOUR"), QStringLiteral(" flour")}) {
            Dialogs::Testing::reset();
            QCOMPARE(saveNew(again, "cup", "1"), QString());
            QCOMPARE(Dialogs::Testing::shownTexts(),
                     QStringList{"Duplicate Common Names are not allowed"});
        }
        QCOMPARE(MDB->ADO_MAIN.scalar("SELECT count(*) FROM T_Pantry").toInt(), 1);
    }

    // Each row has a single fault, with the other fields valid, so the message and the focused
    // field can be traced to it. Measures are matched with their case: "CUP" is refused although
    // "cup" is known.
    void the_checks_name_their_field_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("measure");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("blank name") << "  "
                                    << "cup"
                                    << "1"
                                    << "Common name can not be blank"
                                    << "Edit_Name";
        QTest::newRow("cost not a number") << "Salt"
                                           << "cup"
                                           << "1.2.3"
                                           << "Invalid number"
                                           << "Edit_Cost";
        QTest::newRow("blank cost") << "Salt"
                                    << "cup"
                                    << ""
                                    << "Invalid number"
                                    << "Edit_Cost";
        QTest::newRow("negative cost") << "Butter"
                                       << "cup"
                                       << "-4.20"
                                       << "Invalid number"
                                       << "Edit_Cost";
        QTest::newRow("blank measure") << "Salt"
                                       << ""
                                       << "1"
                                       << "Measure can not be blank"
                                       << "CBox_Meas";
        QTest::newRow("measure in other case") << "Salt"
                                               << "CUP"
                                               << "1"
                                               << "Invalid Measure"
                                               << "CBox_Meas";
    }
    void the_checks_name_their_field() {
        QFETCH(QString, name);
        QFETCH(QString, measure);
        QFETCH(QString, cost);
        QFETCH(QString, focus);
        QString focused;
        runEditor(PantryEditMode::New, QString(), [&] {
            line("Edit_Name")->setText(name);
            child<QComboBox>(editor, "CBox_Meas")->setCurrentText(measure);
            line("Edit_Cost")->clear();
            // The cost is typed key by key, so it passes through the field's own key handling,
            // which setText would bypass.
            QTest::keyClicks(line("Edit_Cost"), cost);
            editor->Menu_Item_SaveClick();
            // Read while the editor is still open, since runEditor closes it as soon as the steps
            // end.
            focused = editor->focusWidget() ? editor->focusWidget()->objectName() : QString();
            QVERIFY(editor->isVisible());
        });
        // QTEST compares with the "message" column of the current data row, which is why that
        // column is not fetched above.
        QTEST(Dialogs::Testing::shownTexts().value(0), "message");
        // An editable drop-down's focus lands on its own line edit.
        QVERIFY2(focused == focus || (focus == "CBox_Meas" && focused.isEmpty()),
                 qPrintable(focused));
        QCOMPARE(MDB->ADO_MAIN.scalar("SELECT count(*) FROM T_Pantry").toInt(), 0);
    }

    // "1 1/2" is 1 + 0.5 = 1.5, and the comma in "0,40" counts as a decimal point. The shown text
    // is padded to nine characters with four decimals.
    void a_cost_typed_as_a_fraction_or_with_a_decimal_comma_is_stored_as_its_value_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // once the field is left
        QTest::addColumn<double>("stored");
        QTest::newRow("fraction") << "1 1/2"
                                  << "   1.5000" << 1.5;
        QTest::newRow("decimal comma") << "0,40"
                                       << "   0.4000" << 0.4;
    }
    void a_cost_typed_as_a_fraction_or_with_a_decimal_comma_is_stored_as_its_value() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        // The first run sets the text and saves without the field being left, so the save must
        // read the typed form itself.
        QCOMPARE(saveNew("Eggs", "each", typed), QStringLiteral("Eggs"));
        QCOMPARE(column("Eggs", "PANTRY_COST").toDouble(), stored);
        runEditor(PantryEditMode::New, QString(), [&] {
            line("Edit_Cost")->clear();
            line("Edit_Cost")->setFocus();
            QTest::keyClicks(line("Edit_Cost"), typed);
            // Tab takes the focus away, and leaving the field is what rewrites the typed text in
            // its padded form.
            QTest::keyClick(line("Edit_Cost"), Qt::Key_Tab);
            QCOMPARE(line("Edit_Cost")->text(), shown);
        });
    }

    // The new name equals the item's own name except for case, so a check that ignored case and
    // did not exempt the item would report a duplicate. Opening by "flour" also shows that the
    // lookup ignores case.
    void a_case_only_rename_skips_the_duplicate_check() {
        QVERIFY(addPantryItem("Flour", "cup", 0.5));
        const QString saved = runEditor(PantryEditMode::Edit, "flour", [&] {
            QCOMPARE(editor->windowTitle(), QStringLiteral("Pantry Item"));
            QCOMPARE(line("Edit_Cost")->text(), QStringLiteral("   0.5000"));
            line("Edit_Name")->setText("FLOUR");
            editor->Menu_Item_SaveClick();
        });
        QCOMPARE(saved, QStringLiteral("FLOUR"));
        QCOMPARE(MDB->Get_Pantry_Name(MDB->Get_Pantry_ID("flour").toLongLong()),
                 QStringLiteral("FLOUR"));
        QCOMPARE(Dialogs::Testing::shown().size(), 0);
    }

    void a_name_no_item_holds_opens_nothing() {
        // Called directly and not through runEditor: no editor opens here, so there would be no
        // event loop to run the steps during the call.
        QCOMPARE(editor->Edit_Pantry_Item(PantryEditMode::Edit, "Nothing"), QString());
        QVERIFY(!editor->isVisible());
    }

    void the_cost_date_and_the_food_name_survive_a_plain_save() {
        QVERIFY(addPantryItem("Butter", "cup", 2.25, "01001"));
        MDB->ADO_MAIN.exec("UPDATE T_Pantry SET PANTRY_COST_LAST_TOUCHED = '2020-01-02 00:00:00'");
        // A save with an unchanged cost must keep the old date; only a new cost, as in the second
        // run, moves it to today.
        runEditor(PantryEditMode::Edit, "Butter", [&] { editor->Menu_Item_SaveClick(); });
        QCOMPARE(column("Butter", "PANTRY_COST_LAST_TOUCHED").toString(),
                 QStringLiteral("2020-01-02 00:00:00"));
        QCOMPARE(column("Butter", "NDB_NAME").toString(), QStringLiteral("Butter, salted"));
        runEditor(PantryEditMode::Edit, "Butter", [&] {
            line("Edit_Cost")->setText("3");
            editor->Menu_Item_SaveClick();
        });
        QVERIFY(column("Butter", "PANTRY_COST_LAST_TOUCHED")
                    .toString()
                    .startsWith(QDate::currentDate().toString(Qt::ISODate)));
    }

    // Butter is linked to a food, so the values that come from the food are locked. The exceptions
    // are catalogue numbers 44 and 45, trans fat among them, which can still be entered by hand.
    void a_tied_item_edits_only_the_two_missing_nutrients() {
        QVERIFY(addPantryItem("Butter", "cup", 2.25, "01001"));
        runEditor(PantryEditMode::Edit, "Butter", [&] {
            QVERIFY(child<QWidget>(editor, "Panel_USDA")->isVisible());
            QVERIFY(line("Edit_Meas")->isVisible());
            QCOMPARE(grid()->rowCount(), 45);
            for (int row = 0; row < 45; ++row) {
                const int number = MDB->Nutrient_Selection.order[size_t(row)];
                QCOMPARE(grid()->item(row, 0)->text(), nutrientLabel(number));
                QCOMPARE(editor->rowEditable(row), number >= 44);
            }
            // No keypad answer is queued for this double click, since the locked row must ignore
            // it.
            grid()->setCurrentCell(rowOf(3), 1); // protein: tied
            editor->SGRidDblClick();             // no keypad opens
            QVERIFY(!editor->modified());
            grid()->setCurrentCell(rowOf(44), 1);
            answerKeypad(this, "2.5");
            editor->SGRidDblClick();
            QCOMPARE(grid()->item(rowOf(44), 1)->text(), QStringLiteral("2.500000"));
            editor->Menu_Item_SaveClick();
        });
        QCOMPARE(column("Butter", "TRANS_FAT").toDouble(), 2.5);
        // The fixture stores each nutrient's catalogue number as its value, so protein, number 3,
        // must still read 3 after the save.
        QCOMPARE(column("Butter", "PROTEIN").toDouble(), 3.0);
    }

    void two_invalid_values_give_two_messages() {
        // The case needs text inside a number column, which the file database accepts and a server
        // refuses.
        if (testsOnServer())
            QSKIP("a server's number column holds no text");
        QVERIFY(addPantryItem("Salt", "cup", 1));
        MDB->ADO_MAIN.exec("UPDATE T_Pantry SET WATER = 'x1', PROTEIN = 'y2'");
        runEditor(PantryEditMode::Edit, "Salt", [&] {
            editor->Menu_Item_SaveClick();
            // The save goes through the whole grid and does not stop at the first bad value, so
            // the current cell ends on the lower of the two rows, whichever nutrient that is.
            QCOMPARE(grid()->currentRow(), qMax(rowOf(1), rowOf(3)));
        });
        const QStringList shown = Dialogs::Testing::shownTexts();
        QCOMPARE(shown.size(), 2);
        // In grid order (protein before water here), each with the cell's text.
        QCOMPARE(shown.join(u'\n'),
                 QStringLiteral("Invalid Number: y2.000000\nInvalid Number: x1.000000"));
    }

    // The first run closes an untouched item with no answer queued. The second enters 7 in the
    // grid, then meets the question twice: "no" keeps the editor open and "yes" closes it.
    void closing_asks_only_after_a_change() {
        QVERIFY(addPantryItem("Salt", "cup", 1));
        runEditor(PantryEditMode::Edit, "Salt", [&] {
            editor->close();
            QVERIFY(!editor->isVisible());
        });
        QCOMPARE(Dialogs::Testing::shown().size(), 0);
        runEditor(PantryEditMode::Edit, "Salt", [&] {
            grid()->setCurrentCell(0, 1);
            answerKeypad(this, "7");
            editor->SGRidDblClick();
            Dialogs::Testing::answerConfirm(false);
            editor->close();
            QVERIFY(editor->isVisible());
            Dialogs::Testing::answerConfirm(true);
            editor->close();
            QVERIFY(!editor->isVisible());
        });
        // The outer parentheses keep the comma between the two strings from splitting the macro's
        // arguments.
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 (QStringList{"Do you want to close without saving?",
                              "Do you want to close without saving?"}));
    }

    void a_failed_save_changes_nothing() {
        QVERIFY(addPantryItem("Salt", "cup", 1));
        // Takes the cost and two nutrients, so that a partly written row would show. COALESCE
        // keeps a missing value from turning the whole joined text into NULL.
        const auto stored = [] {
            return MDB->ADO_MAIN.texts(
                "SELECT COALESCE(CAST(PANTRY_COST AS TEXT), '-') || ' ' || COALESCE(CAST(WATER AS "
                "TEXT), '-') || ' ' || COALESCE(CAST(CHOLESTERL AS TEXT), '-') FROM T_Pantry "
                "ORDER BY PANTRY_ID");
        };
        const QStringList before = stored();
        // Two empty lists would compare equal, so the snapshot must hold something for the last
        // comparison to prove anything.
        QVERIFY(!before.isEmpty());
        runEditor(PantryEditMode::Edit, "Salt", [&] {
            line("Edit_Cost")->setText("9");
            grid()->setCurrentCell(0, 1);
            answerKeypad(this, "7");
            editor->SGRidDblClick();
            // Armed just before the save, so that no earlier write can use up the failure.
            testHooks().failNthWrite(1);
            editor->Menu_Item_SaveClick();
            QVERIFY(editor->isVisible());
        });
        QCOMPARE(Dialogs::Testing::shownTexts().value(0),
                 QStringLiteral("The pantry item could not be saved.\ninjected write failure"));
        QCOMPARE(stored(), before);
    }

    void linking_a_food_converts_its_values() {
        MDB->ADO_USDA.exec(
            "INSERT INTO T_DESC (NDB_No, Long_Desc, Long_Desc_KEY) VALUES ('09999', 'Soybeans', "
            "'soybeans');"
            "INSERT INTO T_USDA (NDB_No, PROTEIN, WATER) VALUES ('09999', 20.5, 8);");
        runEditor(PantryEditMode::New, QString(), [&] {
            // USDA values are per 100 grams. 2 cups are 256 grams, so 1 cup is 128 grams and the
            // factor is 1.28; protein becomes 20.5 * 1.28 = 26.24.
            linkFood("09999", "2 cup", "256");
            QCOMPARE(line("Edit_Name")->text(), QStringLiteral("Soybeans"));
            QCOMPARE(line("Edit_Meas")->text(), QStringLiteral("cup"));
            QVERIFY(line("Edit_Meas")->isVisible());
            QCOMPARE(grid()->item(rowOf(3), 1)->text(), QStringLiteral("26.240000"));
            // The link ties the item at once, before any save: protein is locked, while number 45
            // stays open for entry.
            QVERIFY(!editor->rowEditable(rowOf(3)) && editor->rowEditable(rowOf(45)));
            editor->Menu_Item_SaveClick();
        });
        QCOMPARE(column("Soybeans", "PROTEIN").toDouble(), 26.24);
        QCOMPARE(column("Soybeans", "NDB_NO").toString(), QStringLiteral("09999"));
        QCOMPARE(column("Soybeans", "NDB_NAME").toString(), QStringLiteral("Soybeans"));
        // The conversion is kept as it was entered, for 2 cups, while the factor below applies to
        // a single cup.
        QCOMPARE(column("Soybeans", "PANTRY_GMWT_CONV").toString(),
                 QStringLiteral("2 cup = 256 grams"));
        QCOMPARE(column("Soybeans", "PANTRY_FACTOR").toDouble(), 1.28);
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Converting nutrient data from 2 cup to 1 cup"});
    }

    void a_new_item_starts_from_zero() {
        QVERIFY(addPantryItem("Rice", "cup", 0.75));
        QStringList riceValues;
        // The same editor object serves every run, so opening Rice first fills it with values that
        // the new item must not inherit.
        runEditor(PantryEditMode::Edit, "Rice", [&] { riceValues = shownValues(); });
        QCOMPARE(riceValues.value(rowOf(1)), QStringLiteral("1.000000"));
        const QStringList zeros(kNutrientCount, QStringLiteral("0.000000"));
        const QString saved = runEditor(PantryEditMode::New, QString(), [&] {
            QCOMPARE(shownValues(), zeros);
            QTest::keyClicks(line("Edit_Name"), "Vanilla extract");
            QTest::keyClicks(child<QComboBox>(editor, "CBox_Meas")->lineEdit(), "tsp");
            editor->Menu_Item_SaveClick();
        });
        QCOMPARE(saved, QStringLiteral("Vanilla extract"));
        // Stored as numbers, none left empty.
        SqlQuery stored = MDB->ADO_MAIN.query("SELECT ENERG_KCAL, TRANS_FAT, WATER FROM T_Pantry "
                                              "WHERE PANTRY_NAME = 'Vanilla extract'");
        QVERIFY(stored.next());
        for (int column = 0; column < 3; ++column) {
            // A NULL or a text would also convert to 0.0, so the type is checked before the value.
            QCOMPARE(stored.value(column).metaType(), QMetaType::fromType<double>());
            QCOMPARE(stored.value(column).toDouble(), 0.0);
        }
    }

    void a_food_linked_to_a_new_item_brings_no_earlier_values() {
        QVERIFY(addPantryItem("Rice", "cup", 0.75));
        MDB->ADO_USDA.exec("INSERT INTO T_DESC (NDB_No, Long_Desc, Long_Desc_KEY) VALUES ('09999', "
                           "'Soybeans', 'soybeans');"
                           "INSERT INTO T_USDA (NDB_No, PROTEIN) VALUES ('09999', 20);");
        // The empty steps just open and close the editor, which leaves Rice's values behind in it
        // for the link to overwrite.
        runEditor(PantryEditMode::Edit, "Rice", [] {});
        QStringList linked;
        runEditor(PantryEditMode::New, QString(), [&] {
            linkFood("09999", "1 cup", "100");
            linked = shownValues();
        });
        // 1 cup of 100 grams gives a factor of 1, so protein stays 20. Nutrients the food row
        // leaves NULL must show zero and not Rice's number.
        QStringList expected(kNutrientCount, QStringLiteral("0.000000"));
        expected[rowOf(3)] = QStringLiteral("20.000000");
        QCOMPARE(linked, expected); // trans fat and calories from fat included
        Dialogs::Testing::reset();
    }

    void the_keypad_takes_the_keyboard_in_the_grid() {
        QVERIFY(addPantryItem("Salt", "cup", 1));
        const int row = rowOf(44);
        QString labelShown;
        int namesAt = -1;
        runEditor(PantryEditMode::Edit, "Salt", [&] {
            // The typing is arranged before the double click, which opens the keypad and returns
            // once it has closed.
            typeIntoKeypad(this, "0.25");
            doubleClickValue(row);
            // Values fill eight characters with six decimals, and here the leading zero is a
            // blank, unlike the cost window's "  0.1800".
            QCOMPARE(grid()->item(row, 1)->text(), QStringLiteral(" .250000"));
            // The button went up on the keypad; the pointer then moves on over the grid.
            QTest::mouseMove(grid()->viewport(), QPoint(300, 100));
            QVERIFY(editor->modified());
            // Measured while the editor is open and compared after it has closed. Position 0 means
            // the grid has not scrolled sideways.
            namesAt = grid()->columnViewportPosition(0);
            const int rowMiddle = grid()->visualItemRect(grid()->item(row, 1)).center().y();
            labelShown = cellTextShownAt(grid()->viewport(), QPoint(5, rowMiddle));
            editor->Menu_Item_SaveClick();
        });
        QCOMPARE(namesAt, 0); // the names stay in sight beside the values
        QCOMPARE(labelShown, nutrientLabel(44));
        QCOMPARE(column("Salt", "TRANS_FAT").toDouble(), 0.25);
    }

    // Differs from the cost window, where a cancelled keypad leaves nothing changed: here the
    // value stays but the editor counts as modified, so closing asks.
    void a_cancelled_keypad_in_the_grid_still_counts_as_a_change() {
        QVERIFY(addPantryItem("Salt", "cup", 1));
        runEditor(PantryEditMode::Edit, "Salt", [&] {
            typeIntoKeypad(this, "7", Qt::Key_Escape);
            doubleClickValue(0);
            // The value is still the one from the fixture, the catalogue number of the nutrient in
            // row 0.
            QCOMPARE(grid()->item(0, 1)->text(),
                     Format_Decimals(QString::number(MDB->Nutrient_Selection.order[0]), 6));
            QVERIFY(editor->modified());
            Dialogs::Testing::answerConfirm(true);
            editor->close();
        });
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Do you want to close without saving?"});
    }

    // A guest station's login may only read: the editor opens and fills,
    // and Save is refused in the station's one message, nothing written.
    void a_read_only_station_looks_but_does_not_save() {
        // The server, its databases, the guest connection and the editor are locals in this order,
        // so they are destroyed in reverse and the editor goes before the connection it uses.
        PostgresServer server;
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        TestDatabases kitchen(server);
        TMDB guest(kitchen.dir(), kitchen.passwords());
        guest.setServer(kitchen.addCook("guest", true));
        QVERIFY(guest.DataModuleCreate());
        guest.Nutrient_Selection = defaultNutrientSelection();
        // Built by hand, because the registered factory would tie the editor to *MDB and not to
        // the guest's connection.
        Tfrm_pantry_edit guestEditor(testRun(), guest, nullptr);
        testRun().carry(&guestEditor);
        // Lets saveNew and the other helpers work on the guest's editor. The pointer is put back
        // before the first comparison that follows, since a failing one returns and would leave it
        // pointing at a destroyed local.
        Tfrm_pantry_edit* const fileEditor = std::exchange(editor, &guestEditor);
        const QString saved = saveNew("Salt", "cup", "1");
        editor = fileEditor;
        QCOMPARE(saved, QString());
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"The pantry item could not be saved.\n"
                             "This station may look but not change the kitchen."});
        // Read through the guest's own connection, which shows that reading is still allowed after
        // the refused save.
        QCOMPARE(guest.ADO_MAIN.scalar("SELECT count(*) FROM T_Pantry").toInt(), 0);
    }
};

// As the class is declared in this source file, the moc include has to stay below it.
QTEST_MAIN(TestPantryEdit)
#include "tst_pantry_edit.moc"
#include "ui/screen_names.h"
