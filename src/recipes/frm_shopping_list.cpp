/*
 * Shows what to buy for a recipe, meal or group at a chosen number of batches. openList stores the
 * source and id, and fill has the list worked out from them, keeps it in m_list and draws the
 * grid. A new batch count or a change in the data goes through the same fill. Printing and copying
 * as text use m_list, not the grid's cells, so they give the result of the last fill that
 * succeeded.
 */
#include "recipes/frm_shopping_list.h"

#include "data/tmdb.h"
#include "print/shopping_list_painter.h"
#include "ui/dialogs.h"
#include "ui/figure_cells.h"
#include "ui/fixed_cells.h"
#include "ui/grid_setup.h"
#include "ui/menu_actions.h"
#include "ui/model_export.h"
#include "ui/placement.h"
#include "ui/screen_names.h"
#include "ui/wait_cursor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kRowHeight = 17;
constexpr int kCostColumn = 3;
const int kColumnWidths[] = {70, 70, 200, 80};

} // namespace

ShoppingListWindow::ShoppingListWindow(TMDB& mdb, QWidget* parent)
    : QWidget(parent, Qt::Window), m_mdb(mdb) {
    setObjectName(ScreenName::kShoppingList);
    setWindowTitle(tr("Shopping List"));
    resize(460, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* listMenu = addNamedMenu(menuBar, QStringLiteral("menuList"), tr("List"));
    addMenuAction(listMenu, QStringLiteral("menuPrintList"), tr("Print..."), this,
                  &ShoppingListWindow::printList);
    addMenuAction(listMenu, QStringLiteral("menuCopyText"), tr("Copy as Text"), this,
                  &ShoppingListWindow::copyAsText);

    auto* batchesRow = new QHBoxLayout;
    batchesRow->setContentsMargins(6, 4, 6, 4);
    auto* batchesLabel = new QLabel(tr("Batches:"), this);
    editBatches = new QLineEdit(QStringLiteral("1"), this);
    editBatches->setObjectName(QStringLiteral("editBatches"));
    editBatches->setMaxLength(5);
    editBatches->setFixedWidth(60);
    editBatches->setToolTip(tr("How many times the recipes are cooked (1 to 1,000); "
                               "Enter to count again"));
    batchesLabel->setBuddy(editBatches);
    batchesRow->addWidget(batchesLabel);
    batchesRow->addWidget(editBatches);
    batchesRow->addStretch(1);
    layout->addLayout(batchesRow);
    // editingFinished comes on Enter and also when the field loses focus. Comparing with the count
    // already shown avoids a new calculation when the user merely leaves the field.
    connect(editBatches, &QLineEdit::editingFinished, this, [this] {
        if (!m_checking && editBatches->text() != QString::number(m_list.batches))
            applyBatches();
    });

    SGrid = new QTableWidget(1, 4, this);
    setupFigureGrid(SGrid, QStringLiteral("SGrid"), kRowHeight);
    m_cells = new FigureCellDelegate(FigureScheme::Highlight, SGrid);
    // Row 0 is shaded as a heading in showList, so the figures start at row 1.
    m_cells->setFirstFigureRow(1);
    m_cells->setFigureColumn(kCostColumn);
    SGrid->setItemDelegate(m_cells);
    new FixedCells(SGrid, 1, 0, ColumnSizing::InFixedRows);
    layout->addWidget(SGrid, 1);
    for (int column = 0; column < 4; ++column)
        SGrid->setColumnWidth(column, kColumnWidths[column]);
    addGridExportMenu(menuBar, SGrid, m_mdb.Cust_Settings);
    addMenuAction(menuBar, QStringLiteral("Menu_Exit"), tr("Close"), this, &QWidget::close);
    StatusBar = addStatusBar(this, layout);
    // A save elsewhere, or the weighing switch, changes what the list adds up.
    connect(&m_mdb, &TMDB::dataChanged, this, [this] {
        // A hidden window can skip the change because openList fills it anew. The count comes from
        // m_list, so a half-typed number in the field is not applied.
        if (isVisible())
            fill(m_list.batches);
    });
}

bool ShoppingListWindow::openList(ShoppingLists::Source source, qint64 id) {
    m_source = source;
    m_id = id;
    // setText does not emit editingFinished, so this starts no extra fill.
    editBatches->setText(QStringLiteral("1"));
    if (!fill(1))
        return false;
    show();
    // A window already open behind others is brought to the front.
    raise();
    activateWindow();
    return true;
}

// Centring happens on the first showing only, and not if the window was already given a position,
// which Qt records in WA_Moved. Later showings keep the place the user chose.
void ShoppingListWindow::showEvent(QShowEvent* event) {
    // Opened from a list at the screen's edge, it would start half off it.
    if (!m_shownBefore && !testAttribute(Qt::WA_Moved))
        centreOnScreen(this);
    m_shownBefore = true;
    QWidget::showEvent(event);
}

bool ShoppingListWindow::applyBatches() {
    const std::optional<int> batches = ShoppingLists::batchCount(editBatches->text());
    if (batches) {
        editBatches->setText(QString::number(*batches));
        // With the list at 1 and "3" entered, fill(3) makes m_list.batches 3. If the fill fails,
        // it has told the user itself, and the code below puts 1 back.
        if (fill(*batches))
            return true;
    } else {
        m_checking = true;
        Dialogs::error(this, ShoppingLists::kBatchesRefused);
        m_checking = false;
    }
    // The field goes back to the count the figures are for, ready to retype.
    editBatches->setText(QString::number(m_list.batches));
    editBatches->setFocus();
    editBatches->selectAll();
    return false;
}

bool ShoppingListWindow::fill(int batches) {
    std::optional<ShoppingList> list;
    {
        // The inner block ends the wait cursor before a message box can open.
        WaitCursor wait;
        list = ShoppingLists::of(m_mdb, m_source, m_id, batches);
    }
    // No list at all means the source is gone; a list with readFailure set means that reading it
    // failed.
    if (!list || !list->readFailure.isEmpty()) {
        Dialogs::error(this, list ? list->readFailure : ShoppingLists::goneText(m_source));
        return false;
    }
    // Replaced only after both checks, so the count, heading and figures kept always belong
    // together.
    m_list = *list;
    showList();
    return true;
}

void ShoppingListWindow::showList() {
    const QList<QStringList> cells = m_list.cells(m_mdb.Cust_Settings.Decimal_Pt);
    setWindowTitle(tr("Shopping List - ") + m_list.heading());
    SGrid->clearContents();
    SGrid->setRowCount(int(cells.size()));
    for (int row = 0; row < cells.size(); ++row)
        for (int column = 0; column < 4; ++column) {
            // The table takes ownership of each item, and clearContents has deleted the former
            // ones.
            auto* item = new QTableWidgetItem(cells.at(row).at(column));
            if (row == 0)
                item->setBackground(SGrid->palette().button());
            SGrid->setItem(row, column, item);
        }
    m_cells->updateAlignment(SGrid->model(), SGrid->font());
    const int unpriced = m_list.unpricedLines();
    // Counts the list's lines, not grid rows, so the heading is left out: five lines with two
    // unpriced read "5 lines, 2 not priced".
    QString status =
        QStringLiteral(" %1 %2")
            .arg(m_list.lines.size())
            .arg(m_list.lines.size() == 1 ? QStringLiteral("line") : QStringLiteral("lines"));
    if (unpriced > 0)
        status += tr(", %1 not priced").arg(unpriced);
    StatusBar->showMessage(status);
}

void ShoppingListWindow::printList() {
    const int decimals = m_mdb.Cust_Settings.Decimal_Pt;
    const Dialogs::PrintJob job{tr("Shopping List - ") + m_list.heading(),
                                ShoppingListPainter::kPageMarginMm,
                                [this, decimals](QPagedPaintDevice& printer) {
                                    // Inside the callback, the wait cursor covers just the
                                    // painting.
                                    WaitCursor wait;
                                    return ShoppingListPainter::print(printer, m_list, decimals);
                                },
                                tr("The shopping list could not be printed.")};
    Dialogs::print(this, job);
}

void ShoppingListWindow::copyAsText() {
    // Uses the same decimal setting as the grid and the print.
    QGuiApplication::clipboard()->setText(
        ShoppingLists::plainText(m_list, m_mdb.Cust_Settings.Decimal_Pt));
}
