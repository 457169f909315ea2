#include "print/recipe_card_painter.h"

#include "print/label_painter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

namespace RecipeCardPainter {

namespace {

constexpr double kLineHeight = 15;
constexpr double kCostWidth = 70;

QFont cardFont(double points, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(qRound(points)); // the painter works in points
    f.setBold(bold);
    return f;
}

// Draws in points from the page's printable top left, breaking pages.
class Page {
public:
    Page(QPainter& painter, QPagedPaintDevice& device) : m_painter(painter), m_device(device) {
        const double perPoint = device.logicalDpiY() / 72.0;
        m_painter.scale(perPoint, perPoint);
        const QSizeF area = device.pageLayout().paintRect(QPageLayout::Point).size();
        m_width = area.width();
        m_height = area.height();
    }

    double width() const { return m_width; }

    void need(double height) {
        if (m_y + height > m_height && m_y > 0) {
            m_device.newPage();
            m_y = 0;
        }
    }
    void row(const QString& left, const QString& right, const QFont& f, double height) {
        need(height);
        m_painter.setFont(f);
        const QRectF area(0, m_y, m_width, height);
        m_painter.drawText(area.adjusted(0, 0, -kCostWidth, 0),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, left);
        m_painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, right);
        m_y += height;
    }
    void rule() {
        need(4);
        m_painter.fillRect(QRectF(0, m_y + 1.5, m_width, 0.75), Qt::black);
        m_y += 4;
    }
    void paragraph(const QString& text, const QFont& f) {
        const QRectF area(0, 0, m_width, m_height);
        const QRectF used = QFontMetricsF(f).boundingRect(area, Qt::TextWordWrap, text);
        need(used.height() + 8);
        m_painter.setFont(f);
        m_painter.drawText(QRectF(0, m_y + 8, m_width, used.height()),
                           Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        m_y += used.height() + 8;
    }
    void label(const NutritionLabel& label) {
        const QSizeF size = LabelPainter::size(label);
        need(size.height() + 12);
        LabelPainter::paint(m_painter, label, QPointF(0, m_y + 12), 1);
        m_y += size.height() + 12;
    }

private:
    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    double m_width = 0;
    double m_height = 0;
    double m_y = 0;
};

} // namespace

bool print(QPagedPaintDevice& device, const RecipeCard& card) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    Page page(painter, device);
    page.row(card.name, QString(), cardFont(18, true), 26);
    page.row(QStringLiteral("Servings: ") + card.servings, QStringLiteral("Cost"),
             cardFont(10, false), kLineHeight);
    page.rule();
    for (const RecipeCard::Line& line : card.lines)
        page.row(line.text, line.cost, cardFont(10, false), kLineHeight);
    page.rule();
    page.row(QStringLiteral("Total cost"), card.totalCost, cardFont(10, true), kLineHeight);
    if (!card.servingCost.isEmpty())
        page.row(QStringLiteral("Cost per serving"), card.servingCost, cardFont(10, true),
                 kLineHeight);
    if (!card.notes.isEmpty())
        page.paragraph(card.notes, cardFont(10, false));
    page.label(card.label);
    return painter.end();
}

QByteArray pdf(const RecipeCard& card, const QPageSize& pageSize) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(pageSize);
    writer.setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                          QPageLayout::Millimeter);
    writer.setTitle(card.name);
    print(writer, card);
    return bytes;
}

} // namespace RecipeCardPainter
