#pragma once

#include <QObject>

class QMenuBar;

// The desktop's usual keys on the commands of a menu bar, beside their
// captions and any key they already have (which stays first), found by
// component name: a Save (Menu_Item_Save, Menu_Recipe_Save, ...) Ctrl+S, a
// window's Close (Menu_Close, Menu_Exit) Ctrl+W, a New (Menu_New,
// Menu_Recipe_New) Ctrl+N. A caption is not changed.
void giveStandardShortcuts(QMenuBar* bar);

// Installed on the application: each menu bar gets the keys when its window
// is first shown, whatever built it.
class StandardShortcutsFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
