/*
 * Runs a modal keypad in which the buttons, the fraction menu and the physical keyboard all edit
 * one KeypadEntry, the only holder of what has been typed. Handlers that change the entry then
 * call refresh, which copies its text and enabled states to the widgets. The options are applied
 * before the dialog is shown, and showing it resets the entry. The caller's own text is never put
 * into the entry; it is only the answer when the dialog is rejected.
 */
#include "ui/frm_calc.h"

#include "ui/focus_return.h"
#include "ui/palette.h"
#include "ui/screen_names.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int kKeySize = 33;
constexpr int kKeyGap = 1;

// The length of a key spanning several cells, gaps included.
int spanned(int cells) {
    // Two cells give 2 * 33 + 1 = 67 pixels and three give 3 * 33 + 2 = 101, so a long key ends
    // flush with the single keys in the next row or column.
    return cells * kKeySize + (cells - 1) * kKeyGap;
}
constexpr int kBottomMargin = 25;
} // namespace

Tfrm_calc::Tfrm_calc(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(ScreenName::frm_calc);
    Palette::setBackground(this, Palette::kSilver);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(2);
    m_menuBar = new QMenuBar(this);
    Menu_Fractions = m_menuBar->addMenu(tr("Fractions"));
    Menu_Fractions->setObjectName(QStringLiteral("Menu_Fractions"));
    m_fractionsMenu = Menu_Fractions->menuAction();
    for (const QString& fraction : keypadFractions()) {
        QAction* item = Menu_Fractions->addAction(fraction);
        // A caption of 1/2 becomes the object name menuFraction1Of2.
        item->setObjectName(QStringLiteral("menuFraction") +
                            QString(fraction).replace('/', QStringLiteral("Of")));
        // The caption is captured by value, because the loop's reference is gone by the time the
        // item is triggered.
        connect(item, &QAction::triggered, this, [this, fraction] { fractionClick(fraction); });
    }
    layout->setMenuBar(m_menuBar);

    lbl_number = new QLabel(this);
    lbl_number->setObjectName(QStringLiteral("lbl_number"));
    lbl_number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_number->setTextFormat(Qt::PlainText);
    QFont bold = lbl_number->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    lbl_number->setFont(bold);
    layout->addWidget(lbl_number);
    // Keeps the dialog at its layout's size hint, so it shrinks or grows when applyLayout hides or
    // shows keys and the menu.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_grid = new QGridLayout;
    m_grid->setSpacing(kKeyGap);
    layout->addLayout(m_grid);
    auto key = [this](const QString& caption, const QString& name) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setFixedSize(kKeySize, kKeySize);
        return button;
    };
    const char* digits = "789456123";
    // The string runs row by row from the top: i = 4 is the digit 5, at row 1, column 1.
    for (int i = 0; i < 9; ++i) {
        const QChar digit = QLatin1Char(digits[i]);
        QPushButton* button = key(digit, QStringLiteral("button") + digit);
        m_grid->addWidget(button, i / 3, i % 3);
        connect(button, &QPushButton::clicked, this, [this, digit] { keyClick(digit); });
    }
    btn0 = key(QStringLiteral("0"), QStringLiteral("button0"));
    btn_dot = key(QStringLiteral("."), QStringLiteral("btn_dot"));
    btnMinus = key(QStringLiteral("-"), QStringLiteral("buttonMinus"));
    btnClr = key(QStringLiteral("clr"), QStringLiteral("buttonClear"));
    btnOk = key(QStringLiteral("OK"), QStringLiteral("buttonOk"));
    connect(btn0, &QPushButton::clicked, this, [this] { keyClick(QLatin1Char('0')); });
    connect(btn_dot, &QPushButton::clicked, this, [this] { keyClick(QLatin1Char('.')); });
    connect(btnMinus, &QPushButton::clicked, this, [this] { keyClick(QLatin1Char('-')); });
    connect(btnClr, &QPushButton::clicked, this, &Tfrm_calc::btnClrClick);
    connect(btnOk, &QPushButton::clicked, this, &Tfrm_calc::btnOkClick);
    // OK fills the two lower cells of the fourth column under every set of options, so applyLayout
    // leaves it alone.
    m_grid->addWidget(btnOk, 2, 3, 2, 1);
    btnOk->setFixedSize(kKeySize, spanned(2));
    // Typed keys reach the keypad whichever of its buttons has the focus.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->installEventFilter(this);
    // The four keys that depend on the options have no cell until this first call.
    applyLayout(false, true, true);
}

// Places the keys whose cells depend on the options, and may be run again with others. Without the
// minus key, clr takes both upper cells of the fourth column; without the point, 0 takes the whole
// bottom row up to OK. Keys taken out of the grid stay children of the dialog.
void Tfrm_calc::applyLayout(bool minusShown, bool pointShown, bool fractionsShown) {
    for (QWidget* key : {static_cast<QWidget*>(btnMinus), static_cast<QWidget*>(btnClr),
                         static_cast<QWidget*>(btn0), static_cast<QWidget*>(btn_dot)})
        m_grid->removeWidget(key);
    btnMinus->setVisible(minusShown);
    if (minusShown) {
        m_grid->addWidget(btnMinus, 0, 3);
        m_grid->addWidget(btnClr, 1, 3);
        btnClr->setFixedSize(kKeySize, kKeySize);
    } else {
        m_grid->addWidget(btnClr, 0, 3, 2, 1);
        btnClr->setFixedSize(kKeySize, spanned(2));
    }
    btn_dot->setVisible(pointShown);
    if (pointShown) {
        m_grid->addWidget(btn0, 3, 0, 1, 2);
        m_grid->addWidget(btn_dot, 3, 2);
        btn0->setFixedSize(spanned(2), kKeySize);
    } else {
        m_grid->addWidget(btn0, 3, 0, 1, 3);
        btn0->setFixedSize(spanned(3), kKeySize);
    }
    m_fractionsMenu->setVisible(fractionsShown);
    // A new entry replaces the old one, so the options have to be set before anything is typed.
    m_entry = KeypadEntry(pointShown);
}

QString Tfrm_calc::launch(const QString& text, bool minusShown, bool pointShown,
                          bool fractionsShown) {
    applyLayout(minusShown, pointShown, fractionsShown);
    return exec() == QDialog::Accepted ? m_entry.acceptedText() : text;
}

void Tfrm_calc::showEvent(QShowEvent* event) {
    // The order matters: the text is set before adjustSize measures the dialog, and the size must
    // be final before placeAtPointer centres it.
    m_entry.reset();
    refresh();
    btnOk->setFocus();
    adjustSize();
    placeAtPointer();
    QDialog::showEvent(event);
}

// Centred on the pointer; only the bottom edge is kept on the screen.
void Tfrm_calc::placeAtPointer() {
    const QPoint pointer = QCursor::pos();
    QPoint topLeft(pointer.x() - frameGeometry().width() / 2,
                   pointer.y() - frameGeometry().height() / 2);
    if (const QScreen* screen = QGuiApplication::screenAt(pointer)
                                    ? QGuiApplication::screenAt(pointer)
                                    : QGuiApplication::primaryScreen()) {
        // QRect's bottom() is one less than top plus height, hence the + 1. On a screen 1080 high
        // a keypad 250 high may start at 1080 - 25 - 250 = 805 at the lowest; with the pointer at
        // 1000 it would start at 875 and is moved up to 805.
        const int lowest =
            screen->geometry().bottom() + 1 - kBottomMargin - frameGeometry().height();
        topLeft.setY(qMin(topLeft.y(), lowest));
    }
    move(topLeft);
}

bool Tfrm_calc::eventFilter(QObject* watched, QEvent* event) {
    // A key that was taken must not go on to the button: a space, for one, would press whichever
    // has the focus.
    if (event->type() == QEvent::KeyPress && keyTyped(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void Tfrm_calc::keyPressEvent(QKeyEvent* event) {
    if (!keyTyped(*event))
        QDialog::keyPressEvent(event);
}

// True stops the key here, even if it changed nothing; false leaves it to Qt's usual handling.
bool Tfrm_calc::keyTyped(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnOkClick(); // whichever button has the focus
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Backspace:
        backspaceClick();
        return true;
    case Qt::Key_Delete:
        btnClrClick();
        return true;
    default:
        break;
    }
    // Shortcuts, and keys without exactly one character such as the arrows, are left to Qt.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) ||
        event.text().size() != 1)
        return false;
    QChar key = event.text().at(0);
    if (key == QLatin1Char(','))
        key = QLatin1Char('.'); // the decimal point of much of the world
    const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
    const bool fractionKey = key == QLatin1Char(' ') || key == QLatin1Char('/');
    // Digits go to the fraction while one is being typed, so this test must come before the plain
    // digits. With the menu hidden by the options, space and slash are swallowed without effect.
    if (fractionKey || (digit && m_entry.fractionBeingTyped())) {
        if (m_fractionsMenu->isVisible())
            m_entry.typeFractionKey(key);
    } else if (digit || (key == QLatin1Char('.') && !btn_dot->isHidden()) ||
               (key == QLatin1Char('-') && !btnMinus->isHidden())) {
        // Only hidden keys are ruled out above, so a typed point gets here even while btn_dot is
        // disabled.
        m_entry.press(key);
    } else {
        // Tab also has a one-character text, but not a printable one, so it is not taken and can
        // still move the focus.
        return key.isPrint(); // other characters do nothing, as on the buttons
    }
    refresh();
    return true;
}

void Tfrm_calc::backspaceClick() {
    m_entry.backspace();
    refresh();
}

void Tfrm_calc::refresh() {
    lbl_number->setText(m_entry.shownText());
    btn_dot->setEnabled(m_entry.pointEnabled());
    Menu_Fractions->setEnabled(m_entry.fractionsEnabled());
    m_fractionsMenu->setEnabled(m_entry.fractionsEnabled());
}

void Tfrm_calc::keyClick(QChar key) {
    m_entry.press(key);
    refresh();
}

void Tfrm_calc::fractionClick(const QString& fraction) {
    m_entry.appendFraction(fraction);
    refresh();
}

void Tfrm_calc::btnClrClick() {
    m_entry.clear();
    refresh();
}

void Tfrm_calc::btnOkClick() {
    // The dialog stays open with the entry as it is, so the user can finish the fraction or erase
    // it.
    if (m_entry.fractionHalfTyped())
        return; // nothing is taken that the display does not show whole
    // The caller receives acceptedText, not shownText, so the display is set to that same text
    // before closing.
    lbl_number->setText(m_entry.acceptedText());
    accept();
}

QString Launch_Keypad(const QString& text, bool minusShown, bool pointShown, bool fractionsShown) {
    // Declared before the keypad, so it notes the focus before the dialog opens and gives it back
    // after the dialog is destroyed.
    const FocusReturn back;
    // Made for each entry, over the window the user double-clicked in.
    Tfrm_calc keypad(QApplication::activeWindow());
    return keypad.launch(text, minusShown, pointShown, fractionsShown);
}
