#include "app/artwork.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kCream(0xFF, 0xFB, 0xF0);
const QString kTitle = QStringLiteral("Norvane Nutrient Calculator");
} // namespace

QPixmap Splash_Picture() {
    QPixmap picture(600, 60);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 600, 0);
    band.setColorAt(0, kNavy);
    band.setColorAt(1, Qt::black);
    painter.fillRect(picture.rect().adjusted(2, 2, -2, -2), band);
    QFont font(QStringLiteral("Liberation Sans"), 20, QFont::Bold);
    painter.setFont(font);
    painter.setPen(kCream);
    painter.drawText(picture.rect(), Qt::AlignCenter, kTitle);
    return picture;
}

QPixmap Main_Window_Picture(QSize size) {
    QPixmap picture(size.expandedTo(QSize(1, 1)));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wash(0, 0, 0, size.height());
    wash.setColorAt(0, Qt::white);
    wash.setColorAt(1, kCream);
    painter.fillRect(picture.rect(), wash);
    painter.setPen(QPen(kNavy, 2));
    painter.drawRoundedRect(QRectF(picture.rect()).adjusted(12, 12, -12, -12), 10, 10);
    QFont font(QStringLiteral("Liberation Sans"), 16, QFont::Bold);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Norvane\nNutrient Calculator"));
    return picture;
}
