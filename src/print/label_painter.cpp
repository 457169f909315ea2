/*
 * Lays out a nutrition label from top to bottom and draws it, on a caller's painter or into a PNG
 * or PDF held in memory. A Layout keeps a running height, m_y, which its steps read for their
 * position and then advance, painter or not. size runs it without a painter to learn the height;
 * paint runs the same steps with one. paintFitted, image and pdf ask size first, to choose their
 * scale, picture or page. Measuring uses fonts too, so a QGuiApplication must exist before a label
 * is even measured.
 */
#include "print/label_painter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

namespace LabelPainter {

namespace {

constexpr double kPad = 4;
// The width between the side pads: 240 - 2 * 4 = 232 points.
constexpr double kInner = kWidth - 2 * kPad;
constexpr double kThin = 0.5;
constexpr double kMedium = 4;
constexpr double kThick = 8;

QFont font(double pixels, bool bold, bool black = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    // Qt takes only whole pixel sizes above zero, so the size is rounded and held at 1 or more:
    // 0.4 rounds to 0 and becomes 1.
    f.setPixelSize(qMax(1, qRound(pixels)));
    f.setWeight(black ? QFont::Black : bold ? QFont::Bold : QFont::Normal);
    return f;
}

// One pass over the label, either measuring or drawing: the layout exists
// once, so the size and the picture cannot disagree.
class Layout {
public:
    Layout(const NutritionLabel& label, QPainter* painter) : m_label(label), m_painter(painter) {}

    // Returns the height the label takes, the only result when there is no painter. The caption
    // stands above the box: it takes 13 points, so the box starts at 15 and its contents at 19.
    double run() {
        m_y = 0;
        text(m_label.caption, font(9, true), 0, Qt::AlignLeft, 13);
        const double boxTop = m_y + 2;
        m_y = boxTop + kPad;
        text(QCoreApplication::translate("LabelPainter", "Nutrition Facts"), font(27, true, true),
             0, Qt::AlignLeft, 30);
        rule(kThin);
        text(m_label.servingsText, font(10, false), 0, Qt::AlignLeft, 13);
        pair(QCoreApplication::translate("LabelPainter", "Serving size"), m_label.servingSize,
             font(11, true), 15);
        rule(kThick);
        text(QCoreApplication::translate("LabelPainter", "Amount per serving"), font(8, true), 0,
             Qt::AlignLeft, 11);
        pair(QCoreApplication::translate("LabelPainter", "Calories"),
             m_label.calories.isEmpty() ? QCoreApplication::translate("LabelPainter", "not known")
                                        : m_label.calories,
             font(20, true, true), 24);
        rule(kMedium);
        text(QCoreApplication::translate("LabelPainter", "% Daily Value*"), font(8, true), 0,
             Qt::AlignRight, 11);
        // Set at the first mineral, which alone gets the thick rule; later minerals get the thin
        // one. Nothing is sorted here: the lines are drawn in the order the label holds them.
        bool minerals = false;
        for (const LabelLine& line : m_label.lines) {
            if (line.style == LabelLine::Style::Mineral && !minerals) {
                rule(kThick);
                minerals = true;
            } else {
                rule(kThin);
            }
            nutrientLine(line);
        }
        rule(kMedium);
        paragraph(NutritionLabel::kDailyValueNote, font(7, false));
        for (const QString& note : m_label.notes)
            paragraph(note, font(7, false));
        m_y += kPad;
        if (m_painter) {
            m_painter->setPen(QPen(Qt::black, 1));
            m_painter->setBrush(Qt::NoBrush);
            // The frame can only be drawn now that its bottom is known. Its pen is 1 wide and
            // centred on the edge, so starting at 0.5 with a width of 239 keeps the stroke within
            // 0 to 240.
            m_painter->drawRect(QRectF(0.5, boxTop, kWidth - 1, m_y - boxTop));
        }
        // The extra point leaves room for the lower half of the frame's stroke.
        return m_y + 1;
    }

private:
    void text(const QString& content, const QFont& f, double indent, Qt::Alignment align,
              double height) {
        if (m_painter) {
            m_painter->setFont(f);
            m_painter->drawText(QRectF(kPad + indent, m_y, kInner - indent, height),
                                align | Qt::AlignVCenter, content);
        }
        // Advanced without a painter and for empty content too, so both passes reach the same
        // height.
        m_y += height;
    }

    // A bold name on the left, a value on the right, on one line.
    void pair(const QString& name, const QString& value, const QFont& f, double height) {
        if (m_painter) {
            m_painter->setFont(f);
            const QRectF row(kPad, m_y, kInner, height);
            m_painter->drawText(row, Qt::AlignLeft | Qt::AlignVCenter, name);
            m_painter->drawText(row, Qt::AlignRight | Qt::AlignVCenter, value);
        }
        m_y += height;
    }

    void nutrientLine(const LabelLine& line) {
        constexpr double kHeight = 13;
        const double indent = line.style == LabelLine::Style::Sub      ? 10
                              : line.style == LabelLine::Style::SubSub ? 20
                                                                       : 0;
        const bool boldName =
            line.style == LabelLine::Style::Main || line.style == LabelLine::Style::Heading;
        if (m_painter) {
            const QRectF row(kPad + indent, m_y, kInner - indent, kHeight);
            const QFont nameFont = font(9, boldName);
            const QFont valueFont = font(9, false);
            m_painter->setFont(nameFont);
            m_painter->drawText(row, Qt::AlignLeft | Qt::AlignVCenter, line.name);
            // The amount starts after the name and one space. The width is asked for the painter's
            // own device, as a font can measure differently on another.
            const double nameWidth = QFontMetricsF(nameFont, m_painter->device())
                                         .horizontalAdvance(line.name + QLatin1Char(' '));
            m_painter->setFont(valueFont);
            m_painter->drawText(row.adjusted(nameWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                line.known()
                                    ? line.amount
                                    : QCoreApplication::translate("LabelPainter", "not known"));
            m_painter->setFont(font(9, true));
            m_painter->drawText(row, Qt::AlignRight | Qt::AlignVCenter, line.dailyValue);
        }
        m_y += kHeight;
    }

    void rule(double thickness) {
        if (m_painter)
            m_painter->fillRect(QRectF(kPad, m_y, kInner, thickness), Qt::black);
        // A rule thicker than kThin gets a point of air below it: one of 8 moves m_y by 9, one of
        // 0.5 by just 0.5.
        m_y += thickness + (thickness > kThin ? 1 : 0);
    }

    void paragraph(const QString& content, const QFont& f) {
        // The height of 1000 is only room to wrap in; what counts is the height of the wrapped
        // text.
        const QRectF area(kPad, m_y + 2, kInner, 1000);
        const QRectF used = QFontMetricsF(f).boundingRect(area, Qt::TextWordWrap, content);
        if (m_painter) {
            m_painter->setFont(f);
            m_painter->drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, content);
        }
        // The gap of 2 above the text and 1 below it. The height comes from the same metrics in
        // both passes, so measuring and drawing stay in step.
        m_y += used.height() + 3;
    }

    // Held by reference, so the label must outlive the Layout; the functions below use one only
    // within a single expression.
    const NutritionLabel& m_label;
    QPainter* m_painter;
    double m_y = 0;
};

} // namespace

QSizeF size(const NutritionLabel& label) {
    return {kWidth, Layout(label, nullptr).run()};
}

// Moves before it scales, so origin is in the caller's units and is not multiplied by scale. The
// save and restore give the caller back its pen, font and transform.
void paint(QPainter& painter, const NutritionLabel& label, const QPointF& origin, double scale) {
    painter.save();
    painter.translate(origin);
    painter.scale(scale, scale);
    painter.setPen(Qt::black);
    Layout(label, &painter).run();
    painter.restore();
}

void paintFitted(QPainter& painter, const NutritionLabel& label, const QRectF& target) {
    const QSizeF natural = size(label);
    // The tighter side decides. A label of 240 by 400 in a target of 480 by 1000 gives min(2, 2.5)
    // = 2; it is drawn 480 by 800, with 100 left above and below.
    const double scale = qMin(target.width() / natural.width(), target.height() / natural.height());
    const QSizeF drawn = natural * scale;
    paint(painter, label,
          target.topLeft() +
              QPointF((target.width() - drawn.width()) / 2, (target.height() - drawn.height()) / 2),
          scale);
}

QImage image(const NutritionLabel& label, double scale) {
    // A white margin around the box, so that it does not touch a page's
    // or a document's edge where the picture is put.
    constexpr double kMargin = 8;
    const QSizeF natural = size(label) + QSizeF(2 * kMargin, 2 * kMargin);
    // toSize rounds to the nearest pixel, so one more is added lest the last part be cut off: at
    // scale 3 the width is (240 + 16) * 3 + 1 = 769. A new QImage holds undefined pixels, hence
    // the fill.
    QImage picture((natural * scale).toSize() + QSize(1, 1), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The margin is scaled here because paint does not scale its origin.
    paint(painter, label, QPointF(kMargin, kMargin) * scale, scale);
    return picture;
}

QByteArray png(const NutritionLabel& label, double scale) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image(label, scale).save(&buffer, "PNG");
    return bytes;
}

QByteArray pdf(const NutritionLabel& label) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter and then the writer before bytes is returned; the PDF
        // is complete only once painting has ended.
        constexpr double kMargin = 18;
        const QSizeF natural = size(label);
        QPdfWriter writer(&buffer);
        writer.setResolution(72); // one pixel is one point
        // The page is cut to the label: 240 + 2 * 18 = 276 points wide. With the page margins at
        // zero, the origin given to paint is the whole margin.
        writer.setPageSize(QPageSize(natural + QSizeF(2 * kMargin, 2 * kMargin), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QCoreApplication::translate("LabelPainter", "Nutrition Facts: ") +
                        label.caption);
        QPainter painter(&writer);
        paint(painter, label, QPointF(kMargin, kMargin), 1);
    }
    return bytes;
}

} // namespace LabelPainter
