#include "ui/standard_shortcuts.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// The standard key of a command, by its caption; None for any other.
QKeySequence::StandardKey standardKeyOf(const QAction* action) {
    if (action->menu() || action->isSeparator())
        return QKeySequence::UnknownKey;
    const QString caption = QString(action->text()).remove(QLatin1Char('&'));
    if (caption == QLatin1String("Save"))
        return QKeySequence::Save;
    if (caption == QLatin1String("Close"))
        return QKeySequence::Close;
    if (caption == QLatin1String("New"))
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
