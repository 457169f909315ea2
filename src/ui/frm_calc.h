#pragma once

#include "ui/keypad_entry.h"

#include <QDialog>

class QAction;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

// The numeric keypad: enter a number with the mouse alone.
class Tfrm_calc : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_calc(QWidget* parent = nullptr);

    // Applies the options, shows the keypad modally and answers the entered
    // text, or the given text unchanged when the keypad is closed otherwise.
    QString Launch(const QString& text, bool minusShown, bool pointShown, bool fractionsShown);

    void keyClick(QChar key);
    void fractionClick(const QString& fraction);
    void btnClrClick();
    void btnOkClick();
    void backspaceClick();
    // A key of the physical keyboard, typed as the buttons and the menu
    // would enter it; Enter accepts, Escape cancels. False when not taken.
    bool keyTyped(const QKeyEvent& event);

    QLabel* lbl_number;
    QPushButton* btnMinus;
    QPushButton* btnClr;
    QPushButton* btnOk;
    QPushButton* btn_dot;
    QPushButton* btn0;
    QMenu* Menu_Fractions;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLayout(bool minusShown, bool pointShown, bool fractionsShown);
    void refresh();
    void placeAtPointer();

    KeypadEntry m_entry;
    QGridLayout* m_grid;
    QMenuBar* m_menuBar;
    QAction* m_fractionsMenu;
};

QString Launch_Keypad(const QString& text, bool minusShown, bool pointShown, bool fractionsShown);
