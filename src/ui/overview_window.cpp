/*
 * Shows one record as a two-column grid, a nutrient label beside its value, with an optional
 * charts panel to the right. The window keeps its own copy of the record, and draw() rebuilds the
 * rows from that copy and the view menu's current choice, so a view switch needs no new record.
 * showRecord() and redrawInPlace() both replace the copy before drawing; the second also puts back
 * the current row and the scroll position. Showing or hiding the charts changes the window's width
 * by the panel's width.
 */
#include "ui/overview_window.h"

#include "data/program_plugin.h"
#include "data/tmdb.h"
#include "ui/app_style.h"
#include "ui/charts_module.h"
#include "ui/figure_cells.h"
#include "ui/fixed_cells.h"
#include "ui/grid_setup.h"
#include "ui/menu_actions.h"
#include "ui/model_export.h"
#include "ui/nutrient_view_menu.h"
#include "ui/palette.h"
#include "ui/placement.h"
#include "ui/wait_cursor.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kRowHeight = 16;
constexpr int kLabelWidth = 160;
constexpr int kValueWidth = 300;

} // namespace

OverviewWindow::OverviewWindow(TMDB& mdb, const QString& objectName, const QString& status,
                                 QWidget* parent, bool withExport)
    : QWidget(parent, Qt::Window), m_mdb(mdb) {
    setObjectName(objectName);
    setFont(arialFont(13));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    view = new NutrientViewMenu(menuBar, m_mdb.Nutrient_Selection);
    connect(view, &NutrientViewMenu::viewChanged, this, &OverviewWindow::draw);

    SGRid = new QTableWidget(0, 2, this);
    setupFigureGrid(SGRid, QStringLiteral("SGRid"), kRowHeight);
    SGRid->setFont(gridFont());
    SGRid->setShowGrid(false);
    SGRid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SGRid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // a vertical one only
    m_cells = new FigureCellDelegate(FigureScheme::Highlight, SGRid);
    SGRid->setItemDelegate(m_cells);
    new FixedCells(SGRid, 0, 0, ColumnSizing::Anywhere);
    connect(SGRid, &QTableWidget::currentCellChanged, SGRid->viewport(),
            qOverload<>(&QWidget::update));
    m_row = new QHBoxLayout;
    m_row->setSpacing(0);
    // The grid takes the stretch; the charts panel joins this row later without any.
    m_row->addWidget(SGRid, 1);
    layout->addLayout(m_row, 1);
    m_body = layout;
    if (withExport)
        addGridExportMenu(menuBar, SGRid, m_mdb.Cust_Settings);
    addMenuAction(menuBar, QStringLiteral("Menu_Close"), tr("Close"), this,
                  &QWidget::close);

    StatusBar1 = addStatusBar(this, layout, QStringLiteral("StatusBar1"));
    StatusBar1->showMessage(status);
}

bool OverviewWindow::showCharts(const DishCharts& charts) {
    // The charts are an addition to the figures: without their module the
    // overview shows the figures alone, and the reason goes to the log.
    QString error;
    ChartsInterface* module = ProgramPlugin::load<ChartsInterface>(
        ChartsModule::kFileName, QT_TRANSLATE_NOOP("ProgramPlugin", "Charts"), &error);
    if (!module) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    if (!m_charts) {
        // The panel is made once and reused by later calls. Hiding it explicitly before it joins
        // the row keeps the layout from showing it by itself, so the block below widens the window
        // on the first call too.
        m_charts = module->makePanel(this);
        m_charts->hide();
        m_row->addWidget(m_charts);
    }
    if (m_charts->isHidden()) {
        // Measured first: a shown window grows to the panel's minimum at once.
        const int wide = width() + ChartsModule::kPanelWidth;
        m_charts->show();
        resize(wide, height());
    }
    module->show(m_charts, charts);
    return true;
}

void OverviewWindow::hideCharts() {
    // Without this check a second call would take the panel's width off the window again.
    if (!chartsShown())
        return;
    const int narrow = width() - ChartsModule::kPanelWidth;
    m_charts->hide();
    layout()->activate(); // the smaller least width first, or the window stays wide
    resize(narrow, height());
}

bool OverviewWindow::chartsShown() const {
    // isHidden() is the panel's own state, so charts count as shown even while the window itself
    // is not yet visible.
    return m_charts && !m_charts->isHidden();
}

QList<int> OverviewWindow::shownNutrients() const {
    return view->shownNutrients();
}

void OverviewWindow::showRecord(const QString& caption, const Analysis_Type& record) {
    m_record = record;
    setWindowTitle(caption);
    draw();
    bringToFront(this);
}

void OverviewWindow::redrawInPlace(const QString& caption, const Analysis_Type& record) {
    // Both are read before draw(), which makes cell (0,1) current.
    const int row = SGRid->currentRow();
    const int scrolled = SGRid->verticalScrollBar()->value();
    m_record = record;
    setWindowTitle(caption);
    draw();
    // Row 0 is already current after draw(), and -1 means there was no current cell. With row 40
    // current and only 30 rows in the new drawing, the cell stays at row 0.
    if (row > 0 && row < SGRid->rowCount())
        SGRid->setCurrentCell(row, 1, QItemSelectionModel::ClearAndSelect);
    // Restored last, since setting the current cell may scroll the grid; the scroll bar limits the
    // value to its new range.
    SGRid->verticalScrollBar()->setValue(scrolled);
    SGRid->horizontalScrollBar()->setValue(0);
}

// The values line up on their points: the alignment width is measured in
// the window's larger font, the values drawn in the grid's.
void OverviewWindow::draw() {
    WaitCursor wait;
    SGRid->setColumnWidth(0, kLabelWidth);
    SGRid->setColumnWidth(1, kValueWidth);
    const QList<int> nutrients = shownNutrients();
    SGRid->setRowCount(int(nutrients.size()));
    QStringList values;
    for (int row = 0; row < nutrients.size(); ++row) {
        const int number = nutrients.at(row);
        // Values is indexed by catalogue number, not by row, so each number in the list must be a
        // valid index.
        const QString value = m_record.Values[size_t(number)];
        SGRid->setItem(row, 0, new QTableWidgetItem(nutrientLabel(number)));
        SGRid->setItem(row, 1, new QTableWidgetItem(value));
        values << value;
    }
    // The alignment width depends on all the values together, so it is set only after the loop has
    // gathered them.
    m_cells->setFigureColumn(1, QLatin1Char('.'), FigureWidths().alignmentWidth(font(), values));
    m_cells->updateAlignment(SGRid->model(), font());
    // Cell (0,1) is current, but the grid opens at its left edge: scrolling
    // the 300-px value column into view would hide the names.
    SGRid->setAutoScroll(false);
    SGRid->setCurrentCell(0, 1);
    SGRid->setAutoScroll(true);
    SGRid->horizontalScrollBar()->setValue(0);
    // If (0,1) was already current, no currentCellChanged signal comes to trigger the repaint
    // connected in the constructor.
    SGRid->viewport()->update();
}
