/*
 * Draws grid cells so that the figures of a column line up on a mark such as the decimal point.
 * updateAlignment stores each column's alignment width, and paint shifts a cell's text right by
 * the difference between that width and the cell's own prefix. It must therefore run again after
 * the texts or the font change: a prefix wider than the stored width would start too far left and
 * could be cut off at the cell's edge. Columns not registered, and rows above the first figure
 * row, keep the standard drawing.
 */
#include "ui/figure_cells.h"

#include "ui/palette.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <unordered_map>

namespace {
constexpr int kLeftMargin = 10;
constexpr int kTopMargin = 2;
constexpr int kTextMargin = 3;
} // namespace

// Measuring a text shapes it, which costs more than all the rest of drawing
// a figure; the prefixes of a grid's figures repeat, so each is measured once
// per font. A font's key is itself a built string, so the table of the font
// last asked for is kept at hand (the map's nodes never move).
int figurePrefixWidth(const QFont& font, const QString& text, QChar mark) {
    const int at = int(text.indexOf(mark));
    if (at < 0)
        return 0;
    static std::unordered_map<QString, QHash<QString, int>> measured;
    static QFont lastFont;
    static QHash<QString, int>* lastWidths = nullptr;
    if (!lastWidths || font != lastFont) {
        lastFont = font;
        lastWidths = &measured[font.key()];
    }
    QHash<QString, int>& widths = *lastWidths;
    // The mark belongs to the prefix: "12.5" is measured as "12.", which "12.75" then finds in the
    // table.
    const QString prefix = text.left(at + 1);
    const auto known = widths.constFind(prefix);
    if (known != widths.constEnd())
        return *known;
    // Keeps the table from growing without limit; widths dropped here are simply measured again
    // when next needed.
    if (widths.size() > 4096)
        widths.clear();
    const int width = QFontMetrics(font).horizontalAdvance(prefix);
    widths.insert(prefix, width);
    return width;
}

// Texts without the mark count as 0, and so does an empty list.
int figureAlignmentWidth(const QFont& font, const QStringList& texts, QChar mark) {
    int widest = 0;
    for (const QString& text : texts)
        widest = qMax(widest, figurePrefixWidth(font, text, mark));
    return widest;
}

FigureColours figureColoursFor(FigureScheme scheme, bool currentRow, bool editableRow) {
    switch (scheme) {
    case FigureScheme::Analysis:
        // This scheme takes no notice of editableRow.
        return {currentRow ? Palette::Silver : Palette::Cream, Palette::Black};
    case FigureScheme::Highlight:
        return currentRow ? FigureColours{Palette::Navy, Palette::White}
                          : FigureColours{Palette::Cream, Palette::Black};
    case FigureScheme::Editable:
        // Tested before the current row, so a row that cannot be edited stays silver even when it
        // is current.
        if (!editableRow)
            return {Palette::Silver, Palette::Black};
        return currentRow ? FigureColours{Palette::Navy, Palette::White}
                          : FigureColours{Palette::Cream, Palette::Black};
    }
    return {Palette::Cream, Palette::Black};
}

namespace {
void drawAt(QPainter& painter, const QRect& cell, int x, const QString& text,
            const FigureColours& colours) {
    painter.save();
    painter.fillRect(cell, colours.background);
    painter.setPen(colours.text);
    // drawText takes the baseline, not the top, so the ascent is added below: a cell top of 100
    // and an ascent of 12 give 100 + 2 + 12 = 114.
    const int y = cell.top() + kTopMargin;
    painter.setClipRect(cell);
    // At the baseline, without a layout: one line, left-aligned, clipped to the cell.
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
    painter.restore();
}
} // namespace

void drawFigureCell(QPainter& painter, const QRect& cell, const QString& text, int alignmentWidth,
                      const FigureColours& colours, QChar mark) {
    const int prefix = figurePrefixWidth(painter.font(), text, mark);
    // With a cell left of 100, an alignment width of 30 and a prefix of 18, the text starts at 100
    // + 30 - 18 + 10 = 122 and its mark ends at 140. A text without a mark has prefix 0 and starts
    // at 140, just past the others' marks.
    drawAt(painter, cell, cell.left() + alignmentWidth - prefix + kLeftMargin, text, colours);
}

void drawTextCell(QPainter& painter, const QRect& cell, const QString& text,
                    const FigureColours& colours) {
    drawAt(painter, cell, cell.left() + kTextMargin, text, colours);
}

FigureCellDelegate::FigureCellDelegate(FigureScheme scheme, QObject* parent)
    : QStyledItemDelegate(parent), m_scheme(scheme) {}

void FigureCellDelegate::updateAlignment(const QAbstractItemModel* model, const QFont& font) {
    m_widths.clear();
    for (auto it = m_columns.cbegin(); it != m_columns.cend(); ++it) {
        // Zero or more is a width set by the caller; the default of -1 asks for measuring.
        if (it->fixedWidth >= 0) {
            m_widths.insert(it.key(), it->fixedWidth);
            continue;
        }
        QStringList texts;
        // Rows above the first figure row are left out, so a long heading cannot widen the
        // alignment.
        for (int row = m_firstRow; row < model->rowCount(); ++row)
            texts << model->data(model->index(row, it.key())).toString();
        m_widths.insert(it.key(), figureAlignmentWidth(font, texts, it->mark));
    }
}

FigureColours FigureCellDelegate::coloursFor(const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // Only rows are compared, so the whole current row is coloured, not just the current cell.
    const bool current = view && view->currentIndex().row() == index.row();
    // Without a predicate, each row counts as editable.
    const bool editable = !m_editable || m_editable(index.row());
    return figureColoursFor(m_scheme, current, editable);
}

void FigureCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const int column = index.column();
    const bool figure = m_columns.contains(column);
    // A column registered both ways is drawn as a figure column.
    if ((!figure && !m_textColumns.contains(column)) || index.row() < m_firstRow) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // drawFigureCell measures the prefix in the painter's font, which should match the one given
    // to updateAlignment.
    painter->setFont(option.font);
    const FigureColours colours = coloursFor(option, index);
    if (figure) {
        const Alignment alignment = m_columns.value(column);
        // Before the first updateAlignment a fixed width is used as it is, and an unmeasured -1
        // becomes 0.
        const int width =
            m_widths.contains(column) ? m_widths.value(column) : qMax(0, alignment.fixedWidth);
        drawFigureCell(*painter, option.rect, index.data().toString(), width, colours,
                         alignment.mark);
    } else {
        drawTextCell(*painter, option.rect, index.data().toString(), colours);
    }
}
