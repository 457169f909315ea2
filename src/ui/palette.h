#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The classic desktop colours every screen uses, named once.
namespace Palette {
inline const QColor Cream{0xFF, 0xFB, 0xF0};
inline const QColor Silver{0xC0, 0xC0, 0xC0};
inline const QColor Navy{0x00, 0x00, 0x80};
inline const QColor White{Qt::white};
inline const QColor Black{Qt::black};

// "#RRGGBB", for style sheets.
QString Css(const QColor& colour);
// Paints the background of this widget only (not of its children).
void Set_Background(QWidget* widget, const QColor& colour);
} // namespace Palette
