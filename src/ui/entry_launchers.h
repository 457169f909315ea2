#pragma once

#include <functional>

class QLineEdit;
class QWidget;

// The numeric keypad and the on-screen keyboard open on a double click of
// an entry field; the result replaces the field's text.
struct KeypadKeys {
    bool minus = false;
    bool point = true;
    bool fractions = false;
};

// Runs the handler on a double click of the widget (or of its viewport, for a view).
void onDoubleClick(QWidget* widget, std::function<void()> handler);

void installKeypadLauncher(QLineEdit* field, KeypadKeys keys);
void installKeyboardLauncher(QLineEdit* field);
