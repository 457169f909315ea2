#pragma once

#include <QColor>
#include <QSet>
#include <QStyledItemDelegate>
#include <functional>

class QFont;
class QPainter;

// Figures drawn so their decimal points line up: each cell's text starts at
// cell left + the column's alignment width - the width of its own prefix up
// to its first "." + 10, and 2 pixels below the cell top.

// The pixel width of the text up to and including its first mark ("." for
// figures, "/" for dates); 0 without one.
int figurePrefixWidth(const QFont& font, const QString& text, QChar mark = QLatin1Char('.'));
// The largest prefix width among the texts.
int figureAlignmentWidth(const QFont& font, const QStringList& texts,
                           QChar mark = QLatin1Char('.'));

// The three colour schemes of the figure grids:
// - Analysis: the current row silver, the others cream; black text.
// - Highlight: the current row navy with white text, the others cream.
// - Editable: editable rows cream, the others silver; the current row navy
//   with white text when it is editable.
enum class FigureScheme { Analysis, Highlight, Editable };

struct FigureColours {
    QColor background;
    QColor text;
};
FigureColours figureColoursFor(FigureScheme scheme, bool currentRow, bool editableRow);

void drawFigureCell(QPainter& painter, const QRect& cell, const QString& text, int alignmentWidth,
                      const FigureColours& colours, QChar mark = QLatin1Char('.'));
// A text cell in the same colours: the text 3 pixels from the left, 2 from the top.
void drawTextCell(QPainter& painter, const QRect& cell, const QString& text,
                    const FigureColours& colours);

// A delegate that draws the figure columns of a view this way, from the
// first figure row down; other cells are drawn the standard way.
class FigureCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    FigureCellDelegate(FigureScheme scheme, QObject* parent);

    // A column aligned on its mark; a fixed alignment width, or one measured
    // over the column by updateAlignment.
    void setFigureColumn(int column, QChar mark = QLatin1Char('.'), int fixedWidth = -1) {
        m_columns.insert(column, {mark, fixedWidth});
    }
    // A column of plain text in the scheme's colours.
    void setTextColumn(int column) { m_textColumns.insert(column); }
    void setFirstFigureRow(int row) { m_firstRow = row; }
    void setEditableRows(std::function<bool(int row)> editable) {
        m_editable = std::move(editable);
    }
    // Measures every figure column of the model in the font (after each fill).
    void updateAlignment(const QAbstractItemModel* model, const QFont& font);
    int alignmentWidth(int column) const { return m_widths.value(column); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    struct Alignment {
        QChar mark;
        int fixedWidth;
    };
    FigureColours coloursFor(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    FigureScheme m_scheme;
    QHash<int, Alignment> m_columns;
    QSet<int> m_textColumns;
    int m_firstRow = 0;
    std::function<bool(int)> m_editable;
    QHash<int, int> m_widths;
};
