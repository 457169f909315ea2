// The numeric keypad, driven by clicking its buttons.
#include "gui_test_support.h"
#include "ui/frm_calc.h"
#include "ui/keypad_entry.h"
#include "ui/screen_names.h"
#include <QApplication>

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

// Drives the numeric keypad through its modal window and checks the text that Launch_Keypad gives
// back. Each test hands launch() a lambda that presses buttons or types keys while the keypad's
// own event loop runs, and reads the window's state into captured locals. Checks on those locals
// come after launch() returns, when the keypad is closed. The caller's text, such as "caller",
// tells the two ways out apart: getting it back means the entry was dropped, anything else is the
// accepted entry.
class TestKeypad : public QObject {
    Q_OBJECT

    // The keypad a launch opened, while it is open.
    static Tfrm_calc* keypadWindow() {
        // The cast gives null when no modal window is open or when the open one is of another
        // type, so callers test the pointer first.
        return qobject_cast<Tfrm_calc*>(QApplication::activeModalWidget());
    }

    // Runs the keypad; the clicks happen inside its own event loop.
    QString launch(const QString& callerText, bool pointShown, bool fractionsShown,
                   const std::function<void(Tfrm_calc&)>& clicks, bool minusShown = true) {
        // The timer has to be queued before Launch_Keypad, because that call blocks until the
        // keypad closes. With a delay of 0 it fires once the keypad's loop runs. Capturing by
        // reference works since launch() is still on the stack at that moment.
        QTimer::singleShot(0, this, [&] {
            Tfrm_calc* keypad = keypadWindow();
            // A failed check in here leaves the lambda, not launch() or the test that called it.
            QVERIFY(keypad);
            clicks(*keypad);
            // Clicks that ended in OK, Return or Escape have closed the keypad already. In the
            // other cases it must be closed here, or the modal call would go on waiting and the
            // test would hang.
            if (keypad->isVisible())
                keypad->close(); // as the close box does
        });
        return Launch_Keypad(callerText, minusShown, pointShown, fractionsShown);
    }
    // Presses one button per character: '.' is btn_dot, '-' is btnMinus, and a digit is found by
    // object name. "12.5" presses button1, button2, btn_dot and button5 in turn. An empty string
    // presses nothing, which the rows with blank keys count on.
    void click(Tfrm_calc& keypad, const QString& keys) {
        for (QChar key : keys) {
            QPushButton* button =
                key == QLatin1Char('.') ? keypad.btn_dot
                : key == QLatin1Char('-')
                    ? keypad.btnMinus
                    : keypad.findChild<QPushButton*>(QStringLiteral("button") + key);
            // A missing button marks the test as failed and skips the rest of the keys, but the
            // caller of click() carries on.
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    // Picks a fraction by its menu text without opening the menu. Actions directly in
    // Menu_Fractions are searched, not those of submenus, and a text that matches none does
    // nothing, so a misspelt fraction shows up as a wrong result later.
    void fraction(Tfrm_calc& keypad, const QString& text) {
        for (QAction* item : keypad.Menu_Fractions->actions())
            if (item->text() == text)
                item->trigger();
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void cleanupTestCase() { resetGuiState(); }

    // A row is played in column order: keys, then the fraction if one is named, then moreKeys,
    // then OK. With the point shown a whole number comes back with ".0" added; with it hidden the
    // digits come back as they are.
    void typed_entries_data() {
        QTest::addColumn<bool>("point");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("fractionAfter");
        QTest::addColumn<QString>("moreKeys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("untouched, point shown") << true << ""
                                                << ""
                                                << ""
                                                << "0.0";
        QTest::newRow("untouched, point hidden") << false << ""
                                                 << ""
                                                 << ""
                                                 << "0";
        // A 0 pressed first gives an empty result, unlike the untouched display, which counts as
        // zero and gives "0.0" or "0".
        QTest::newRow("zero first empties, point shown") << true << "0"
                                                         << ""
                                                         << ""
                                                         << "";
        QTest::newRow("zero first empties, point hidden") << false << "0"
                                                          << ""
                                                          << ""
                                                          << "";
        QTest::newRow("decimal") << true << "12.5"
                                 << ""
                                 << ""
                                 << "12.5";
        // The second point is dropped and the bare one left at the end is filled up with a 0:
        // "12.." gives "12.0".
        QTest::newRow("second point ignored") << true << "12.."
                                              << ""
                                              << ""
                                              << "12.0";
        QTest::newRow("whole gets .0") << true << "12"
                                       << ""
                                       << ""
                                       << "12.0";
        QTest::newRow("whole without point key") << false << "12"
                                                 << ""
                                                 << ""
                                                 << "12";
        // A point without any digit is not read as zero; the result is empty.
        QTest::newRow("lone point gives nothing") << true << "."
                                                  << ""
                                                  << ""
                                                  << "";
        // Once "2 1/2" stands, both the 3 and the point of moreKeys are ignored.
        QTest::newRow("digits ignored after a fraction") << true << "2"
                                                         << "1/2"
                                                         << "3."
                                                         << "2 1/2";
        QTest::newRow("fraction on a fresh display") << true << ""
                                                     << "1/2"
                                                     << ""
                                                     << "1/2";
        // The minus goes to the front of the number even when it is pressed after the digit.
        QTest::newRow("minus after a digit") << true << "5-"
                                             << ""
                                             << ""
                                             << "-5.0";
        // A second minus does not switch the sign back.
        QTest::newRow("second minus ignored") << true << "5--"
                                              << ""
                                              << ""
                                              << "-5.0";
    }
    void typed_entries() {
        QFETCH(bool, point);
        QFETCH(QString, keys);
        QFETCH(QString, fractionAfter);
        QFETCH(QString, moreKeys);
        // The fraction menu is on in every row and the minus key is left at its default, shown.
        // Only the point key varies.
        const QString result = launch("caller", point, true, [&](Tfrm_calc& keypad) {
            click(keypad, keys);
            if (!fractionAfter.isEmpty())
                fraction(keypad, fractionAfter);
            click(keypad, moreKeys);
            // OK closes the keypad, so launch() skips its own close and the entry is returned
            // instead of "caller".
            QTest::mouseClick(keypad.btnOk, Qt::LeftButton);
        });
        QTEST(result, "expected");
    }

    // Keys of the physical keyboard into whatever has the focus ("\b" is Backspace).
    static void type(Tfrm_calc& keypad, const QString& keys,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (QChar key : keys) {
            // The focus is looked up again for each key, because a key may move it. Without a
            // focused child the window itself gets the key.
            QWidget* focused = keypad.focusWidget() ? keypad.focusWidget() : &keypad;
            QTest::keyClick(focused, key.toLatin1(), modifiers);
        }
    }

    // "last" is the key that ends the entry, "shown" the display just before it, and "expected"
    // the text returned. Return and Enter accept the entry, while Escape gives back "caller".
    void keys_typed_on_the_keyboard_data() {
        QTest::addColumn<bool>("point");
        QTest::addColumn<bool>("fractions");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        const int enter = Qt::Key_Return, escape = Qt::Key_Escape;
        // "0" on a fresh display empties it, typed as clicked.
        QTest::newRow("a cost") << true << false << "0.25" << enter << ".25"
                                << ".25";
        QTest::newRow("comma is the point") << true << false << "1,5" << enter << "1.5"
                                            << "1.5";
        // With the point hidden a typed one is dropped, so 4.5 becomes 45, and no ".0" is added.
        QTest::newRow("point hidden") << false << false << "4.5" << int(Qt::Key_Enter) << "45"
                                      << "45";
        // The blank has a meaning only where fractions are offered; here it is dropped and "5 0"
        // reads as 50.
        QTest::newRow("blank without fractions") << true << false << "5 0" << enter << "50"
                                                 << "50.0";
        QTest::newRow("mixed number") << true << true << "2 1/2" << enter << "2 1/2"
                                      << "2 1/2";
        // The display follows a fraction while it is being typed, before it is complete.
        QTest::newRow("half-typed fraction shown") << true << true << "2 1/" << escape << "2 1/"
                                                   << "caller";
        // The display keeps a blank in front of a fraction that has no whole number; the returned
        // text does not.
        QTest::newRow("fraction on a fresh display") << true << true << "3/4" << enter << " 3/4"
                                                     << "3/4";
        QTest::newRow("digits ignored after a fraction")
            << true << true << "2 1/23." << enter << "2 1/2"
            << "2 1/2";
        // The 5 is refused as a denominator, so the display stays at "1 1/". Return on such an
        // unfinished fraction gives back the caller's text.
        QTest::newRow("no fraction of fifths") << true << true << "1 1/5" << enter << "1 1/"
                                               << "caller";
        QTest::newRow("backspace takes a character") << true << false << "125\b" << enter << "12"
                                                     << "12.0";
        // One Backspace takes " 1/2" off in one go and leaves "2".
        QTest::newRow("backspace takes a fraction whole")
            << true << true << "2 1/2\b" << enter << "2"
            << "2.0";
        // The second Backspace finds nothing left to take. The display falls back to 0, and
        // accepting it gives "0.0" as on an untouched keypad.
        QTest::newRow("backspace to nothing") << true << false << "5\b\b" << enter << "0"
                                              << "0.0";
        QTest::newRow("escape") << true << true << "7" << escape << "7"
                                << "caller";
    }
    void keys_typed_on_the_keyboard() {
        QFETCH(bool, point);
        QFETCH(bool, fractions);
        QFETCH(QString, keys);
        QFETCH(int, last);
        QString shown;
        // The minus key is hidden for all these rows, by the last argument.
        const QString result = launch(
            "caller", point, fractions,
            [&](Tfrm_calc& keypad) {
                type(keypad, keys);
                // The display has to be read before the last key, which closes the keypad.
                shown = keypad.lbl_number->text();
                QTest::keyClick(keypad.focusWidget(), Qt::Key(last));
            },
            false);
        QTEST(shown, "shown");
        QTEST(result, "expected");
    }

    void the_number_pad_and_enter_on_any_key_accept() {
        // Digits and Enter arrive with the number pad's modifier while a digit button holds the
        // focus. Enter must accept the entry and not press that button: the result is "75.5",
        // where another press of 7 would have made it "75.57".
        const QString result = launch("caller", true, false, [&](Tfrm_calc& keypad) {
            QTest::mouseClick(keypad.findChild<QPushButton*>("button7"), Qt::LeftButton);
            keypad.findChild<QPushButton*>("button7")->setFocus(); // as a click gives it
            type(keypad, "5.5", Qt::KeypadModifier);
            QTest::keyClick(keypad.focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        });
        QCOMPARE(result, QStringLiteral("75.5"));
    }

    void point_and_fractions_block_each_other_until_clr() {
        // Each flag starts at the opposite of what is checked below, so the test fails if the
        // lambda never gets to set them.
        bool menuAfterPoint = true, pointAfterFraction = true, bothAfterClr = false;
        QString displayAfterClr;
        launch("x", true, true, [&](Tfrm_calc& keypad) {
            click(keypad, "1.");
            menuAfterPoint = keypad.Menu_Fractions->isEnabled();
            // CLR has to come first here, since the point just typed has switched the fraction
            // menu off.
            QTest::mouseClick(keypad.btnClr, Qt::LeftButton);
            fraction(keypad, "3/4");
            pointAfterFraction = keypad.btn_dot->isEnabled();
            fraction(keypad, "1/8"); // a second fraction is still taken
            QTest::mouseClick(keypad.btnClr, Qt::LeftButton);
            // Read after the second CLR, which therefore has to clear a display holding a
            // fraction.
            displayAfterClr = keypad.lbl_number->text();
            bothAfterClr = keypad.btn_dot->isEnabled() && keypad.Menu_Fractions->isEnabled();
        });
        QVERIFY(!menuAfterPoint);
        QVERIFY(!pointAfterFraction);
        QVERIFY(bothAfterClr);
        QCOMPARE(displayAfterClr, QStringLiteral("0"));
    }

    void the_close_box_returns_the_callers_text() {
        QString shownAtStart;
        bool okHasFocus = false;
        const QString result = launch("1 1/2", true, true, [&](Tfrm_calc& keypad) {
            // The caller's text is not loaded into the display; an entry starts at 0 even when the
            // caller holds "1 1/2".
            shownAtStart = keypad.lbl_number->text();
            // The focus the window gives OK when it is activated.
            okHasFocus = keypad.focusWidget() == keypad.btnOk;
            // No OK follows, so launch() closes the window. The 7 is dropped and "1 1/2" comes
            // back unchanged.
            click(keypad, "7");
        });
        QCOMPARE(result, QStringLiteral("1 1/2"));
        QCOMPARE(shownAtStart, QStringLiteral("0"));
        QVERIFY(okHasFocus);
    }

    void layout_follows_the_options() {
        bool dotHidden = false, fractionsHidden = false, minusHidden = false;
        int zeroWidth = 0, digitWidth = 0;
        // Point, fractions and minus are all switched off. Visibility and widths are read inside
        // the loop, because a child of a window that is not shown counts as invisible.
        launch(
            "", false, false,
            [&](Tfrm_calc& keypad) {
                dotHidden = !keypad.btn_dot->isVisible();
                // A menu itself is visible only while it is popped up, so its entry in the menu
                // bar is what is asked.
                fractionsHidden = !keypad.Menu_Fractions->menuAction()->isVisible();
                minusHidden = !keypad.btnMinus->isVisible();
                zeroWidth = keypad.btn0->width();
                digitWidth = keypad.findChild<QPushButton*>("button1")->width();
            },
            false);
        QVERIFY(dotHidden && fractionsHidden && minusHidden);
        // With the keys beside it hidden, 0 must be wider than two digit keys.
        QVERIFY2(zeroWidth > 2 * digitWidth, "0 spans the whole bottom row");
    }

    void placed_on_the_pointer_and_kept_above_the_screen_bottom() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The pointer is put 2 pixels above the last row, where a window opened at that height
        // would run off the screen.
        QCursor::setPos(screen.center().x(), screen.bottom() - 2);
        QRect placed;
        launch("", true, true, [&](Tfrm_calc& keypad) { placed = keypad.frameGeometry(); });
        // QRect::bottom() is the last row inside the rectangle, hence the + 1 on both sides. On a
        // screen 600 high starting at 0 it is 599, and the keypad must end at 575, 25 pixels above
        // the edge.
        QCOMPARE(placed.bottom() + 1, screen.bottom() + 1 - 25);
        QCOMPARE(placed.center().x(), screen.center().x());
    }
};

// Builds a main() with a QApplication, which the widgets need. The moc file is included below it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestKeypad)
#include "tst_keypad.moc"
