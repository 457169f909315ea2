/*
 * Shows recipes with their cost and menu price in a sortable grid and lets the price be edited,
 * cleared and saved. fill loads m_rows and puts them in the grid; an edit goes through
 * setCurrentPrice, which updates the row in m_rows, notes the change in m_changed and redraws the
 * grid row. Nothing reaches the database until save writes m_changed. Sorting moves the grid's
 * rows but not m_rows, so the two are matched by recipe id, never by row number.
 */
#include "recipes/frm_menu_prices.h"

#include "data/tmdb.h"
#include "ui/dialogs.h"
#include "ui/frm_calc.h"
#include "ui/grid_setup.h"
#include "ui/menu_actions.h"
#include "ui/model_export.h"
#include "ui/placement.h"
#include "ui/screen_names.h"
#include "ui/wait_cursor.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 17;
constexpr int kPriceColumn = 2;
// One width for each column of MenuPrices::kHeader, and the constructor indexes it by the grid's
// column count: a new column needs a width here too.
const int kColumnWidths[] = {220, 90, 90, 90, 90};
constexpr int kIdRole = Qt::UserRole;
constexpr int kSortRole = Qt::UserRole + 1;

// Figures sort by their value, an empty cell after every figure; names
// without regard to case.
class SortedCell : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Compares by value as soon as one side is a figure, so 9.5 comes before 10, which as text
    // would come after it. Two cells without a figure, names or empty ones, fall through to the
    // text.
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant mine = data(kSortRole);
        const QVariant theirs = other.data(kSortRole);
        if (mine.userType() == QMetaType::Double || theirs.userType() == QMetaType::Double) {
            if (!mine.isValid() || !theirs.isValid())
                return mine.isValid() && !theirs.isValid();
            return mine.toDouble() < theirs.toDouble();
        }
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }
};

// No value becomes an invalid QVariant, which SortedCell takes as an empty cell.
QVariant sortValue(std::optional<double> value) {
    return value ? QVariant(*value) : QVariant();
}

} // namespace

// Builds the window with an empty grid; the recipes come with fill.
MenuPricesWindow::MenuPricesWindow(TMDB& mdb, QWidget* parent)
    : QWidget(parent, Qt::Window), m_mdb(mdb) {
    setObjectName(ScreenName::kMenuPrices);
    setWindowTitle(tr("Menu Prices"));
    resize(620, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* item = addNamedMenu(menuBar, QStringLiteral("menuItem"), tr("Item"));
    addMenuAction(item, QStringLiteral("Menu_Item_Save"), tr("Save"), this,
                  &MenuPricesWindow::save);
    addMenuAction(item, QStringLiteral("menuItemEditPrice"), tr("Edit Price"), this,
                  &MenuPricesWindow::editPrice);
    // Clearing takes the same path as an edited price, without the keypad.
    addMenuAction(item, QStringLiteral("menuItemClearPrice"), tr("Clear Price"), this,
                  [this] { setCurrentPrice(std::nullopt); });

    SGrid = new QTableWidget(0, int(MenuPrices::kHeader.size()), this);
    setupFigureGrid(SGrid, QStringLiteral("SGrid"), kRowHeight);
    SGrid->setHorizontalHeaderLabels(MenuPrices::kHeader);
    SGrid->horizontalHeader()->setVisible(true);
    SGrid->horizontalHeader()->setSectionsClickable(true);
    SGrid->horizontalHeader()->setSortIndicatorShown(true);
    SGrid->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder); // the list's order
    SGrid->setSortingEnabled(true);
    SGrid->setProperty(kExportsHeader, true);
    SGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGrid->setToolTip(tr("Double click to launch keypad and change menu price"));
    for (int column = 0; column < SGrid->columnCount(); ++column)
        SGrid->setColumnWidth(column, kColumnWidths[column]);
    connect(SGrid, &QTableWidget::cellDoubleClicked, this, [this] { editPrice(); });
    layout->addWidget(SGrid, 1);
    addGridExportMenu(menuBar, SGrid, m_mdb.Cust_Settings);
    addMenuAction(menuBar, QStringLiteral("Menu_Exit"), tr("Close"), this, &QWidget::close);
    StatusBar = addStatusBar(this, layout);
}

// Loading afresh forgets the changes not yet saved. False when the recipes could not be read,
// after the error was shown.
bool MenuPricesWindow::fill() {
    WaitCursor wait;
    QString readError;
    m_rows = MenuPrices::load(m_mdb, &readError);
    m_changed.clear();
    if (!readError.isEmpty()) {
        Dialogs::error(this, readError);
        return false;
    }
    SGrid->setSortingEnabled(false); // rows land where they are put while filling
    SGrid->setRowCount(int(m_rows.size()));
    for (int row = 0; row < m_rows.size(); ++row)
        showRow(row, m_rows[row]);
    // Turning sorting on sorts at once by the column of the header's indicator, so from here on a
    // grid row need not have the index of its entry in m_rows.
    SGrid->setSortingEnabled(true);
    // Only when no cell is current, so that loading again does not move the user's place.
    if (SGrid->rowCount() > 0 && SGrid->currentRow() < 0)
        SGrid->setCurrentCell(0, kPriceColumn);
    showStatus();
    return true;
}

void MenuPricesWindow::showRow(int row, const MenuPrices::Row& prices) {
    const QStringList texts = MenuPrices::cells(prices, m_mdb.Cust_Settings.Decimal_Pt);
    // In the order of the columns. The first is a placeholder: names carry no sort value and
    // compare by their text.
    const QList<QVariant> values{QVariant(), prices.cost, sortValue(prices.price),
                                 sortValue(prices.foodCostPercent()), sortValue(prices.margin())};
    const bool sorting = SGrid->isSortingEnabled();
    SGrid->setSortingEnabled(false); // a changed cell must not move its row midway
    for (int column = 0; column < texts.size(); ++column) {
        auto* cell = new SortedCell(texts[column]);
        // The id goes on each cell of the row and moves with it when the grid is sorted;
        // setCurrentPrice reads it back.
        cell->setData(kIdRole, prices.id);
        if (column > 0) {
            cell->setData(kSortRole, values[column]);
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        // The grid owns the new cell and deletes the one it replaces.
        SGrid->setItem(row, column, cell);
    }
    // Put back as it was found: still off while fill is adding rows, on again after an edit, when
    // the row moves to its new place.
    SGrid->setSortingEnabled(sorting);
}

void MenuPricesWindow::showStatus() {
    int priced = 0;
    // Counts whether a price is set, not its size: a price of 0 is priced too.
    for (const MenuPrices::Row& row : m_rows)
        priced += row.price ? 1 : 0;
    StatusBar->showMessage(tr(" %1 recipes, %2 priced%3")
                               .arg(m_rows.size())
                               .arg(priced)
                               .arg(changed() ? tr(", not saved") : QString()));
}

void MenuPricesWindow::editPrice() {
    const int row = SGrid->currentRow();
    if (row < 0)
        return;
    const QString shown = SGrid->item(row, kPriceColumn)->text();
    const QString entered = Launch_Keypad(shown, false, true, false);
    // The text coming back as it went in is the only sign of a cancel, so entering the same price
    // again changes nothing either.
    if (entered == shown)
        return; // the keypad was cancelled
    std::optional<double> price;
    if (!MenuPrices::parsePrice(entered, &price)) {
        Dialogs::error(this, MenuPrices::kBadPrice);
        return;
    }
    setCurrentPrice(price);
}

void MenuPricesWindow::setCurrentPrice(std::optional<double> price) {
    const int row = SGrid->currentRow();
    if (row < 0)
        return;
    const qint64 id = SGrid->item(row, 0)->data(kIdRole).toLongLong();
    auto found = std::find_if(m_rows.begin(), m_rows.end(),
                              [id](const MenuPrices::Row& r) { return r.id == id; });
    if (found == m_rows.end())
        return;
    found->price = price;
    // Keyed by id, so a second edit replaces the first: 12 and then 13 leave one change, to 13. An
    // empty price is kept as a change as well, since clearing must be written too.
    m_changed.insert(id, MenuPrices::Change{id, found->name, price});
    // The row may move when it is shown again, so the row number is not to be used after this.
    showRow(row, *found);
    showStatus();
}

// True also when there was nothing to save. After a failed write the changes are kept, so saving
// can be tried again.
bool MenuPricesWindow::save() {
    if (!changed())
        return true;
    WaitCursor wait;
    QString error;
    if (!MenuPrices::write(m_mdb, m_changed.values(), &error)) {
        Dialogs::error(this, error);
        return false;
    }
    m_changed.clear();
    showStatus();
    return true;
}

void MenuPricesWindow::showEvent(QShowEvent* event) {
    // Centred on the first showing only, and not if a position was already set for the window,
    // which Qt marks with WA_Moved.
    if (!m_shownBefore && !testAttribute(Qt::WA_Moved))
        centreOnScreen(this);
    m_shownBefore = true;
    QWidget::showEvent(event);
}

void MenuPricesWindow::closeEvent(QCloseEvent* event) {
    // Declining keeps the window open with its changes still pending.
    if (changed() && !Dialogs::confirmDiscard(this, tr("Do you want to close without saving?"))) {
        event->ignore();
        return;
    }
    m_changed.clear();
    QWidget::closeEvent(event);
}
