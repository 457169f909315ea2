// The on-screen keyboard, driven by mouse buttons on its keys.
#include "gui_test_support.h"
#include "ui/frm_keyboard.h"
#include "ui/screen_names.h"
#include <QApplication>

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

// Clicks the keys of the on-screen keyboard that Launch_Keyboard opens and compares the text it
// returns. launch queues a callback, which presses keys once the modal window is up and closes the
// window if it is still open; only then does Launch_Keyboard return to the test. Enter gives back
// the shown text, trimmed, while Esc or closing gives back the caller's text.
class TestKeyboard : public QObject {
    Q_OBJECT

    // The keyboard a launch opened, while it is open.
    static Tfrm_keyboard* keyboardWindow() {
        return qobject_cast<Tfrm_keyboard*>(QApplication::activeModalWidget());
    }

    QString launch(const QString& callerText, const std::function<void(Tfrm_keyboard&)>& keys) {
        // Must be queued before Launch_Keyboard, which blocks until the window closes. Tests copy
        // what they want to compare into their own variables, since the keyboard is open only
        // while the callback runs.
        QTimer::singleShot(0, this, [&] {
            Tfrm_keyboard* keyboard = keyboardWindow();
            QVERIFY(keyboard);
            keys(*keyboard);
            if (keyboard->isVisible())
                keyboard->close(); // as the close box does
        });
        return Launch_Keyboard(callerText);
    }
    static void press(Tfrm_keyboard& keyboard, const QString& caption,
                      Qt::MouseButton button = Qt::LeftButton) {
        // Keys are found by caption; an empty caption is the space bar.
        QPushButton* key = keyboard.key(caption);
        QVERIFY2(key, qPrintable(caption));
        QTest::mouseClick(key, button);
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void cleanupTestCase() { resetGuiState(); }

    void fifty_one_keys_in_five_rows() {
        Tfrm_keyboard keyboard(nullptr);
        QCOMPARE(keyboard.findChildren<QPushButton*>().size(), 51);
        // The window is never shown, so the layout has to be activated for the keys to get their
        // positions.
        keyboard.layout()->activate();
        const QPushButton* period = keyboard.key(".");
        const QPushButton* comma = keyboard.key(",");
        QVERIFY(period->geometry().x() < comma->geometry().x());
        QCOMPARE(period->geometry().y(), comma->geometry().y());
        QCOMPARE(keyboard.key("Enter")->toolTip(), QStringLiteral("Accept text and exit"));
        QCOMPARE(keyboard.windowTitle(), QStringLiteral("Keyboard"));
    }

    // The left button types the plain character and the right one the shifted: q, then Q, @ for 2
    // and & for 7. The middle button adds nothing, so no x appears.
    void keys_append_and_enter_returns_the_trimmed_text() {
        QString shown;
        const QString result = launch("  Pie", [&](Tfrm_keyboard& keyboard) {
            press(keyboard, "Q");
            press(keyboard, "Q", Qt::RightButton);
            press(keyboard, "2", Qt::RightButton);
            press(keyboard, "7", Qt::RightButton);
            press(keyboard, "'", Qt::RightButton);
            press(keyboard, ".", Qt::RightButton);
            press(keyboard, ",", Qt::RightButton);
            press(keyboard, "\\");
            press(keyboard, QString()); // the space bar
            press(keyboard, "X", Qt::MiddleButton);
            // Read before Enter, while the blanks at both ends are still there.
            shown = keyboard.lbl_display->text();
            press(keyboard, "Enter");
        });
        QCOMPARE(shown, QStringLiteral("  PieqQ@&\"><\\ "));
        QCOMPARE(result, QStringLiteral("PieqQ@&\"><\\"));
    }

    void right_button_on_command_keys_changes_nothing() {
        // Starts as false, so the test cannot pass unless the callback ran.
        bool stillOpen = false;
        QString shown;
        launch("abc", [&](Tfrm_keyboard& keyboard) {
            for (const QString& command :
                 {QString(), QStringLiteral("<--"), QStringLiteral("Clear"),
                  QStringLiteral("Enter"), QStringLiteral("Esc")})
                press(keyboard, command, Qt::RightButton);
            stillOpen = keyboard.isVisible();
            shown = keyboard.displayText();
        });
        QVERIFY(stillOpen);
        QCOMPARE(shown, QStringLiteral("abc"));
    }

    // Every row first replaces Apple Pie with one typed letter. The close row presses nothing more
    // and leaves the closing to launch, as does the keys row after its two physical keys.
    void cancelling_returns_the_callers_text_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc after Clear") << "Esc";
        QTest::newRow("close box after typing") << "close";
        QTest::newRow("physical Escape and Enter do nothing") << "keys";
    }
    void cancelling_returns_the_callers_text() {
        QFETCH(QString, how);
        bool openAfterKeys = false;
        const QString result = launch("Apple Pie", [&](Tfrm_keyboard& keyboard) {
            press(keyboard, "Clear");
            press(keyboard, "Z");
            if (how == "Esc")
                press(keyboard, "Esc");
            if (how == "keys") {
                QTest::keyClick(&keyboard, Qt::Key_Escape);
                QTest::keyClick(&keyboard, Qt::Key_Return);
                // Without this check, an Escape that closed the window would give the same result
                // and go unnoticed.
                openAfterKeys = keyboard.isVisible();
            }
        });
        QCOMPARE(result, QStringLiteral("Apple Pie"));
        if (how == "keys")
            QVERIFY(openAfterKeys);
    }

    void backspace_and_clear() {
        const QString result = launch("ab", [&](Tfrm_keyboard& keyboard) {
            press(keyboard, "<--");
            press(keyboard, "<--");
            press(keyboard, "<--"); // on an empty text: nothing
            press(keyboard, "A");
            press(keyboard, "Clear");
            press(keyboard, "Enter");
        });
        // Enter on an empty text returns it empty; a cancel would have returned ab.
        QCOMPARE(result, QString());
    }

    void ampersand_shows_as_itself() {
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        bool fixedPitch = false;
        launch("Salt & Pepper", [&](Tfrm_keyboard& keyboard) {
            shown = keyboard.lbl_display->text();
            // Plain text keeps the label from reading a caller's text as markup.
            format = keyboard.lbl_display->textFormat();
            // QFontInfo describes the font in use, which may differ from the one requested.
            fixedPitch = QFontInfo(keyboard.lbl_display->font()).fixedPitch();
        });
        QCOMPARE(shown, QStringLiteral("Salt & Pepper"));
        QCOMPARE(format, Qt::PlainText);
        QVERIFY(fixedPitch);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
