#pragma once

// Shared by the pantry screen tests: items, a USDA food and the keypad as a
// user would drive them.
#include "data/folded_keys.h"
#include "data/tmdb.h"
#include "pantry/pantry_item.h"
#include "ui/frm_calc.h"
#include "ui/screen_names.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

inline bool addPantryItem(const QString& name, const QString& meas, double cost,
                          const QString& ndbNo = QStringLiteral("0")) {
    PantryItem item;
    item.name = name;
    item.meas = meas;
    item.costText = QString::number(cost);
    item.ndbNo = ndbNo;
    item.ndbName = ndbNo == QLatin1String("0") ? QString() : QStringLiteral("Butter, salted");
    for (int n = 1; n <= kNutrientCount; ++n)
        item.values[size_t(n)] = QString::number(n);
    return Pantry::save(*MDB, true, QString(), item);
}

// Answers the next keypad with this text (typed key by key), or cancels it.
inline void answerKeypad(QObject* context, const QString& keys, bool accept = true) {
    QTimer::singleShot(0, context, [keys, accept] {
        auto* keypad = qobject_cast<Tfrm_calc*>(QApplication::activeModalWidget());
        if (!keypad)
            return;
        if (!accept) {
            keypad->close();
            return;
        }
        keypad->btnClrClick();
        for (QChar key : keys)
            keypad->keyClick(key);
        keypad->btnOkClick();
    });
}

// Types into the next keypad on the physical keyboard, key by key into
// whatever has the focus there, and ends with the given key (Enter accepts,
// Escape cancels).
inline void typeIntoKeypad(QObject* context, const QString& keys, Qt::Key last = Qt::Key_Return) {
    QTimer::singleShot(0, context, [keys, last] {
        auto* keypad = qobject_cast<Tfrm_calc*>(QApplication::activeModalWidget());
        if (!keypad || !keypad->isVisible())
            return;
        auto focused = [keypad] {
            return keypad->focusWidget() ? keypad->focusWidget() : static_cast<QWidget*>(keypad);
        };
        for (QChar key : keys)
            QTest::keyClick(focused(), key.toLatin1());
        QTest::keyClick(focused(), last);
    });
}
