/*
 * Draws the program's title in two ways with the same navy and cream: as a finished pixmap of
 * fixed size, and straight onto a painter and area the caller supplies.
 */
#include "app/artwork.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kCream(0xFF, 0xFB, 0xF0);
const QString kTitle = QStringLiteral("Norvane Nutrient Calculator");
} // namespace

QPixmap splashPicture() {
    QPixmap picture(600, 60);
    // A new pixmap has undefined content. The black also stays visible as a border two pixels
    // wide, since the band covers only the inner 596 x 56.
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 600, 0);
    band.setColorAt(0, kNavy);
    band.setColorAt(1, Qt::black);
    painter.fillRect(picture.rect().adjusted(2, 2, -2, -2), band);
    QFont font = painter.font(); // the application's font: no second font file to load
    font.setPointSize(20);
    painter.setFont(font);
    painter.setPen(kCream);
    painter.drawText(picture.rect(), Qt::AlignCenter, kTitle);
    return picture;
}

// Leaves its own render hint, pen and font set on the painter, so a caller that draws on
// afterwards must save and restore them.
void paintMainWindowPicture(QPainter& painter, const QRect& area) {
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wash(0, area.top(), 0, area.bottom());
    wash.setColorAt(0, Qt::white);
    wash.setColorAt(1, kCream);
    painter.fillRect(area, wash);
    painter.setPen(QPen(kNavy, 2));
    painter.drawRoundedRect(QRectF(area).adjusted(12, 12, -12, -12), 10, 10);
    QFont font = painter.font();
    font.setPointSize(16);
    painter.setFont(font);
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("Norvane\nNutrient Calculator"));
}
