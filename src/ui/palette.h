#pragma once

#include <QColor>

class QWidget;

// The classic desktop colours every screen uses, named once.
namespace Palette {
inline const QColor Cream{0xFF, 0xFB, 0xF0};
inline const QColor Silver{0xC0, 0xC0, 0xC0};
inline const QColor Navy{0x00, 0x00, 0x80};
inline const QColor White{Qt::white};
inline const QColor Black{Qt::black};

// Gives this widget a fixed background together with the whole palette it
// belongs to (text that contrasts with it, a light button face, navy
// selection, white edit boxes), which its children inherit: a fixed
// background never meets the desktop theme's text colours, light ones
// under a dark theme. Item views and edit boxes take the colour as their
// base (the cells' ground), other widgets as their window.
void setBackground(QWidget* widget, const QColor& colour);
// Text of a fixed colour on the ground this widget inherits (a style sheet
// would take the widget off its parent's palette).
void setTextColour(QWidget* widget, const QColor& colour);
} // namespace Palette
