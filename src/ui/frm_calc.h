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

    void Key_Click(QChar key);
    void Fraction_Click(const QString& fraction);
    void btn_clrClick();
    void btn_okClick();
    void backspaceClick();
    // A key of the physical keyboard, typed as the buttons and the menu
    // would enter it; Enter accepts, Escape cancels. False when not taken.
    bool keyTyped(const QKeyEvent& event);

    QLabel* lbl_number;
    QPushButton* btn_minus;
    QPushButton* btn_clr;
    QPushButton* btn_ok;
    QPushButton* btn_dot;
    QPushButton* btn_0;
    QMenu* Menu_Fractions;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLayout(bool minusShown, bool pointShown, bool fractionsShown);
    void refresh();
    void placeAtPointer();

    Keypad_Entry m_entry;
    QGridLayout* m_grid;
    QMenuBar* m_menuBar;
    QAction* m_fractionsMenu;
};

QString Launch_Keypad(const QString& text, bool minusShown, bool pointShown, bool fractionsShown);
