#include "ui/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void Centre_On_Screen(QWidget* window, const QWidget* reference) {
    if (!reference)
        reference = window->parentWidget();
    QScreen* screen = reference ? reference->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->adjustSize();
    const QRect frame = window->frameGeometry();
    window->move(screen->availableGeometry().center() -
                 QPoint(frame.width() / 2, frame.height() / 2));
}
