#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QModelIndex;
class QTableView;

// Where the user may drag a column's right border to resize it.
enum class ColumnSizing {
    None,
    InFixedRows, // on the heading row only, as on a header
    Anywhere,    // on any row (grids without a heading row)
};

// A grid's fixed heading rows and label columns, kept in place while the
// figures scroll beneath them, and column borders the user drags.
//
// The fixed cells stay rows and columns of the grid's own model (exports
// and look-ups read them as before); views laid over the viewport's edges
// show them. They take no clicks, as fixed cells never do, but let drops
// and context menus through to the grid.
class FixedCells : public QObject {
    Q_OBJECT
public:
    FixedCells(QTableView* grid, int rows, int columns, ColumnSizing sizing);

    // The view showing the fixed heading rows (nullptr without any).
    QTableView* headingView() const { return m_top; }
    // The view showing the fixed label columns (nullptr without any).
    QTableView* labelView() const { return m_left; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* makeOverlay();
    void syncSections();
    void syncScroll();
    void place();
    void keepClear(const QModelIndex& current);
    int fixedHeight() const;
    int fixedWidth() const;
    bool sizes(const QObject* viewport) const;
    QTableView* viewOf(const QObject* viewport) const;
    int borderAt(const QTableView* view, int x) const;
    bool handleSizing(QTableView* view, QEvent* event);

    QTableView* m_grid;
    int m_rows;
    int m_columns;
    ColumnSizing m_sizing;
    QTableView* m_top = nullptr;
    QTableView* m_left = nullptr;
    QTableView* m_corner = nullptr;
    QPointer<QObject> m_selectionModel;

    int m_dragColumn = -1;
    int m_dragStartX = 0;
    int m_dragStartWidth = 0;
};
