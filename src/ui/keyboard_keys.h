#pragma once

#include <QString>
#include <QStringList>

// The on-screen keyboard's keys: five rows laid out like a US keyboard.
namespace KeyboardKeys {
const QString Backspace = QStringLiteral("<--");
const QString Enter = QStringLiteral("Enter");
const QString Escape = QStringLiteral("Esc");
const QString Clear = QStringLiteral("Clear");
const QString Space = QString(); // the space bar has no caption
const QString Backslash = QStringLiteral("\\");

QList<QStringList> rows();
bool isCharacterKey(const QString& caption);
// What a character key appends: the left button the plain character (a
// letter in lower case), the right button its shifted character.
QString characterOf(const QString& caption, bool rightButton);
} // namespace Keyboard_Keys
