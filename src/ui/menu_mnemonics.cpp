#include "ui/menu_mnemonics.h"

#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QSet>

void giveMenuMnemonics(QMenuBar* bar) {
    const QList<QAction*> entries = bar->actions();
    QSet<QChar> taken;
    for (const QAction* entry : entries) {
        const qsizetype marked = entry->text().indexOf(QLatin1Char('&'));
        if (marked >= 0 && marked + 1 < entry->text().size())
            taken.insert(entry->text().at(marked + 1).toLower());
    }
    for (QAction* entry : entries) {
        const QString text = entry->text();
        // Only menus: a command on the bar itself (Exit, Close) would run on
        // an Alt+letter pressed to explore, with no menu to back out of.
        if (entry->isSeparator() || !entry->menu() || text.contains(QLatin1Char('&')))
            continue;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar letter = text.at(i).toLower();
            if (letter.isLetter() && !taken.contains(letter)) {
                taken.insert(letter);
                entry->setText(text.left(i) + QLatin1Char('&') + text.mid(i));
                break;
            }
        }
    }
}

bool MenuMnemonicsFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show)
        if (auto* bar = qobject_cast<QMenuBar*>(watched))
            giveMenuMnemonics(bar);
    return false;
}
