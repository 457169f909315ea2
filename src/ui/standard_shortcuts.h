#pragma once

#include <QObject>

class QMenuBar;

// The desktop's usual keys on the commands of a menu bar, beside their
// captions and any key they already have (which stays first): "Save"
// Ctrl+S, "Close" Ctrl+W, "New" Ctrl+N. A caption is not changed.
void giveStandardShortcuts(QMenuBar* bar);

// Installed on the application: each menu bar gets the keys when its window
// is first shown, whatever built it.
class StandardShortcutsFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
