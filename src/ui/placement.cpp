#include "ui/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget* window, const QWidget* reference) {
    if (!reference)
        reference = window->parentWidget();
    QScreen* screen = reference ? reference->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A window given its size keeps it (the pantry cost window's 600 x 440
    // would shrink to its size hint and hide two columns); others fit their content.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    const QRect frame = window->frameGeometry();
    window->move(screen->availableGeometry().center() -
                 QPoint(frame.width() / 2, frame.height() / 2));
}

void bringToFront(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
