#include "ui/standard_shortcuts.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// The standard key of a command, by its component name, which stays the
// same whatever language the caption is in; UnknownKey for any other. A
// command with an application-wide key of its own (the main window's Exit,
// Ctrl+Q) keeps only that.
QKeySequence::StandardKey standardKeyOf(const QAction* action) {
    if (action->menu() || action->isSeparator() ||
        action->shortcutContext() == Qt::ApplicationShortcut)
        return QKeySequence::UnknownKey;
    const QString name = action->objectName().toLower();
    if (name.endsWith(QLatin1String("save")))
        return QKeySequence::Save;
    if (name == QLatin1String("menu_close") || name == QLatin1String("menu_exit"))
        return QKeySequence::Close;
    if (name.endsWith(QLatin1String("new"))) // Menu_New, menuRecipeNew
        return QKeySequence::New;
    return QKeySequence::UnknownKey;
}

void giveKeys(const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu()) {
            giveKeys(menu->actions());
            continue;
        }
        const QKeySequence::StandardKey key = standardKeyOf(action);
        if (key == QKeySequence::UnknownKey)
            continue;
        QList<QKeySequence> keys = action->shortcuts();
        for (const QKeySequence& standard : QKeySequence::keyBindings(key))
            if (!keys.contains(standard))
                keys << standard;
        action->setShortcuts(keys);
    }
}

} // namespace

void giveStandardShortcuts(QMenuBar* bar) {
    giveKeys(bar->actions());
}

bool StandardShortcutsFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show)
        if (auto* bar = qobject_cast<QMenuBar*>(watched))
            giveStandardShortcuts(bar);
    return false;
}
