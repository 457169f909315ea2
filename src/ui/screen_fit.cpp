#include "ui/screen_fit.h"

#include "data/desktop_layout.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {
// The window manager's frame around a window not yet on screen, whose
// frame is not known: a title bar and thin borders.
constexpr QMargins kAssumedFrame(4, 32, 4, 4);
} // namespace

void fitOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect inner = window->geometry();
    QRect frame = window->frameGeometry();
    if (frame == inner)
        frame = inner.marginsAdded(kAssumedFrame);
    const QRect fitted = DesktopLayout::frameWithin(frame, screen->availableGeometry());
    if (fitted == frame)
        return;
    const QMargins border(inner.left() - frame.left(), inner.top() - frame.top(),
                          frame.right() - inner.right(), frame.bottom() - inner.bottom());
    const QRect wanted = fitted.marginsRemoved(border);
    window->resize(wanted.size().expandedTo(window->minimumSize()));
    window->move(fitted.topLeft());
}

bool ScreenFitFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog))
            fitOnScreen(widget);
    }
    return false;
}
