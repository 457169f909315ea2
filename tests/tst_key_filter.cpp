// What the numeric fields accept while the user types.
#include "ui/key_filter.h"

#include <QLineEdit>
#include <QTest>

// Types key sequences into a line edit that has a key filter installed and compares the text that
// remains. The filter judges each key against what the field already holds, so the order of
// characters within a case matters. Editing keys and text set by program pass it by. Declaring
// Key_Rule as a metatype lets the data table carry it as a column.
Q_DECLARE_METATYPE(Key_Rule)

class TestKeyFilter : public QObject {
    Q_OBJECT
private slots:
    void typed_sequences_data() {
        QTest::addColumn<Key_Rule>("rule");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("amount: slash after point") << Key_Rule::Ingredient_Amount << "1.5/"
                                                   << "1.5";
        QTest::newRow("amount: point after slash") << Key_Rule::Ingredient_Amount << "1/2."
                                                   << "1/2";
        QTest::newRow("amount: mixed") << Key_Rule::Ingredient_Amount << "1 1/2"
                                       << "1 1/2";
        // Only the second slash is dropped; the 3 is still taken and joins the 2.
        QTest::newRow("amount: second slash") << Key_Rule::Ingredient_Amount << "1/2/3"
                                              << "1/23";
        QTest::newRow("amount: letters and minus") << Key_Rule::Ingredient_Amount << "a-1b"
                                                   << "1";
        // Here a slash after a point is allowed, unlike in an ingredient amount; only the second
        // point is dropped.
        QTest::newRow("conversion amount: second point") << Key_Rule::Conversion_Amount << "1.5.2/3"
                                                         << "1.52/3";
        // The blank, the slash and the second point are dropped, and the digits around them close
        // up.
        QTest::newRow("grams: no blank or slash") << Key_Rule::Grams << "12 3/4.5."
                                                  << "1234.5";
        QTest::newRow("factor") << Key_Rule::Conv_Factor_Value << "0.0.625x"
                                << "0.0625";
        QTest::newRow("servings: digits only") << Key_Rule::Servings << "4.5 p"
                                               << "45";
    }
    void typed_sequences() {
        QFETCH(Key_Rule, rule);
        QFETCH(QString, typed);
        QLineEdit field;
        Install_Key_Filter(&field, rule);
        QTest::keyClicks(&field, typed);
        QTEST(field.text(), "expected");
    }

    void editing_keys_and_program_text_pass() {
        QLineEdit field;
        Install_Key_Filter(&field, Key_Rule::Servings);
        // setText sends no key events and leaves the cursor at the end, so Backspace removes the
        // "x".
        field.setText(QStringLiteral("1.5/x")); // pasted or from the keypad: not filtered
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), QStringLiteral("1.5/"));
        QTest::keyClick(&field, Qt::Key_Home);
        // With the cursor moved to the start by Home, Delete takes the 1.
        QTest::keyClick(&field, Qt::Key_Delete);
        QCOMPARE(field.text(), QStringLiteral(".5/"));
    }
};

QTEST_MAIN(TestKeyFilter)
#include "tst_key_filter.moc"
