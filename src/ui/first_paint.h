#pragma once

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

// The start-up benchmark's finish line: ends the process as soon as the
// window's first paint has been flushed to the screen. Header only, so the
// benchmark's empty yardstick window uses the very same line without
// loading any library of ours.
class FirstPaintExit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The backing store is flushed right after the paint pass this
        // event belongs to; the zero timer runs once that is done.
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};

inline void exitAfterFirstPaint(QWidget* window) {
    window->installEventFilter(new FirstPaintExit(window));
}
