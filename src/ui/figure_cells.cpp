#include "ui/figure_cells.h"

#include "ui/palette.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kLeftMargin = 10;
constexpr int kTopMargin = 2;
} // namespace

int Figure_Prefix_Width(const QFontMetrics& metrics, const QString& text) {
    const int point = int(text.indexOf(QLatin1Char('.')));
    return point < 0 ? 0 : metrics.horizontalAdvance(text.left(point + 1));
}

int Figure_Alignment_Width(const QFontMetrics& metrics, const QStringList& texts) {
    int widest = 0;
    for (const QString& text : texts)
        widest = qMax(widest, Figure_Prefix_Width(metrics, text));
    return widest;
}

Figure_Colours Figure_Colours_For(Figure_Scheme scheme, bool currentRow, bool editableRow) {
    switch (scheme) {
    case Figure_Scheme::Analysis:
        return {currentRow ? Palette::Silver : Palette::Cream, Palette::Black};
    case Figure_Scheme::Highlight:
        return currentRow ? Figure_Colours{Palette::Navy, Palette::White}
                          : Figure_Colours{Palette::Cream, Palette::Black};
    case Figure_Scheme::Editable:
        if (!editableRow)
            return {Palette::Silver, Palette::Black};
        return currentRow ? Figure_Colours{Palette::Navy, Palette::White}
                          : Figure_Colours{Palette::Cream, Palette::Black};
    }
    return {Palette::Cream, Palette::Black};
}

void Draw_Figure_Cell(QPainter& painter, const QRect& cell, const QString& text, int alignmentWidth,
                      const Figure_Colours& colours) {
    painter.save();
    painter.fillRect(cell, colours.background);
    painter.setPen(colours.text);
    const QFontMetrics metrics = painter.fontMetrics();
    const int x = cell.left() + alignmentWidth - Figure_Prefix_Width(metrics, text) + kLeftMargin;
    const int y = cell.top() + kTopMargin;
    painter.setClipRect(cell);
    painter.drawText(QRect(x, y, qMax(0, cell.right() - x + 1), cell.height() - kTopMargin),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.restore();
}

Figure_Cell_Delegate::Figure_Cell_Delegate(Figure_Scheme scheme, QObject* parent)
    : QStyledItemDelegate(parent), m_scheme(scheme) {}

void Figure_Cell_Delegate::updateAlignment(const QAbstractItemModel* model, const QFont& font) {
    const QFontMetrics metrics(font);
    m_widths.clear();
    for (int column : std::as_const(m_columns)) {
        QStringList texts;
        for (int row = m_firstRow; row < model->rowCount(); ++row)
            texts << model->data(model->index(row, column)).toString();
        m_widths.insert(column, Figure_Alignment_Width(metrics, texts));
    }
}

void Figure_Cell_Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    if (!m_columns.contains(index.column()) || index.row() < m_firstRow) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool current = view && view->currentIndex().row() == index.row();
    const bool editable = !m_editable || m_editable(index.row());
    painter->setFont(option.font);
    Draw_Figure_Cell(*painter, option.rect, index.data().toString(), m_widths.value(index.column()),
                     Figure_Colours_For(m_scheme, current, editable));
}
