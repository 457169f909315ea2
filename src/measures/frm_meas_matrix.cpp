/*
 * Lays out the stored conversions as a read-out grid of three columns, with its own heading cells
 * in row 0 and the conversions from row 1 down. Each showing of the window resets the column
 * widths and reads the conversions again, and so does a switch between Mine and All. The fill
 * replaces the cells, lets the delegate work out how to align the factors, and then widens the
 * factor column to fit.
 */
#include "measures/frm_meas_matrix.h"

#include "data/tmdb.h"
#include "measures/conversions.h"
#include "ui/dialogs.h"
#include "ui/figure_cells.h"
#include "ui/fixed_cells.h"
#include "ui/grid_setup.h"
#include "ui/menu_actions.h"
#include "ui/model_export.h"
#include "ui/screen_names.h"
#include "ui/wait_cursor.h"

#include <QFontMetrics>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kColumnWidth = 80;
constexpr int kRowHeight = 16;
} // namespace

Tfrm_meas_matrix::Tfrm_meas_matrix(TMDB& mdb, QWidget* parent)
    : QWidget(parent, Qt::Window), m_mdb(mdb) {
    setObjectName(ScreenName::frm_meas_matrix);
    setWindowTitle(tr("Measurement Conversion"));
    resize(280, 400);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* display = addNamedMenu(menuBar, QStringLiteral("Menu_Display"), tr("Display"));
    Menu_Display_Mine =
        addMenuAction(display, QStringLiteral("Menu_Display_Mine"), tr("My Measurements"), this,
                      &Tfrm_meas_matrix::Menu_Display_MineClick);
    Menu_Display_All =
        addMenuAction(display, QStringLiteral("Menu_Display_All"), tr("All Measurments"), this,
                      &Tfrm_meas_matrix::Menu_Display_AllClick);
    Menu_Display_Mine->setCheckable(true);
    Menu_Display_All->setCheckable(true);
    Menu_Display_All->setChecked(true);

    // One row to begin with, for the headings; Fill_Conv_Table sets the real number.
    SGrid = new QTableWidget(1, 3, this);
    setupFigureGrid(SGrid, QStringLiteral("SGrid"), kRowHeight);
    SGrid->setShowGrid(false);
    m_cells = new FigureCellDelegate(FigureScheme::Highlight, SGrid);
    // Row 0 holds headings and column 1 the factors. These two settings and the single fixed row
    // below must agree with the layout that Fill_Conv_Table writes.
    m_cells->setFirstFigureRow(1);
    m_cells->setFigureColumn(1);
    SGrid->setItemDelegate(m_cells);
    new FixedCells(SGrid, 1, 0, ColumnSizing::InFixedRows);
    layout->addWidget(SGrid, 1);
    addGridExportMenu(menuBar, SGrid, m_mdb.Cust_Settings);
    addMenuAction(menuBar, QStringLiteral("Menu_Exit"), tr("Close"), this, &QWidget::close);
}

void Tfrm_meas_matrix::showEvent(QShowEvent* event) {
    // The widths are set before the fill, because the fill may widen the factor column and this
    // loop would undo that.
    for (int column = 0; column < 3; ++column)
        SGrid->setColumnWidth(column, kColumnWidth);
    Fill_Conv_Table();
    QWidget::showEvent(event);
}

void Tfrm_meas_matrix::Fill_Conv_Table() {
    WaitCursor wait;
    // The watch is set up before the read so that a failure during it is noticed.
    const SqlFailureWatch watch(m_mdb.ADO_MAIN);
    QList<QStringList> rows = Conversions::tableRows(m_mdb, Menu_Display_Mine->isChecked());
    if (watch.failed()) { // no table from a part of the conversions
        rows.clear();
        Dialogs::error(this, watch.readFailureText());
    }
    SGrid->clearContents();
    // One more than the conversions, for the heading row: 2 conversions make 3 rows, and a failed
    // read leaves the headings alone.
    SGrid->setRowCount(int(rows.size()) + 1);
    const QStringList headings = {tr("Start with..."), tr("Multiply by..."), tr("To get...")};
    for (int column = 0; column < 3; ++column) {
        auto* heading = new QTableWidgetItem(headings.at(column));
        heading->setBackground(SGrid->palette().button());
        SGrid->setItem(0, column, heading);
    }
    // The grid takes ownership of each item; conversion n goes to grid row n + 1.
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < 3; ++column)
            SGrid->setItem(row + 1, column, new QTableWidgetItem(rows.at(row).at(column)));
    // Must follow the filling of the cells, as the alignment is worked out from what the model
    // holds.
    m_cells->updateAlignment(SGrid->model(), SGrid->font());
    // The factors carry six decimals: the column grows to show them whole
    // (drawn at 10 + W from its left, W the widest part up to the point).
    const QFontMetrics metrics(SGrid->font());
    QStringList factors;
    int decimalsWidth = 0;
    for (const QStringList& row : rows) {
        const QString factor = row.at(1).trimmed();
        factors << factor;
        const qsizetype point = factor.indexOf(QLatin1Char('.'));
        // The widest part after the point, measured in pixels; a factor without a point adds
        // nothing.
        decimalsWidth =
            qMax(decimalsWidth,
                 metrics.horizontalAdvance(point < 0 ? QString() : factor.mid(point + 1)));
    }
    const int needed =
        10 + FigureWidths().alignmentWidth(SGrid->font(), factors) + decimalsWidth + 6;
    // The column never gets narrower than its normal width. With 30 pixels up to the point and 40
    // after it, needed is 10 + 30 + 40 + 6 = 86, so 86 is used; with 20 and 40 it is 76 and the
    // column stays at 80.
    SGrid->setColumnWidth(1, qMax(kColumnWidth, needed));
}

void Tfrm_meas_matrix::Menu_Display_MineClick() {
    // The click has already flipped this mark, so it is set again in case Mine was the mode shown.
    // All still being checked is what tells a real change of mode, and only that reads the table
    // again.
    Menu_Display_Mine->setChecked(true);
    if (!Menu_Display_All->isChecked())
        return;
    Menu_Display_All->setChecked(false);
    Fill_Conv_Table();
}

void Tfrm_meas_matrix::Menu_Display_AllClick() {
    Menu_Display_All->setChecked(true);
    if (!Menu_Display_Mine->isChecked())
        return;
    Menu_Display_Mine->setChecked(false);
    Fill_Conv_Table();
}
