#pragma once

#include <functional>

class QLineEdit;
class QWidget;

// The numeric keypad and the on-screen keyboard open on a double click of
// an entry field; the result replaces the field's text.
struct Keypad_Keys {
    bool minus = false;
    bool point = true;
    bool fractions = false;
};

// Runs the handler on a double click of the widget (or of its viewport, for a view).
void On_Double_Click(QWidget* widget, std::function<void()> handler);

void Install_Keypad_Launcher(QLineEdit* field, Keypad_Keys keys);
void Install_Keyboard_Launcher(QLineEdit* field);
