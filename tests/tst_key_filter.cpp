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

// Checks what a QLineEdit holds after installKeyFilter has given it a KeyRule and text is typed,
// pasted or set by the program. A refused key also blocks the typed characters after it, until an
// editing key such as Backspace or Home is pressed; a refused paste changes nothing. Under the
// amount rules a hyphen can become a blank, and a comma becomes a point. KeyRule is declared as a
// Qt meta-type so that the data tables can carry it.
Q_DECLARE_METATYPE(KeyRule)

class TestKeyFilter : public QObject {
    Q_OBJECT
private slots:
    // Each text is typed into an empty field. Many expected values stop early because the
    // characters after a refused one are dropped too, even if they would fit by themselves.
    void typed_sequences_data() {
        QTest::addColumn<KeyRule>("rule");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("amount: slash after point") << KeyRule::IngredientAmount << "1.5/"
                                                   << "1.5";
        QTest::newRow("amount: point after slash") << KeyRule::IngredientAmount << "1/2."
                                                   << "1/2";
        QTest::newRow("amount: mixed") << KeyRule::IngredientAmount << "1 1/2"
                                       << "1 1/2";
        // The second slash is refused and the 3 goes with it; otherwise the result would be 1/23.
        QTest::newRow("amount: second slash") << KeyRule::IngredientAmount << "1/2/3"
                                              << "1/2";
        QTest::newRow("amount: letters and minus") << KeyRule::IngredientAmount << "a-1b"
                                                   << "";
        QTest::newRow("conversion amount: second point") << KeyRule::ConversionAmount << "1.5.2/3"
                                                         << "1.5";
        QTest::newRow("grams: no blank or slash") << KeyRule::Grams << "12 3/4.5."
                                                  << "12";
        QTest::newRow("factor") << KeyRule::ConvFactorValue << "0.0.625x"
                                << "0.0";
        QTest::newRow("servings: digits only") << KeyRule::Servings << "4.5 p"
                                               << "4";
        // A hyphen between whole number and fraction is stored as the blank of a mixed number.
        QTest::newRow("amount: hyphen after a whole number") << KeyRule::IngredientAmount
                                                             << "1-1/2"
                                                             << "1 1/2";
        QTest::newRow("conversion amount: hyphen") << KeyRule::ConversionAmount << "12-3/4"
                                                   << "12 3/4";
        QTest::newRow("amount: hyphen after a fraction") << KeyRule::IngredientAmount << "1/2-"
                                                         << "1/2";
        QTest::newRow("amount: comma is the point") << KeyRule::IngredientAmount << "1,5"
                                                    << "1.5";
        QTest::newRow("amount: comma after a slash") << KeyRule::IngredientAmount << "1/2,"
                                                     << "1/2";
        // The first comma becomes the point. The second would be another point, so it, the 1 and
        // the hyphen are left out.
        QTest::newRow("grams: comma, no hyphen") << KeyRule::Grams << "12,5,1-"
                                                 << "12.5";
        QTest::newRow("factor: comma") << KeyRule::ConvFactorValue << "0,625"
                                       << "0.625";
    }
    void typed_sequences() {
        QFETCH(KeyRule, rule);
        QFETCH(QString, typed);
        QLineEdit field;
        installKeyFilter(&field, rule);
        QTest::keyClicks(&field, typed);
        QTEST(field.text(), "expected");
    }

    // A paste is judged as a whole, together with the text already in the field. One character
    // that does not fit refuses all of it, unlike typing, where the characters before the refused
    // one stay.
    void pasted_text_goes_in_whole_or_not_at_all_data() {
        QTest::addColumn<KeyRule>("rule");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hyphenated mixed number") << KeyRule::IngredientAmount << ""
                                                 << "1-1/2"
                                                 << "1 1/2";
        QTest::newRow("comma") << KeyRule::IngredientAmount << ""
                               << "1,5"
                               << "1.5";
        // Surrounding blanks and the line end are dropped before the check.
        QTest::newRow("line end and blanks") << KeyRule::IngredientAmount << ""
                                             << " 3/4\n"
                                             << "3/4";
        QTest::newRow("fraction after the whole") << KeyRule::IngredientAmount << "2 "
                                                  << "1/2"
                                                  << "2 1/2";
        QTest::newRow("words refused") << KeyRule::IngredientAmount << "1"
                                       << "2 cups"
                                       << "1";
        // The pasted .5 is refused because of what is already there: a point may not follow a
        // slash.
        QTest::newRow("point after a slash refused") << KeyRule::IngredientAmount << "1/2"
                                                     << ".5"
                                                     << "1/2";
        QTest::newRow("second point refused") << KeyRule::Grams << "1.5"
                                              << "2.5"
                                              << "1.5";
        QTest::newRow("minus refused") << KeyRule::ConvFactorValue << ""
                                       << "-2"
                                       << "";
        QTest::newRow("servings") << KeyRule::Servings << "1"
                                  << "2"
                                  << "12";
    }
    void pasted_text_goes_in_whole_or_not_at_all() {
        QFETCH(KeyRule, rule);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QLineEdit field;
        installKeyFilter(&field, rule);
        QTest::keyClicks(&field, typed);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        QTEST(field.text(), "expected");
    }

    // The refused text comes first and must leave the field empty, so that the hyphenated number
    // is then pasted into an empty field.
    void the_context_menu_pastes_the_same_way() {
        QLineEdit field;
        installKeyFilter(&field, KeyRule::IngredientAmount);
        field.show();
        for (const QString& pasted : {QStringLiteral("abc"), QStringLiteral("1-1/2")}) {
            QGuiApplication::clipboard()->setText(pasted);
            // Queued before the menu opens, because the comparison follows right after sendEvent:
            // the menu has to run and close inside that call. The callback finds the menu as a
            // child of the field.
            QTimer::singleShot(0, &field, [&field] {
                auto* menu = field.findChild<QMenu*>();
                if (!menu)
                    return;
                // Qt appends the shortcut to the action's text, so only the beginning is compared.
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

    // Shows the block after a refusal being lifted. In 4.5 the point is refused and the 5 dropped;
    // Backspace removes the 4 and lets the 6 in. Then x is refused, Home lifts the block again,
    // and 1 lands before the 6.
    void typing_goes_on_after_an_edit() {
        QLineEdit field;
        installKeyFilter(&field, KeyRule::Servings);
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

    // Deleting works on text that breaks the rule, and what remains is not checked again: 1.5/x
    // loses its x, then its 1, and .5/ stays although Servings takes digits only.
    void editing_keys_and_program_text_pass() {
        QLineEdit field;
        installKeyFilter(&field, KeyRule::Servings);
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
