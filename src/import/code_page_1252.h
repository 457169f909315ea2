#pragma once

#include <QByteArray>
#include <QString>

// Text of the older Windows programs: code page 1252 is Latin-1 except for
// 0x80..0x9F, which hold typographic marks (euro, dashes, curly quotes).
namespace CodePage1252 {
QString Decode(const char* text, int length);
QByteArray Encode(const QString& text); // '?' for what the code page lacks
} // namespace Code_Page_1252
