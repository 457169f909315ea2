#include "ui/palette.h"

#include <QWidget>

namespace Palette {

QString Css(const QColor& colour) {
    return colour.name(QColor::HexRgb).toUpper();
}

void Set_Background(QWidget* widget, const QColor& colour) {
    // Selecting by object name keeps the colour off the children.
    if (widget->objectName().isEmpty())
        widget->setObjectName(QString::fromLatin1(widget->metaObject()->className()));
    widget->setStyleSheet(
        QStringLiteral("#%1 { background: %2; }").arg(widget->objectName(), Css(colour)));
}

} // namespace Palette
