// The USDA gram conversion: its checks, the standard conversion proposal,
// the factor and the values for one unit, and the dialog driven as a user would.
#include "data/folded_keys.h"
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "nutrition/amount_text.h"
#include "pantry/frm_100gram.h"
#include "pantry/gram_conversion.h"
#include "ui/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

// Tests the entry checks and arithmetic of GramConversion directly, then drives the Tfrm_100gram
// dialog from opening to result. Before each test, init opens fresh databases and builds a dialog
// on them. addFood stores a food in the USDA tables and remembers its number; run opens the dialog
// for the food added last, while a queued callback fills the fields and accepts or closes. A
// dialog test therefore calls addFood before run.
class TestGramConversion : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // Declared after db so that it is destroyed first: the dialog is built on the databases and
    // must not outlive them.
    std::unique_ptr<Tfrm_100gram> dialog;
    QString lastFood;

    // Adds one food with its nutrient row and the given number of weights. The NULL water and the
    // 20.5 protein are fixed because the test of the values for one unit counts on both.
    void addFood(const QString& ndbNo, const QString& description, int weights) {
        SqlDatabase& usda = MDB->ADO_USDA;
        usda.query("INSERT INTO T_DESC (NDB_No, Long_Desc, Long_Desc_KEY) VALUES (?, ?, ?)")
            .bind(1, ndbNo)
            .bind(2, description)
            .bind(3, foldKey(description))
            .exec();
        usda.query("INSERT INTO T_USDA (NDB_No, WATER, PROTEIN) VALUES (?, NULL, 20.5)")
            .bind(1, ndbNo)
            .exec();
        // Measure i weighs 10 * i grams, so three weights give 10, 20 and 30. With 0 the loop adds
        // nothing and the food has no weights.
        for (int i = 1; i <= weights; ++i)
            usda.query("INSERT INTO T_WEIGHT VALUES (?, ?, 1, ?, ?)")
                .bind(1, ndbNo)
                .bind(2, i)
                .bind(3, QString("measure %1").arg(i))
                .bind(4, 10.0 * i)
                .exec();
        lastFood = ndbNo;
    }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(dialog.get(), name); }
    QComboBox* measures() { return child<QComboBox>(dialog.get(), "CBox_Conv_Meas"); }
    // The change handler is called directly so that the proposal for the measure is in place when
    // this returns. It overwrites the grams field, so a test that enters its own grams must do so
    // after choosing.
    void choose(const QString& measure) {
        measures()->setCurrentText(measure);
        dialog->CBox_Conv_MeasChange();
    }
    // Runs the dialog, filling it as the user would before the last step.
    GramConversionResult run(const QString& name, const std::function<void()>& fill) {
        // Run_Gram_Conversion returns only when the dialog is closed, so the filling is queued
        // first and runs inside the dialog's event loop. The locals captured by reference stay
        // valid because this method is still waiting then.
        QTimer::singleShot(0, this, [&] {
            fill();
            // An accepted dialog is already hidden. After a refused entry, or a comparison in fill
            // that failed and returned early, closing here ends the wait.
            if (dialog->isVisible())
                dialog->Menu_CloseClick();
        });
        return dialog->Run_Gram_Conversion(lastFood, name);
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void init() {
        db = openFreshGuiDatabases();
        dialog = std::make_unique<Tfrm_100gram>(*MDB);
        testRun().carry(dialog.get());
    }
    void cleanup() {
        // An answer queued for a question that was never asked fails the test here.
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        dialog.reset();
        db.reset();
    }

    // Two rows leave several fields wrong, which fixes the order: a blank amount is reported
    // before a blank measure, and a blank measure before blank grams. The focus names the field to
    // return to, or 0 when nothing is wrong.
    void the_checks_run_in_their_order_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("measure");
        QTest::addColumn<QString>("grams");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        const int amount = int(GramConversion::Field::Amount),
                  measure = int(GramConversion::Field::Measure),
                  grams = int(GramConversion::Field::Grams), none = 0;
        QTest::newRow("blank amount") << "  "
                                      << ""
                                      << ""
                                      << "Amount can not be blank" << amount;
        QTest::newRow("zero amount") << "0.0"
                                     << "cup"
                                     << "1"
                                     << "Amount can not be zero" << amount;
        QTest::newRow("pasted text") << "abc"
                                     << "cup"
                                     << "1"
                                     << "Amount can not be zero" << amount;
        QTest::newRow("negative") << "-2"
                                  << "cup"
                                  << "1"
                                  << "Amount can not be zero" << amount;
        QTest::newRow("no measure") << "1"
                                    << ""
                                    << ""
                                    << "Measure can not be blank" << measure;
        QTest::newRow("blank grams") << "1"
                                     << "cup"
                                     << " "
                                     << "Grams can not be blank" << grams;
        QTest::newRow("zero grams") << "1"
                                    << "cup"
                                    << "0.0"
                                    << "Grams can not be zero" << grams;
        // The measure must match a stored name exactly, case included. Amount and grams are valid
        // here so that only this check can fail.
        QTest::newRow("measure in other case") << "1"
                                               << "CUP"
                                               << "5"
                                               << "Invalid Measure" << measure;
        QTest::newRow("a fraction") << "1 1/2"
                                    << "cup"
                                    << "354"
                                    << "" << none;
    }
    void the_checks_run_in_their_order() {
        QFETCH(QString, amount);
        QFETCH(QString, measure);
        QFETCH(QString, grams);
        const auto problem = GramConversion::checkEntry(*MDB, amount, measure, grams);
        QTEST(problem.message, "message");
        QTEST(int(problem.focus), "focus");
    }

    void values_for_one_unit_are_cut_after_the_sixth_decimal() {
        addFood("09999", "Soybeans", 0);
        const auto values = GramConversion::valuesForUnit(*MDB, "09999", 1.28);
        QCOMPARE(values[3], QStringLiteral("26.24")); // protein, 20.5 per 100 g
        QCOMPARE(Format_Decimals(values[3], 6), QStringLiteral("26.240000"));
        QCOMPARE(values[1], QStringLiteral("0")); // an unknown value counts as 0
        QCOMPARE(Format_Decimals(GramConversion::valueText(0.0000004, 1), 6).trimmed(),
                 QStringLiteral("0.000000"));
        // Grams for a single unit, divided by 100: 354 / 1.5 = 236 grams, which gives 2.36.
        QCOMPARE(GramConversion::Factor(1.5, 354), 354.0 / 1.5 / 100);
    }

    void the_worked_example() {
        // Ten characters longer than the 60 the common name takes, so the comparisons below show
        // the name cut and the description whole.
        addFood("09999", QString(70, 'S'), 3);
        const GramConversionResult result = run(QString(), [&] {
            edit("Edit_Conv_Amnt")->setText("2");
            choose("cup");
            edit("Edit_Conv_Grams")->setText("256");
            dialog->Menu_Item_AcceptClick();
        });
        QVERIFY(result.accepted);
        QCOMPARE(result.factor, 1.28);
        // The whole list is compared, so this also shows that with an empty name no question about
        // changing it appears.
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Converting nutrient data from 2 cup to 1 cup"});
        QCOMPARE(result.measure, QStringLiteral("cup"));
        QCOMPARE(result.gramWeightLabel, QStringLiteral("2 cup = 256 grams"));
        QCOMPARE(result.commonName, QString(60, 'S')); // an empty name takes the description
        QCOMPARE(result.description, QString(70, 'S'));
    }

    void hints_show_the_first_ten_weights() {
        addFood("01000", "Three weights", 3);
        run(QString(), [] {});
        QCOMPARE(child<QLabel>(dialog.get(), "lbl_conv_1")->text(),
                 QStringLiteral("1 measure 1 = 10 grams"));
        // isHidden is asked because the dialog is closed by now, and isVisible would be false for
        // every label.
        QVERIFY(!child<QLabel>(dialog.get(), "lbl_conv_3")->isHidden());
        QVERIFY(child<QLabel>(dialog.get(), "lbl_conv_4")->isHidden());

        // The same dialog is used again, so the labels filled for the previous food must be reset:
        // the first changes to -none- and the second, shown before, is hidden.
        addFood("01001", "No weights", 0);
        run(QString(), [] {});
        QCOMPARE(child<QLabel>(dialog.get(), "lbl_conv_1")->text(), QStringLiteral("-none-"));
        QVERIFY(child<QLabel>(dialog.get(), "lbl_conv_2")->isHidden());

        addFood("01002", "Many weights", 23);
        run(QString(), [] {});
        QCOMPARE(child<QLabel>(dialog.get(), "lbl_conv_10")->text(),
                 QStringLiteral("1 measure 10 = 100 grams"));
    }

    void the_standard_conversion_proposes_grams() {
        MDB->ADO_MAIN.query("INSERT INTO T_Meas (MEAS_NAME, MEAS_NAME_KEY) VALUES ('jar', 'jar')")
            .exec();
        addFood("09999", "Soybeans", 0);
        const GramConversionResult result = run("Beans", [&] {
            QCOMPARE(edit("Edit_Conv_Amnt")->text(), QStringLiteral("1"));
            QCOMPARE(edit("Edit_Conv_Grams")->text(), QStringLiteral("0.0"));
            QCOMPARE(measures()->currentText(), QString());
            QVERIFY(measures()->count() > 20); // every measurement, My List or not
            choose("gram");
            QCOMPARE(edit("Edit_Conv_Grams")->text(), QStringLiteral("1"));
            QCOMPARE(child<QStatusBar>(dialog.get(), "StatusBar")->currentMessage(),
                     QStringLiteral("  Standard Conversion: 1"));
            // The 1 proposed for gram must not remain: without a standard conversion the field
            // goes back to 0.0, which the accept step then refuses.
            choose("jar");
            QCOMPARE(edit("Edit_Conv_Grams")->text(), QStringLiteral("0.0"));
            QCOMPARE(child<QStatusBar>(dialog.get(), "StatusBar")->currentMessage(),
                     QStringLiteral("  Standard Conversion: none "));
            dialog->Menu_Item_AcceptClick();
            QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{"Grams can not be zero"});
            QCOMPARE(dialog->focusWidget(), edit("Edit_Conv_Grams"));
            QVERIFY(dialog->isVisible());
            choose("ounce");
            QCOMPARE(edit("Edit_Conv_Grams")->text(), QStringLiteral("28.349523125"));
            Dialogs::Testing::answerConfirm(false); // keep the name
            dialog->Menu_Item_AcceptClick();
        });
        QVERIFY(result.accepted);
        QCOMPARE(Dialogs::Testing::shownTexts().last(), QStringLiteral("Change Common Name?"));
        QCOMPARE(result.commonName, QStringLiteral("Beans"));
        QCOMPARE(result.factor, 0.28349523125);
    }

    void a_fraction_amount_and_a_new_name() {
        addFood("09999", "Soybeans, mature seeds", 0);
        const GramConversionResult result = run("Beans", [&] {
            edit("Edit_Conv_Amnt")->setText("1 1/2");
            choose("cup");
            edit("Edit_Conv_Grams")->setText("354");
            Dialogs::Testing::answerConfirm(true);
            dialog->Menu_Item_AcceptClick();
        });
        QVERIFY(result.accepted);
        QCOMPARE(result.factor, 354.0 / 1.5 / 100);
        QCOMPARE(result.commonName, QStringLiteral("Soybeans, mature seeds"));
        // The label keeps the amount as typed, although the factor is computed from 1.5.
        QCOMPARE(result.gramWeightLabel, QStringLiteral("1 1/2 cup = 354 grams"));
    }

    void close_yields_nothing() {
        addFood("09999", "Soybeans", 0);
        // Nothing accepts the entry, so run closes the dialog and the result keeps accepted false
        // and a factor of 0.
        const GramConversionResult result = run("Beans", [&] { choose("cup"); });
        QVERIFY(!result.accepted);
        QCOMPARE(result.factor, 0.0);
    }

    void a_measurement_dropped_from_the_list_is_chosen() {
        addFood("09999", "Soybeans", 0);
        run(QString(), [&] {
            // choose is not used: the drop handler itself must select the measure and propose its
            // grams.
            dialog->cBoxConvMeasDragDrop("gram");
            QCOMPARE(measures()->currentText(), QStringLiteral("gram"));
            QCOMPARE(edit("Edit_Conv_Grams")->text(), QStringLiteral("1"));
        });
    }
};

QTEST_MAIN(TestGramConversion)
#include "tst_gram_conversion.moc"
