#include "ui/app_style.h"

#include <QApplication>
#include <QFont>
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

    // A menu bar item is its text and 4 pixels each side, with no spacing
    // between items: with the wider padding of the platform style the narrow windows' menus spill
    // over into the overflow arrow.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (type == CT_MenuBarItem && !contents.isEmpty())
            size.setWidth(contents.width() + 2 * kMenuBarItemPadding);
        return size;
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_MenuBarItemSpacing)
            return 0; // the items' own padding parts them
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    static constexpr int kMenuBarItemPadding = 4;
};

} // namespace

QStyle* createAppStyle() {
    return new AppStyle;
}

void applyApplicationLook() {
    QApplication::setStyle(createAppStyle());
    // The metric twin of the font the screens were laid out for.
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 9));
}

QFont arialFont(int pixels) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    return font;
}

QFont gridFont() {
    return arialFont(11);
}
