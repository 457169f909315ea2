#pragma once

#include <QObject>

class QMenuBar;

// Every menu of a menu bar gets an Alt mnemonic on its first letter that no
// entry before it has taken; the caption reads as before. Entries that carry
// one already keep it; commands on the bar itself get none.
void giveMenuMnemonics(QMenuBar* bar);

// Installed on the application: each menu bar gets its mnemonics when its
// window is first shown, whatever built it.
class MenuMnemonicsFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
