#pragma once

#include <QAction>
#include <QObject>
#include <QString>

// A menu item (or a menu-bar command) with its component name, connected to
// its handler: the one way every window builds its menus.
template <class Menu, class Receiver, class Handler>
QAction* addMenuAction(Menu* menu, const QString& objectName, const QString& text,
                       const Receiver* receiver, Handler handler) {
    QAction* action = menu->addAction(text);
    action->setObjectName(objectName);
    QObject::connect(action, &QAction::triggered, receiver, handler);
    return action;
}

// A menu with its component name.
template <class Bar> auto* addNamedMenu(Bar* bar, const QString& objectName, const QString& title) {
    auto* menu = bar->addMenu(title);
    menu->setObjectName(objectName);
    return menu;
}
