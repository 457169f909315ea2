/*
 * Edits one line of text, m_text, with mouse buttons built from the rows of KeyboardKeys. The
 * dialog filters the buttons' mouse events and passes a release over a key to keyMouseUp, which
 * finds out from the caption alone whether to add a character, edit the text or close.
 * Launch_Keyboard makes a dialog for one entry and returns the edited text, or the text it was
 * given if the dialog is rejected.
 */
#include "ui/frm_keyboard.h"

#include "ui/focus_return.h"
#include "ui/placement.h"

#include "data/text_trim.h"
#include "ui/keyboard_keys.h"
#include "ui/screen_names.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kKeySize = 30;

// The caption must not be empty, since its first character is read at the end. A single character
// is named by its code: "/" gives buttonKey47.
QString objectNameFor(const QString& caption) {
    if (caption == KeyboardKeys::kSpace)
        return QStringLiteral("buttonSpace");
    if (caption == KeyboardKeys::kBackspace)
        return QStringLiteral("buttonBackspace");
    if (caption.size() > 1)
        return QStringLiteral("button") + caption;
    return QStringLiteral("buttonKey%1").arg(caption.at(0).unicode());
}

int widthFor(const QString& caption) {
    if (caption == KeyboardKeys::kBackspace)
        return 40;
    if (caption == KeyboardKeys::kEnter)
        return 48;
    if (caption == KeyboardKeys::kClear)
        return 34;
    if (caption == KeyboardKeys::kSpace)
        return 168;
    return kKeySize;
}

QString hintFor(const QString& caption) {
    if (caption == KeyboardKeys::kBackspace)
        return Tfrm_keyboard::tr("Back space");
    if (caption == KeyboardKeys::kEnter)
        return Tfrm_keyboard::tr("Accept text and exit");
    if (caption == KeyboardKeys::kEscape)
        return Tfrm_keyboard::tr("Reject text and exit");
    if (caption == KeyboardKeys::kClear)
        return Tfrm_keyboard::tr("Clear Text");
    return QString();
}

} // namespace

Tfrm_keyboard::Tfrm_keyboard(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::WindowTitleHint) {
    setObjectName(ScreenName::frm_keyboard);
    setWindowTitle(tr("Keyboard"));
    setToolTip(tr("Right mouse click for shift character"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(3);
    lbl_display = new QLabel(this);
    lbl_display->setObjectName(QStringLiteral("lbl_display"));
    lbl_display->setTextFormat(Qt::PlainText); // "&" is a character, not a shortcut mark
    lbl_display->setFixedSize(417, 25);
    lbl_display->setFrameShape(QFrame::Panel);
    lbl_display->setFrameShadow(QFrame::Sunken);
    QFont fixed(QStringLiteral("Liberation Mono"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPixelSize(16);
    lbl_display->setFont(fixed);
    layout->addWidget(lbl_display);

    const QList<QStringList> rows = KeyboardKeys::rows();
    for (int r = 0; r < rows.size(); ++r) {
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        // The indent is 2 * (30 + 2) + 12 = 76 pixels.
        if (r == rows.size() - 1)
            row->addSpacing(2 * (kKeySize + 2) + 12); // the space bar sits under C to N
        for (const QString& caption : rows.at(r)) {
            // This stretch and the one at the row's end share the spare width, which sets Escape
            // apart from the keys before it.
            if (caption == KeyboardKeys::kEscape)
                row->addStretch();
            auto* button = new QPushButton(caption, this);
            button->setObjectName(objectNameFor(caption));
            button->setFixedSize(widthFor(caption), kKeySize);
            button->setToolTip(hintFor(caption));
            button->setFocusPolicy(Qt::NoFocus); // physical keys type nothing
            button->installEventFilter(this);
            m_keys << button;
            row->addWidget(button);
        }
        row->addStretch();
        layout->addLayout(row);
    }
    setFixedSize(451, 233);
}

// The match is on the exact caption; the result is nullptr when no key bears it.
QPushButton* Tfrm_keyboard::key(const QString& caption) const {
    for (QPushButton* button : m_keys)
        if (button->text() == caption)
            return button;
    return nullptr;
}

// Keys act on the release of a mouse button over them, and have no click of their own.
bool Tfrm_keyboard::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !m_keys.contains(button))
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The press was swallowed too, so QPushButton never changes its own pressed look; setDown
        // does it by hand.
        button->setDown(false);
        // The pressed button holds the mouse until the release, so one that was dragged away still
        // arrives here, with a position outside the rectangle, and types nothing.
        if (button->rect().contains(mouse->position().toPoint()))
            keyMouseUp(button->text(), mouse->button());
        return true;
    }
    // Qt reports the second press of a quick pair as a double click. Treated as a press, it shows
    // the key down again, and both releases type.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        button->setDown(true);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Enter and Escape of the physical keyboard do not close the window.
void Tfrm_keyboard::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

void Tfrm_keyboard::keyMouseUp(const QString& caption, Qt::MouseButton button) {
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    // The right button gives the shifted character of a character key and does nothing on the
    // others, so it can neither clear the text nor close the window.
    const bool right = button == Qt::RightButton;
    if (KeyboardKeys::isCharacterKey(caption)) {
        m_text += KeyboardKeys::characterOf(caption, right);
    } else if (right) {
        return;
    } else if (caption == KeyboardKeys::kSpace) {
        m_text += QLatin1Char(' ');
    } else if (caption == KeyboardKeys::kBackspace) {
        // Harmless on an empty text, where chop removes nothing.
        m_text.chop(1);
    } else if (caption == KeyboardKeys::kClear) {
        m_text.clear();
    } else if (caption == KeyboardKeys::kEnter) {
        // Closing keys return before showText, as they leave the text unchanged.
        accept();
        return;
    } else if (caption == KeyboardKeys::kEscape) {
        reject();
        return;
    }
    showText();
}

void Tfrm_keyboard::showText() {
    lbl_display->setText(m_text);
}

QString Tfrm_keyboard::launch(const QString& text) {
    m_text = text;
    showText();
    centreOnScreen(this);
    return exec() == QDialog::Accepted ? trimControls(m_text) : text;
}

QString Launch_Keyboard(const QString& text) {
    // Declared first and so destroyed last: the focus goes back once the keyboard is gone.
    const FocusReturn back;
    // Made for each entry, over the window the user double-clicked in.
    Tfrm_keyboard keyboard(QApplication::activeWindow());
    return keyboard.launch(text);
}
