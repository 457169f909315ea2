#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

// A modal tool (keypad, keyboard) gives the focus back to the window and
// field that opened it; left to itself, the window manager would bring up
// the tool's owner, the main window, over the editor.
class FocusReturn {
public:
    FocusReturn() : m_window(QApplication::activeWindow()), m_field(QApplication::focusWidget()) {}
    ~FocusReturn() {
        if (!m_window)
            return;
        m_window->raise();
        m_window->activateWindow();
        if (m_field)
            m_field->setFocus();
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_field;
};
