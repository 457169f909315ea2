#pragma once

#include <QString>
#include <QStringList>

// The on-screen keyboard's keys: five rows laid out like a US keyboard.
namespace KeyboardKeys {
const QString kBackspace = QStringLiteral("<--");
const QString kEnter = QStringLiteral("Enter");
const QString kEscape = QStringLiteral("Esc");
const QString kClear = QStringLiteral("Clear");
const QString kSpace = QString(); // the space bar has no caption
const QString kBackslash = QStringLiteral("\\");

QList<QStringList> rows();
bool isCharacterKey(const QString& caption);
// What a character key appends: the left button the plain character (a
// letter in lower case), the right button its shifted character.
QString characterOf(const QString& caption, bool rightButton);
} // namespace KeyboardKeys
