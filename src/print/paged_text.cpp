/*
 * Places text, rules and labels one below the other on a paged device. A Page scales the painter
 * to points once, then keeps in m_y how far the current page is filled; its drawing methods call
 * need for their height before they draw, and add it after.
 */
#include "print/paged_text.h"

#include "print/label_painter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace PagedText {

QFont cardFont(double points, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(qRound(points)); // the painter works in points
    f.setBold(bold);
    return f;
}

Page::Page(QPainter& painter, QPagedPaintDevice& device) : m_painter(painter), m_device(device) {
    // Device units per point: 1 at 72 dpi, 1200 / 72 = 16.67 on a printer of 1200 dpi.
    const double perPoint = device.logicalDpiY() / 72.0;
    m_painter.scale(perPoint, perPoint);
    const QSizeF area = device.pageLayout().paintRect(QPageLayout::Point).size();
    m_width = area.width();
    m_height = area.height();
}

void Page::need(double height) {
    // The test of m_y keeps a block taller than a page from leaving a blank page before it.
    if (m_y + height > m_height && m_y > 0) {
        m_device.newPage();
        m_y = 0;
    }
}

void Page::row(const QString& left, const QString& right, const QFont& f, double height) {
    need(height);
    m_painter.setFont(f);
    const QRectF area(0, m_y, m_width, height);
    m_painter.drawText(area.adjusted(0, 0, -kCostWidth, 0),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, left);
    m_painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, right);
    m_y += height;
}

void Page::rule() {
    need(4);
    m_painter.fillRect(QRectF(0, m_y + 1.5, m_width, 0.75), Qt::black);
    m_y += 4;
}

void Page::paragraph(const QString& text, const QFont& f) {
    const QRectF area(0, 0, m_width, m_height);
    const QRectF used = QFontMetricsF(f).boundingRect(area, Qt::TextWordWrap, text);
    // The 8 points are the gap above the text, asked for with it so that both land on one page.
    need(used.height() + 8);
    m_painter.setFont(f);
    m_painter.drawText(QRectF(0, m_y + 8, m_width, used.height()),
                       Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    m_y += used.height() + 8;
}

void Page::label(const NutritionLabel& label) {
    const QSizeF size = LabelPainter::size(label);
    need(size.height() + 12);
    LabelPainter::paint(m_painter, label, QPointF(0, m_y + 12), 1);
    m_y += size.height() + 12;
}

} // namespace PagedText
