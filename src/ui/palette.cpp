#include "ui/palette.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace Palette {

namespace {
const QColor kButtonFace{0xEF, 0xEF, 0xEF};
const QColor kDisabledText{0x78, 0x78, 0x78};
const QColor kToolTipBase{0xFF, 0xFF, 0xDC};

void setRole(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, colour);
}

// A ground and the text on it: black on light, white on dark.
void setGround(QPalette& palette, QPalette::ColorRole ground, QPalette::ColorRole text,
               const QColor& colour) {
    setRole(palette, ground, colour);
    setRole(palette, text, colour.lightness() >= 128 ? Black : White);
    palette.setColor(QPalette::Disabled, text, kDisabledText);
}

// The light palette the screens were drawn for, every role set, so that
// nothing of the desktop theme's palette shows through.
QPalette lightPalette() {
    QPalette palette(kButtonFace); // the bevel shades follow from the face
    setGround(palette, QPalette::Window, QPalette::WindowText, kButtonFace);
    setGround(palette, QPalette::Button, QPalette::ButtonText, kButtonFace);
    setGround(palette, QPalette::Base, QPalette::Text, White);
    setRole(palette, QPalette::AlternateBase, kButtonFace);
    setRole(palette, QPalette::BrightText, White);
    setRole(palette, QPalette::Highlight, Navy);
    setRole(palette, QPalette::HighlightedText, White);
    setRole(palette, QPalette::ToolTipBase, kToolTipBase);
    setRole(palette, QPalette::ToolTipText, Black);
    setRole(palette, QPalette::PlaceholderText, kDisabledText);
    setRole(palette, QPalette::Link, Navy);
    setRole(palette, QPalette::LinkVisited, Navy);
    return palette;
}
} // namespace

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = lightPalette();
    if (qobject_cast<QAbstractScrollArea*>(widget) || qobject_cast<QLineEdit*>(widget))
        setGround(palette, QPalette::Base, QPalette::Text, colour);
    else
        setGround(palette, QPalette::Window, QPalette::WindowText, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette; // only the text roles: the rest stays inherited
    for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, text, colour);
        palette.setColor(QPalette::Inactive, text, colour);
    }
    widget->setPalette(palette);
}

} // namespace Palette
