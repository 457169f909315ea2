#pragma once

class QWidget;

// Centres the window on the screen that holds the reference window (the
// main window, or the window's parent), not at a corner of the first screen.
void centreOnScreen(QWidget* window, const QWidget* reference = nullptr);

// Shows the window in front and active, restored first when the user had
// minimised it: a window reused for a new record must not stay hidden.
void bringToFront(QWidget* window);
