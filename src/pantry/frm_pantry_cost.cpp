/*
 * Lists pantry costs in a grid, lets the user change them with a keypad and saves the changed rows
 * in one go. Showing the window reloads the rows; edits go into the PantryCostModel, which also
 * tells a save which rows changed. m_changed decides whether closing asks first and whether costs
 * saved at another station may replace the ones shown. m_readFailure, set by the load, blocks a
 * save of rows that could not be read.
 */
#include "pantry/frm_pantry_cost.h"

#include "data/number_text.h"
#include "data/tmdb.h"
#include "nutrition/amount_text.h"
#include "pantry/pantry_cost_model.h"
#include "ui/dialogs.h"
#include "ui/entry_launchers.h"
#include "ui/figure_cells.h"
#include "ui/fixed_cells.h"
#include "ui/frm_calc.h"
#include "ui/grid_setup.h"
#include "ui/menu_actions.h"
#include "ui/model_export.h"
#include "ui/palette.h"
#include "ui/save_conflict.h"
#include "ui/screen_names.h"
#include "ui/wait_cursor.h"

#include <QHeaderView>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int kRowHeight = 16;
// The dates line up on their first separator 25 pixels from the cell's left.
constexpr int kDateAlignment = 15;
} // namespace

Tfrm_pantry_cost::Tfrm_pantry_cost(TMDB& mdb, QWidget* parent) : QDialog(parent), m_mdb(mdb) {
    setObjectName(ScreenName::frm_pantry_cost);
    setWindowTitle(tr("Pantry Item Cost"));
    resize(600, 440);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* item = addNamedMenu(menuBar, QStringLiteral("menuItem"), tr("Item"));
    addMenuAction(item, QStringLiteral("Menu_Item_Save"), tr("Save"), this,
                  &Tfrm_pantry_cost::Menu_Item_SaveClick);
    addMenuAction(item, QStringLiteral("Menu_Item_UpdateCost"), tr("Edit Cost"), this,
                  &Tfrm_pantry_cost::SGridDblClick);

    m_model = new PantryCostModel(this);
    SGrid = new QTableView(this);
    setupFigureGrid(SGrid, QStringLiteral("SGrid"), kRowHeight);
    SGrid->setModel(m_model);
    SGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SGrid->setToolTip(tr("Double click to launch keypad and change  cost"));
    m_cells = new FigureCellDelegate(FigureScheme::Highlight, SGrid);
    // Row 0 of the model holds the headings, so items and their figures start at row 1 throughout
    // this window.
    m_cells->setFirstFigureRow(1);
    m_cells->setFigureColumn(PantryCostModel::Cost);
    m_cells->setFigureColumn(PantryCostModel::LastUpdate, QLatin1Char('/'), kDateAlignment);
    SGrid->setItemDelegate(m_cells);
    new FixedCells(SGrid, 1, 0, ColumnSizing::InFixedRows);
    onDoubleClick(SGrid, [this] { SGridDblClick(); });
    // The heading row is fixed: the cursor never rests on it.
    connect(SGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Moves to the first item in the same column. That raises the signal again with
                // row 1, where it stops; an empty list has no row 1 to move to, hence the second
                // test.
                if (current.row() == 0 && m_model->itemCount() > 0)
                    SGrid->setCurrentIndex(m_model->index(1, current.column()));
            });
    SGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    Popup = new QMenu(this);
    Popup->setObjectName(QStringLiteral("Popup"));
    addMenuAction(Popup, QStringLiteral("popup_save"), tr("Save"), this,
                  &Tfrm_pantry_cost::Menu_Item_SaveClick);
    addMenuAction(Popup, QStringLiteral("popup_edit_cost"), tr("Edit Cost"), this,
                  &Tfrm_pantry_cost::SGridDblClick);
    connect(SGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Popup->popup(SGrid->viewport()->mapToGlobal(at)); });
    layout->addWidget(SGrid, 1);
    addGridExportMenu(menuBar, SGrid, m_mdb.Cust_Settings);
    // QDialog turns a close into reject(), so this asks about unsaved costs just as Escape does.
    addMenuAction(menuBar, QStringLiteral("Menu_Close"), tr("Close"), this, &QWidget::close);

    StatusBar = addStatusBar(this, layout);
    // Costs saved at another station show here, unless the user is
    // changing some: their edits are never touched.
    connect(&m_mdb, &TMDB::changedElsewhere, this, [this] {
        // A hidden window needs no reload here, because showEvent loads the costs anyway.
        if (isVisible() && !m_changed)
            reloadKeepingPlace();
    });
}

void Tfrm_pantry_cost::reloadKeepingPlace() {
    const QModelIndex current = SGrid->currentIndex();
    // The place is remembered by item id and not by row, since rows may have come or gone. It must
    // be read before the load, which makes the first item current.
    const QVariant item = m_model->index(current.row(), PantryCostModel::PantryId).data();
    Load_Pantry_Costs();
    const int row = m_model->gridRowOf(item);
    // If the item is gone, the first one stays current. The column is -1 when no cell was current
    // before, and then becomes 0.
    if (row > 0)
        SGrid->setCurrentIndex(m_model->index(row, qMax(current.column(), 0)));
}

void Tfrm_pantry_cost::showEvent(QShowEvent* event) {
    Load_Pantry_Costs();
    QDialog::showEvent(event);
}

void Tfrm_pantry_cost::Load_Pantry_Costs() {
    WaitCursor wait;
    m_model->load(PantryCosts::load(m_mdb, &m_readFailure));
    // Widths follow the model's column order; a column added without a width here would get 0.
    const int widths[PantryCostModel::ColumnCount] = {175, 100, 75, 200, 0};
    for (int column = 0; column < PantryCostModel::ColumnCount; ++column)
        SGrid->setColumnWidth(column, widths[column]);
    SGrid->setColumnHidden(PantryCostModel::PantryId, true);
    m_cells->updateAlignment(m_model, SGrid->font());
    if (m_model->itemCount() > 0)
        SGrid->setCurrentIndex(m_model->index(1, 0));
    StatusBar->showMessage(m_readFailure.isEmpty() ? tr(" %1 items").arg(m_model->itemCount())
                                                   : m_readFailure);
    m_changed = false;
}

void Tfrm_pantry_cost::SGridDblClick() {
    const int row = SGrid->currentIndex().row();
    // Covers the heading row as well as -1, which stands for no current cell.
    if (row < 1)
        return;
    const QString cost = m_model->costText(row);
    const QString entered = Launch_Keypad(cost, false, true, false);
    // Entering the same cost again also ends here, so the date of the last change does not move.
    if (entered == cost)
        return; // the keypad was cancelled
    double value = 0;
    if (!strToEntryNumber(entered, value)) {
        Dialogs::error(this, tr("Invalid number")); // a cost of 400 digits
        return;
    }
    // As a number, so ".18" shows with its leading digit: "0.1800".
    m_model->setCost(row, Format_Decimals(plainNumberText(value), 4), QDate::currentDate());
    m_cells->updateAlignment(m_model, SGrid->font());
    SGrid->viewport()->update();
    m_changed = true;
}

void Tfrm_pantry_cost::Menu_Item_SaveClick() {
    if (!m_readFailure.isEmpty()) { // nothing read, nothing to save
        Dialogs::error(this, m_readFailure);
        return;
    }
    QString why;
    RowVersions::Stamp stamp;
    bool saved = false;
    {
        WaitCursor wait;
        saved = PantryCosts::save(m_mdb, m_model->changedRows(), &why, &stamp);
    }
    // Only these two conflicts offer a reload; other failures are reported below with their
    // reason. The question is the same for both, as it is asked as Changed either way.
    if (!saved && (stamp.conflict == RowVersions::Conflict::Changed ||
                   stamp.conflict == RowVersions::Conflict::Deleted)) {
        // Costs have no name of their own to copy under, nor a record to store anew.
        if (SaveConflict::ask(this, RowVersions::Conflict::Changed, why, false) ==
            ConflictChoice::Reload) {
            // Drops the edits in favour of the stored costs. With another answer they stay in the
            // grid and m_changed stays set, so the user can go on or be asked on closing.
            Load_Pantry_Costs();
            m_changed = false;
        }
        return;
    }
    if (!saved) {
        Dialogs::error(this, tr("The costs could not be saved.\n") + why);
        return;
    }
    // The marks go only after a successful save; cleared earlier, a failed save would leave its
    // rows out of the next attempt.
    m_model->clearChanged();
    m_changed = false;
    emit m_mdb.dataChanged();
}

void Tfrm_pantry_cost::reject() {
    // Declining leaves the window open with its edits. Agreeing need not clear m_changed, because
    // the next showing reloads and clears it.
    if (m_changed && !Dialogs::confirmDiscard(this, tr("Do you want to close without saving?")))
        return;
    QDialog::reject();
}
