#include "ui/app_style.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>

namespace {

QIcon drawnExtensionArrow(bool vertical) {
    QPixmap arrow(16, 16);
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    for (int offset : {4, 9}) { // a double chevron
        if (vertical) {
            painter.drawLine(4, offset, 8, offset + 3);
            painter.drawLine(8, offset + 3, 12, offset);
        } else {
            painter.drawLine(offset, 4, offset + 3, 8);
            painter.drawLine(offset + 3, 8, offset, 12);
        }
    }
    return QIcon(arrow);
}

class AppStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton)
            return drawnExtensionArrow(false);
        if (icon == SP_ToolBarVerticalExtensionButton)
            return drawnExtensionArrow(true);
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

} // namespace

QStyle* Create_App_Style() {
    return new AppStyle;
}
