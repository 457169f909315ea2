// What the numeric fields accept while the user types.
#include "ui/key_filter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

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
        QTest::newRow("amount: second slash") << Key_Rule::Ingredient_Amount << "1/2/3"
                                              << "1/2";
        QTest::newRow("amount: letters and minus") << Key_Rule::Ingredient_Amount << "a-1b"
                                                   << "";
        QTest::newRow("conversion amount: second point") << Key_Rule::Conversion_Amount << "1.5.2/3"
                                                         << "1.5";
        QTest::newRow("grams: no blank or slash") << Key_Rule::Grams << "12 3/4.5."
                                                  << "12";
        QTest::newRow("factor") << Key_Rule::Conv_Factor_Value << "0.0.625x"
                                << "0.0";
        QTest::newRow("servings: digits only") << Key_Rule::Servings << "4.5 p"
                                               << "4";
        QTest::newRow("amount: hyphen after a whole number") << Key_Rule::Ingredient_Amount
                                                             << "1-1/2"
                                                             << "1 1/2";
        QTest::newRow("conversion amount: hyphen") << Key_Rule::Conversion_Amount << "12-3/4"
                                                   << "12 3/4";
        QTest::newRow("amount: hyphen after a fraction") << Key_Rule::Ingredient_Amount << "1/2-"
                                                         << "1/2";
        QTest::newRow("amount: comma is the point") << Key_Rule::Ingredient_Amount << "1,5"
                                                    << "1.5";
        QTest::newRow("amount: comma after a slash") << Key_Rule::Ingredient_Amount << "1/2,"
                                                     << "1/2";
        QTest::newRow("grams: comma, no hyphen") << Key_Rule::Grams << "12,5,1-"
                                                 << "12.5";
        QTest::newRow("factor: comma") << Key_Rule::Conv_Factor_Value << "0,625"
                                       << "0.625";
    }
    void typed_sequences() {
        QFETCH(Key_Rule, rule);
        QFETCH(QString, typed);
        QLineEdit field;
        Install_Key_Filter(&field, rule);
        QTest::keyClicks(&field, typed);
        QTEST(field.text(), "expected");
    }

    void pasted_text_goes_in_whole_or_not_at_all_data() {
        QTest::addColumn<Key_Rule>("rule");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hyphenated mixed number") << Key_Rule::Ingredient_Amount << ""
                                                 << "1-1/2"
                                                 << "1 1/2";
        QTest::newRow("comma") << Key_Rule::Ingredient_Amount << ""
                               << "1,5"
                               << "1.5";
        QTest::newRow("line end and blanks") << Key_Rule::Ingredient_Amount << ""
                                             << " 3/4\n"
                                             << "3/4";
        QTest::newRow("fraction after the whole") << Key_Rule::Ingredient_Amount << "2 "
                                                  << "1/2"
                                                  << "2 1/2";
        QTest::newRow("words refused") << Key_Rule::Ingredient_Amount << "1"
                                       << "2 cups"
                                       << "1";
        QTest::newRow("point after a slash refused") << Key_Rule::Ingredient_Amount << "1/2"
                                                     << ".5"
                                                     << "1/2";
        QTest::newRow("second point refused") << Key_Rule::Grams << "1.5"
                                              << "2.5"
                                              << "1.5";
        QTest::newRow("minus refused") << Key_Rule::Conv_Factor_Value << ""
                                       << "-2"
                                       << "";
        QTest::newRow("servings") << Key_Rule::Servings << "1"
                                  << "2"
                                  << "12";
    }
    void pasted_text_goes_in_whole_or_not_at_all() {
        QFETCH(Key_Rule, rule);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QLineEdit field;
        Install_Key_Filter(&field, rule);
        QTest::keyClicks(&field, typed);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        QTEST(field.text(), "expected");
    }

    void the_context_menu_pastes_the_same_way() {
        QLineEdit field;
        Install_Key_Filter(&field, Key_Rule::Ingredient_Amount);
        field.show();
        for (const QString& pasted : {QStringLiteral("abc"), QStringLiteral("1-1/2")}) {
            QGuiApplication::clipboard()->setText(pasted);
            QTimer::singleShot(0, &field, [&field] {
                auto* menu = field.findChild<QMenu*>();
                if (!menu)
                    return;
                for (QAction* item : menu->actions())
                    if (item->text().startsWith(QStringLiteral("&Paste")))
                        item->trigger();
                menu->close();
            });
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                    field.mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(&field, &event);
            QCOMPARE(field.text(), pasted == "abc" ? QString() : QStringLiteral("1 1/2"));
        }
    }

    void typing_goes_on_after_an_edit() {
        QLineEdit field;
        Install_Key_Filter(&field, Key_Rule::Servings);
        QTest::keyClicks(&field, "4.5");
        QCOMPARE(field.text(), QStringLiteral("4"));
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, "6");
        QCOMPARE(field.text(), QStringLiteral("6"));
        QTest::keyClicks(&field, "x");
        QTest::keyClick(&field, Qt::Key_Home);
        QTest::keyClicks(&field, "1");
        QCOMPARE(field.text(), QStringLiteral("16"));
    }

    void editing_keys_and_program_text_pass() {
        QLineEdit field;
        Install_Key_Filter(&field, Key_Rule::Servings);
        field.setText(QStringLiteral("1.5/x")); // from the keypad or a load: not filtered
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), QStringLiteral("1.5/"));
        QTest::keyClick(&field, Qt::Key_Home);
        QTest::keyClick(&field, Qt::Key_Delete);
        QCOMPARE(field.text(), QStringLiteral(".5/"));
    }
};

QTEST_MAIN(TestKeyFilter)
#include "tst_key_filter.moc"
