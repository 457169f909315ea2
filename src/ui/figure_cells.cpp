#include "ui/figure_cells.h"

#include "ui/palette.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

namespace {
constexpr int kLeftMargin = 10;
constexpr int kTopMargin = 2;
constexpr int kTextMargin = 3;
} // namespace

int FigureWidths::prefixWidth(const QFont& font, const QString& text, QChar mark) {
    const int at = int(text.indexOf(mark));
    if (at < 0)
        return 0;
    if (!m_lastWidths || font != m_lastFont) {
        m_lastFont = font;
        m_lastWidths = &m_measured[font.key()];
    }
    QHash<QString, int>& widths = *m_lastWidths;
    const QString prefix = text.left(at + 1);
    const auto known = widths.constFind(prefix);
    if (known != widths.constEnd())
        return *known;
    if (widths.size() > 4096)
        widths.clear();
    const int width = QFontMetrics(font).horizontalAdvance(prefix);
    widths.insert(prefix, width);
    return width;
}

int FigureWidths::alignmentWidth(const QFont& font, const QStringList& texts, QChar mark) {
    int widest = 0;
    for (const QString& text : texts)
        widest = qMax(widest, prefixWidth(font, text, mark));
    return widest;
}

FigureColours figureColoursFor(FigureScheme scheme, bool currentRow, bool editableRow) {
    switch (scheme) {
    case FigureScheme::Analysis:
        return {currentRow ? Palette::kSilver : Palette::kCream, Palette::kBlack};
    case FigureScheme::Highlight:
        return currentRow ? FigureColours{Palette::kNavy, Palette::kWhite}
                          : FigureColours{Palette::kCream, Palette::kBlack};
    case FigureScheme::Editable:
        if (!editableRow)
            return {Palette::kSilver, Palette::kBlack};
        return currentRow ? FigureColours{Palette::kNavy, Palette::kWhite}
                          : FigureColours{Palette::kCream, Palette::kBlack};
    }
    return {Palette::kCream, Palette::kBlack};
}

namespace {
void drawAt(QPainter& painter, const QRect& cell, int x, const QString& text,
            const FigureColours& colours) {
    painter.save();
    painter.fillRect(cell, colours.background);
    painter.setPen(colours.text);
    const int y = cell.top() + kTopMargin;
    painter.setClipRect(cell);
    // At the baseline, without a layout: one line, left-aligned, clipped to the cell.
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
    painter.restore();
}
} // namespace

void drawFigureCell(QPainter& painter, const QRect& cell, const QString& text, int alignmentWidth,
                    int prefixWidth, const FigureColours& colours) {
    drawAt(painter, cell, cell.left() + alignmentWidth - prefixWidth + kLeftMargin, text, colours);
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
        if (it->fixedWidth >= 0) {
            m_widths.insert(it.key(), it->fixedWidth);
            continue;
        }
        QStringList texts;
        for (int row = m_firstRow; row < model->rowCount(); ++row)
            texts << model->data(model->index(row, it.key())).toString();
        m_widths.insert(it.key(), m_measure.alignmentWidth(font, texts, it->mark));
    }
}

FigureColours FigureCellDelegate::coloursFor(const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool current = view && view->currentIndex().row() == index.row();
    const bool editable = !m_editable || m_editable(index.row());
    return figureColoursFor(m_scheme, current, editable);
}

void FigureCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const int column = index.column();
    const bool figure = m_columns.contains(column);
    if ((!figure && !m_textColumns.contains(column)) || index.row() < m_firstRow) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->setFont(option.font);
    const FigureColours colours = coloursFor(option, index);
    if (figure) {
        const Alignment alignment = m_columns.value(column);
        const int width =
            m_widths.contains(column) ? m_widths.value(column) : qMax(0, alignment.fixedWidth);
        const QString text = index.data().toString();
        drawFigureCell(*painter, option.rect, text, width,
                       m_measure.prefixWidth(option.font, text, alignment.mark), colours);
    } else {
        drawTextCell(*painter, option.rect, index.data().toString(), colours);
    }
}
