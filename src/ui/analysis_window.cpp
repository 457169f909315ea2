/*
 * Shows the figures of an analysis in a grid and keeps them current as the data changes. fill is
 * the centre: it calls compute for the nutrients in view and passes the result to showTable, while
 * refresh and showFilled wrap it for an open window and for opening one. Column widths live in the
 * shared Cust_Settings.Grid_Width, read on filling and showing and written back on closing.
 */
#include "ui/analysis_window.h"

#include "data/tmdb.h"
#include "nutrition/food_weighing.h"
#include "ui/dialogs.h"
#include "ui/figure_cells.h"
#include "ui/fixed_cells.h"
#include "ui/grid_setup.h"
#include "ui/menu_actions.h"
#include "ui/model_export.h"
#include "ui/nutrient_view_menu.h"
#include "ui/palette.h"
#include "ui/placement.h"
#include "ui/wait_cursor.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kRowHeight = 16;
constexpr int kHeightPerRow = 17;
constexpr int kHeightBesidesRows = 124;
constexpr int kLabelMargin = 10;
} // namespace

AnalysisWindow::AnalysisWindow(TMDB& mdb, const QString& objectName, QWidget* parent)
    : QWidget(parent, Qt::Window), m_mdb(mdb) {
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    view = new NutrientViewMenu(menuBar, m_mdb.Nutrient_Selection);
    // A change of view computes the table again, since compute is given the shown nutrients.
    connect(view, &NutrientViewMenu::viewChanged, this, &AnalysisWindow::fill);

    SGrid = new QTableWidget(this);
    setupFigureGrid(SGrid, QStringLiteral("SGrid"), kRowHeight);
    m_cells = new FigureCellDelegate(FigureScheme::Analysis, SGrid);
    // Row 0 holds the header texts as ordinary cells, so figures begin at row 1.
    m_cells->setFirstFigureRow(1);
    SGrid->setItemDelegate(m_cells);
    new FixedCells(SGrid, 1, 1, ColumnSizing::InFixedRows);
    // Repaints the whole viewport when the current cell moves, not just the cells left and
    // entered. The empty qOverload picks the update() that takes no arguments.
    connect(SGrid, &QTableWidget::currentCellChanged, SGrid->viewport(),
            qOverload<>(&QWidget::update));
    layout->addWidget(SGrid, 1);
    m_exportMenu = addGridExportMenu(menuBar, SGrid, m_mdb.Cust_Settings);
    addMenuAction(menuBar, QStringLiteral("Menu_Exit"), tr("Close"), this,
                  &QWidget::close);

    StatusBar = addStatusBar(this, layout);
    connect(&m_mdb, &TMDB::dataChanged, this, &AnalysisWindow::followSave);
}

QList<int> AnalysisWindow::shownNutrients() const {
    return view->shownNutrients();
}

// Has three outcomes: a table is shown and true returned; a read failure clears the grid and is
// reported here; no table at all returns false without a message and leaves the grid as it was.
bool AnalysisWindow::fill() {
    std::optional<FigureTable> table;
    {
        WaitCursor wait;
        table = compute(shownNutrients());
    }
    // Set anew on every fill, empty when there was no failure, because showFilled reads it to
    // decide whether a message is still due.
    m_readFailure = table ? table->readFailure : QString();
    if (!m_readFailure.isEmpty()) {
        SGrid->clear(); // no figures from a part of the records
        Dialogs::error(this, m_readFailure);
        return false;
    }
    if (table)
        showTable(*table);
    return table.has_value();
}

bool AnalysisWindow::refresh() {
    // Noted before fill, because showTable clears the grid and moves the current cell to the last
    // row.
    const int row = SGrid->currentRow();
    const int column = SGrid->currentColumn();
    const int down = SGrid->verticalScrollBar()->value();
    const int across = SGrid->horizontalScrollBar()->value();
    if (!fill())
        return false;
    // The new table may be smaller, so the old cell is restored only if it still exists. The
    // scroll bars come after it, because setCurrentCell may itself scroll the grid.
    if (row >= 0 && row < SGrid->rowCount() && column >= 0 && column < SGrid->columnCount())
        SGrid->setCurrentCell(row, column);
    SGrid->verticalScrollBar()->setValue(down);
    SGrid->horizontalScrollBar()->setValue(across);
    return true;
}

// A hidden analysis fills afresh when it is next opened.
void AnalysisWindow::followSave() {
    if (isVisible())
        refresh();
}

// Fills before raising the window, so a failed analysis is not brought to the front. gone is shown
// only when compute gave no table; the caller learns of either failure from the false result.
bool AnalysisWindow::showFilled(const QString& gone) {
    if (!fill()) {
        if (m_readFailure.isEmpty()) // a read failure has said so already
            Dialogs::error(this, gone);
        return false;
    }
    bringToFront(this);
    return true;
}

// Rebuilds the grid from the table: the header decides the number of columns, and Cells() supplies
// the rows with the header row first.
void AnalysisWindow::showTable(const FigureTable& table) {
    const QList<QStringList> cells = table.Cells();
    const int columns = int(table.header.size());
    SGrid->clear();
    SGrid->setRowCount(int(cells.size()));
    SGrid->setColumnCount(columns);
    const QBrush fixed = SGrid->palette().button(); // the grid's own, not the theme's
    for (int row = 0; row < cells.size(); ++row)
        for (int column = 0; column < columns; ++column) {
            // value() gives an empty text where a row is shorter than the header, so every cell
            // still gets an item.
            auto* item = new QTableWidgetItem(cells.at(row).value(column));
            if (row == 0 || column == 0)
                item->setBackground(fixed); // the header row and label column are fixed cells
            SGrid->setItem(row, column, item);
        }
    for (int column = 1; column < columns; ++column)
        m_cells->setFigureColumn(column);
    m_cells->updateAlignment(SGrid->model(), SGrid->font());
    // Every fill gives the figure columns the stored widths of their positions.
    for (int column = 1; column < columns && column < kGridWidthCount; ++column)
        SGrid->setColumnWidth(column, m_mdb.Cust_Settings.Grid_Width[size_t(column)]);
    setWindowTitle(table.caption);
    // The height follows the row count, header included: 10 rows give 10 * 17 + 124 = 294 pixels.
    // The width stays as it is.
    resize(width(), int(cells.size()) * kHeightPerRow + kHeightBesidesRows);
    // Counts the table's members, not the rows of the grid.
    const QString items = tr(" %1 items").arg(table.members.size());
    StatusBar->showMessage(
        table.weighedLines == 0
            ? items
            : tr("%1, %2").arg(items, FoodWeighing::weighedLinesText(table.weighedLines)));
    // Makes the label cell of the last row current, which refresh then replaces with the user's
    // earlier cell.
    SGrid->setCurrentCell(int(cells.size()) - 1, 0);
}

// Shown: the stored widths, then the label column as wide as its widest text.
void AnalysisWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const int columns = SGrid->columnCount();
    for (int column = 0; column < columns && column < kGridWidthCount; ++column)
        SGrid->setColumnWidth(column, m_mdb.Cust_Settings.Grid_Width[size_t(column)]);
    // Measured in the grid's own font, over all rows including the header. A widest text of 120
    // pixels gives a column of 130, replacing the stored width set above.
    const QFontMetrics metrics(SGrid->font());
    int widest = 0;
    for (int row = 0; row < SGrid->rowCount(); ++row)
        if (const QTableWidgetItem* item = SGrid->item(row, 0))
            widest = qMax(widest, metrics.horizontalAdvance(item->text()));
    SGrid->setColumnWidth(0, widest + kLabelMargin);
}

// Closed: the widths as the user left them are kept for the next analysis.
void AnalysisWindow::closeEvent(QCloseEvent* event) {
    // Only columns present in this grid are written, so stored widths further right survive
    // closing a narrower analysis.
    for (int column = 0; column < SGrid->columnCount() && column < kGridWidthCount; ++column)
        m_mdb.Cust_Settings.Grid_Width[size_t(column)] = SGrid->columnWidth(column);
    QWidget::closeEvent(event);
}
