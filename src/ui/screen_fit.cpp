#include "ui/screen_fit.h"

#include "data/desktop_layout.h"

#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace {
// The window manager's frame around a window not yet on screen, whose
// frame is not known: a title bar and thin borders.
constexpr QMargins kAssumedFrame(4, 32, 4, 4);
// How much wider a window is tried at a time when wrapped text needs fewer lines.
constexpr int kWidthStep = 8;

// The height the window's content needs at a width: its layout's minimum,
// more where text wrapped at that width takes more lines.
int neededHeight(const QLayout* layout, int width) {
    const int least = layout->totalMinimumSize().height();
    return layout->hasHeightForWidth() ? qMax(least, layout->totalHeightForWidth(width)) : least;
}

// A minimum size a window sets itself (a width it keeps, a fixed size)
// larger than the room on its screen gives way to the room, never below
// what the window's layout needs; a window too tall for the room is made
// wider, as far as the room goes, where its wrapped text then needs fewer
// lines. On a screen with room, nothing changes.
void yieldToScreen(QWidget* window, const QSize& room) {
    QLayout* layout = window->layout();
    if (!layout)
        return;
    layout->activate();
    const QSize own = window->minimumSize();
    if (own.width() <= room.width() && own.height() <= room.height())
        return;
    QSize least = own;
    if (least.width() > room.width())
        least.setWidth(qMax(room.width(), layout->totalMinimumSize().width()));
    if (least.height() > room.height()) {
        int width = least.width();
        while (neededHeight(layout, width) > room.height() && width < room.width())
            width = qMin(width + kWidthStep, room.width());
        if (neededHeight(layout, width) > room.height())
            width = least.width(); // no text to rewrap: wider would not help
        least = QSize(width, qMax(room.height(), neededHeight(layout, width)));
    }
    if (own == window->maximumSize())
        window->setFixedSize(least);
    else
        window->setMinimumSize(least);
}
} // namespace

void fitOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    if (frame == window->geometry())
        frame = window->geometry().marginsAdded(kAssumedFrame);
    const QRect inner = window->geometry();
    const QMargins border(inner.left() - frame.left(), inner.top() - frame.top(),
                          frame.right() - inner.right(), frame.bottom() - inner.bottom());
    yieldToScreen(window, screen->availableGeometry().marginsRemoved(border).size());
    // The window may have changed its size to its new least one.
    frame = window->geometry().marginsAdded(border);
    const QRect fitted = DesktopLayout::frameWithin(frame, screen->availableGeometry());
    if (fitted == frame)
        return;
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
