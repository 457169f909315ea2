#pragma once

#include <QObject>

class QWidget;

// A window larger than the screen it opens on (a small screen, or one
// scaled to 2) is made as large as the screen and placed wholly on it, so
// that its title bar and edges can be reached; a window that fits is left
// where it is. A minimum size of the window's own that the screen cannot
// hold gives way to it, as far as the window's content allows.
void fitOnScreen(QWidget* window);

// Installed on the application: every window is fitted as it is shown.
class ScreenFitFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
