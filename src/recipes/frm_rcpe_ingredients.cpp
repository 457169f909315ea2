/*
 * Holds a recipe's ingredient rows and the panel in which a row is typed, picked or dropped.
 * m_rows is the data and the table only displays it, so a change goes into m_rows first and is
 * then shown. The panel is a separate copy: loadPanel fills it from a row, add and replace check
 * it and write it back, and m_panelRow remembers the row that replace writes to. Two flags keep
 * the code's own changes apart from the user's, m_movingCursor for the cursor and m_settingPanel
 * for the ingredient text.
 */
#include "recipes/frm_rcpe_ingredients.h"

#include "data/folded_keys.h"
#include "data/tmdb.h"
#include "pantry/pantry_entries.h"
#include "pantry/pantry_item.h"
#include "ui/dialogs.h"
#include "ui/entry_launchers.h"
#include "ui/filled_row_grid.h"
#include "ui/grid_setup.h"
#include "ui/key_filter.h"
#include "ui/menu_actions.h"
#include "ui/row_moves.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// In the order showRow fills the cells. The pantry id travels with its row in a column the user
// does not see.
enum Column { AmountColumn, MeasureColumn, IngredientColumn, PantryIdColumn };

QComboBox* makeCombo(QWidget* parent, const QString& name, const QString& hint) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // Without this, pressing Enter on typed text would add that text to the box's choices.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setToolTip(hint);
    box->setAcceptDrops(true);
    return box;
}

void setSortedItems(QComboBox* box, QStringList items) {
    // Clearing the box empties its text and adding items selects the first one, so the text is
    // saved and put back. The text still changes on the way, which callers must allow for.
    const QString text = box->currentText();
    std::sort(items.begin(), items.end(), lessIgnoringCase); // the pantry list's order
    box->clear();
    box->addItems(items);
    box->setCurrentText(text);
}
} // namespace

IngredientGrid::IngredientGrid(TMDB& mdb, QWidget* parent) : QWidget(parent), m_mdb(mdb) {
    setObjectName(QStringLiteral("ingredientGrid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    Popup_Menu = new QMenu(this);
    Popup_Menu->setObjectName(QStringLiteral("Popup_Menu"));
    addMenuAction(Popup_Menu, QStringLiteral("Popup_Delete"), tr("Delete"), this,
                  &IngredientGrid::removeCurrent);
    Popup_Menu->addSeparator();
    addMenuAction(Popup_Menu, QStringLiteral("popupMoveUp"), tr("Move Up"), this,
                  [this] { move(true); });
    addMenuAction(Popup_Menu, QStringLiteral("popupMoveDown"), tr("Move Down"), this,
                  [this] { move(false); });

    SGrid = new FilledRowGrid(
        Recipes::kGridRows, 4, [this](int row) { return m_rows.filled(row); }, this);
    SGrid->setObjectName(QStringLiteral("SGrid"));
    SGrid->setHorizontalHeaderLabels({tr("Amount"), tr("Measure"), tr("Ingredient"), {}});
    SGrid->verticalHeader()->hide();
    // Compact rows, as the window's specified size assumes.
    SGrid->verticalHeader()->setDefaultSectionSize(SGrid->fontMetrics().height() + 4);
    SGrid->setColumnWidth(AmountColumn, 64);
    SGrid->setColumnWidth(MeasureColumn, 64);
    SGrid->setColumnWidth(IngredientColumn, 333);
    SGrid->setColumnHidden(PantryIdColumn, true);
    SGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    SGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // At the window's smallest (a small screen, or one scaled to 2) the list
    // keeps its header and a row; the window's usual size shows more.
    SGrid->setMinimumHeight(gridHeightForRows(SGrid, 1));
    SGrid->setToolTip(tr("Right mouse click for Popup Menu"));
    SGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Popup_Menu->popup(SGrid->viewport()->mapToGlobal(at)); });
    connect(SGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        // Set while setCurrentRow moves the cursor. Such moves must not load the panel, and the
        // correction below would otherwise come back into this handler.
        if (m_movingCursor)
            return;
        if (!m_rows.filled(row)) {
            // An empty row cannot be selected: the cursor stays.
            setCurrentRow(m_rows.filled(previous) ? previous : 0);
            return;
        }
        loadPanel(row);
    });
    // A click loads the panel even on the current row: after a move the
    // panel row and the highlighted row differ until the user clicks again.
    connect(SGrid, &QTableWidget::cellClicked, this, [this](int row) { loadPanel(row); });
    layout->addWidget(SGrid, 1);

    groupBoxPanel = new QGroupBox(tr(" Add/Replace "), this);
    groupBoxPanel->setObjectName(QStringLiteral("groupBoxPanel"));
    auto* panel = new QGridLayout(groupBoxPanel);
    Edit_Amnt = new QLineEdit(groupBoxPanel);
    Edit_Amnt->setObjectName(QStringLiteral("Edit_Amnt"));
    Edit_Amnt->setToolTip(tr("Enter the amount for measurement\r\nDouble click to launch keypad"));
    installKeyFilter(Edit_Amnt, KeyRule::IngredientAmount);
    installKeypadLauncher(Edit_Amnt, {false, true, true});
    CB_Meas = makeCombo(groupBoxPanel, QStringLiteral("CB_Meas"),
                        tr("Select from drop-down list or drag & drop from "
                           "Measurement PickList"));
    CB_Indg = makeCombo(groupBoxPanel, QStringLiteral("CB_Indg"),
                        tr("Select from drop-down list or drag & drop from Pantry "
                           "PickList"));
    // The boxes are watched for drops and keys, and their list views for the Enter that picks an
    // entry.
    for (QComboBox* box : {CB_Meas, CB_Indg}) {
        box->installEventFilter(this);
        box->view()->installEventFilter(this);
    }
    // Keeps the hidden pantry id in step with the name the user types or picks. When the code sets
    // the text it supplies the id itself, so the lookup is skipped. Edit_Pantry_ID is created just
    // below, before anything can change the text.
    connect(CB_Indg, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!m_settingPanel)
            Edit_Pantry_ID->setText(m_mdb.Get_Pantry_ID(text));
    });
    Edit_Pantry_ID = new QLineEdit(groupBoxPanel);
    Edit_Pantry_ID->setObjectName(QStringLiteral("Edit_Pantry_ID"));
    Edit_Pantry_ID->hide();
    auto button = [this](const QString& name, const QString& text, const QString& hint,
                         void (IngredientGrid::*handler)()) {
        auto* pushButton = new QPushButton(text, groupBoxPanel);
        pushButton->setObjectName(name);
        pushButton->setToolTip(hint);
        // Enter in the panel is handled by eventFilter; an auto-default button in a dialog could
        // answer to it too.
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, handler);
        return pushButton;
    };
    btnAdd = button(QStringLiteral("buttonAdd"), tr("Add"),
                    tr("Click to add new ingredient to the list"), &IngredientGrid::add);
    btnReplace = button(QStringLiteral("buttonReplace"), tr("Replace"),
                        tr("Click to replace the contents of the highlighted "
                           "ingredient "),
                        &IngredientGrid::replace);
    btnClear =
        button(QStringLiteral("buttonClear"), tr("Clear"),
               tr("Click to clear the contents of this panel "), &IngredientGrid::clearPanel);
    // Enter in any field of the panel does what Add does (see eventFilter).
    for (QLineEdit* field : {Edit_Amnt, CB_Meas->lineEdit(), CB_Indg->lineEdit()})
        field->installEventFilter(this);
    panel->addWidget(Edit_Amnt, 0, 0);
    panel->addWidget(CB_Meas, 0, 1);
    panel->addWidget(CB_Indg, 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnReplace);
    buttons->addWidget(btnClear);
    panel->addLayout(buttons, 1, 0, 1, 3);
    panel->setColumnStretch(2, 1);
    layout->addWidget(groupBoxPanel);
}

// Neither clear nor load emits edited, so the owner sets its own altered state. The panel is reset
// before the measures are replaced, because setSortedItems keeps whatever text the box has.
void IngredientGrid::clear(const QStringList& measurements) {
    resetPanel();
    setSortedItems(CB_Meas, measurements);
    m_rows.clear();
    showAllRows();
    m_panelRow = 0;
    setCurrentRow(0);
}

void IngredientGrid::load(const QList<IngredientRow>& rows) {
    m_rows.load(rows);
    showAllRows();
    // This move does not load the panel, hence the separate call after it.
    setCurrentRow(0);
    loadPanel(0);
}

void IngredientGrid::refillIngredientNames() {
    const QStringList names = Pantry::names(m_mdb);
    // The earlier value is restored rather than false, so a call made while the flag is already
    // set does not end it too soon.
    const bool setting = m_settingPanel;
    m_settingPanel = true; // the text and its id stay as they are
    setSortedItems(CB_Indg, names);
    m_settingPanel = setting;
}

void IngredientGrid::showRow(int row) {
    const IngredientRow& values = m_rows.rowAt(row);
    const QString cells[] = {values.amount, values.meas, values.ingredient, values.pantryId};
    for (int column = 0; column < 4; ++column) {
        QTableWidgetItem* item = SGrid->item(row, column);
        // A cell has no item until one is set, so it is created the first time and reused
        // afterwards.
        if (!item)
            SGrid->setItem(row, column, item = new QTableWidgetItem);
        item->setText(cells[column]);
    }
}

void IngredientGrid::showAllRows() {
    for (int row = 0; row < m_rows.rowCount(); ++row)
        showRow(row);
}

void IngredientGrid::setCurrentRow(int row) {
    // The table reports the new cell from within setCurrentCell, so the flag needs to cover just
    // that call.
    m_movingCursor = true;
    SGrid->setCurrentCell(row, AmountColumn);
    m_movingCursor = false;
}

// Writes a row as a change to the recipe: add, replace, import and scaling all come through here,
// and each call emits edited once.
void IngredientGrid::setRow(int row, const IngredientRow& values) {
    m_rows.replaceRow(row, values);
    showRow(row);
    emit edited();
}

// The id is written after the text, with the lookup switched off, so a row keeps the id it was
// stored with instead of one looked up again from its name.
void IngredientGrid::setIngredientText(const QString& text, const QString& pantryId) {
    m_settingPanel = true;
    CB_Indg->setCurrentText(text);
    m_settingPanel = false;
    Edit_Pantry_ID->setText(pantryId);
}

// m_panelRow is left alone, so emptying the panel does not change the row that Replace writes to.
void IngredientGrid::resetPanel() {
    Edit_Amnt->setText(QStringLiteral("0"));
    CB_Meas->setCurrentText(QString());
    setIngredientText(QString(), QString());
}

void IngredientGrid::loadPanel(int row) {
    // An empty row changes neither the panel nor m_panelRow, so clicking one cannot redirect
    // Replace.
    if (!m_rows.filled(row))
        return;
    m_panelRow = row;
    const IngredientRow& values = m_rows.rowAt(row);
    Edit_Amnt->setText(values.amount);
    CB_Meas->setCurrentText(values.meas);
    setIngredientText(values.ingredient, values.pantryId);
}

IngredientRow IngredientGrid::panelValues() const {
    return {Edit_Amnt->text(), CB_Meas->currentText(), CB_Indg->currentText(),
            Edit_Pantry_ID->text()};
}

void IngredientGrid::focusField(int field) {
    switch (Recipes::Field(field)) {
    case Recipes::Field::Amount:
        Edit_Amnt->setFocus();
        break;
    case Recipes::Field::Measure:
        CB_Meas->setFocus();
        break;
    case Recipes::Field::Ingredient:
        CB_Indg->setFocus();
        break;
    default:
        break;
    }
}

bool IngredientGrid::checkPanel() {
    const SqlFailureWatch watch(m_mdb.ADO_MAIN);
    const Recipes::Problem problem = Recipes::checkEntry(
        m_mdb, Edit_Amnt->text(), CB_Meas->currentText(), CB_Indg->currentText());
    if (problem.message.isEmpty())
        return true;
    // A lookup that failed is no "Invalid ingredient": the user learns why.
    Dialogs::error(window(), watch.failed() ? watch.readFailureText() : problem.message);
    focusField(int(problem.focus));
    return false;
}

void IngredientGrid::add() {
    if (!checkPanel())
        return;
    // A negative row means the grid is full. The panel then keeps what was typed, as it is reset
    // only after the row is stored.
    const int row = m_rows.firstEmptyRow();
    if (row < 0) {
        Dialogs::error(window(),
                       tr("A recipe holds at most %1 ingredients.").arg(Recipes::kGridRows));
        return;
    }
    setRow(row, panelValues());
    resetPanel();
}

void IngredientGrid::replace() {
    if (!checkPanel())
        return;
    // The target is m_panelRow and not the table's cursor; it is set by loadPanel and by clear.
    setRow(m_panelRow, panelValues());
    resetPanel();
}

void IngredientGrid::clearPanel() {
    resetPanel();
}

void IngredientGrid::removeCurrent() {
    const int row = SGrid->currentRow();
    if (m_rows.filledCount() == 0 || !m_rows.filled(row))
        return; // nothing to remove
    if (!Dialogs::confirm(window(),
                          tr("Remove: ") + m_rows.rowAt(row).ingredient + QLatin1Char('?')))
        return;
    m_rows.remove(row);
    showAllRows();
    // If no row has taken the removed one's place, the cursor steps up: removing row 2 of rows 0
    // to 2 puts it on row 1. Row 0 has none above it, so the cursor stays there.
    if (!m_rows.filled(row) && row > 0)
        setCurrentRow(row - 1);
    // The panel may still hold the removed ingredient.
    resetPanel();
    emit edited();
}

// A move swaps two rows and follows the moved one; the panel row stays
// where it was (a move does not reload the panel).
void IngredientGrid::move(bool up) {
    // The helper's result decides the signal, so a move that was not made does not mark the recipe
    // altered.
    if (moveCurrentRow(
            m_rows, SGrid->currentRow(), up, [this](int row) { showRow(row); },
            [this](int row) { setCurrentRow(row); }))
        emit edited();
}

// Tells the pick lists apart by their window's object name, so a pantry entry cannot land in the
// measure box or a measure in the ingredient box. A drag from another application has no source
// object, and the cast then leads to a refusal.
bool IngredientGrid::acceptsDrop(QObject* target, QObject* source) const {
    const auto* list = qobject_cast<const QListWidget*>(source);
    if (!list)
        return false;
    const QString from = list->window()->objectName();
    return (target == CB_Indg && from == QLatin1String("frm_pantry_list")) ||
           (target == CB_Meas && from == QLatin1String("frm_meas_list"));
}

namespace {
// The cast is unchecked, so callers must test the event type first; a ShortcutOverride is a key
// event as well.
bool isEnter(const QEvent* event) {
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

bool IngredientGrid::eventFilter(QObject* watched, QEvent* event) {
    // Enter in a box's open list chooses its entry and closes the list; the
    // box then gets the same key press, which must not also Add. The press
    // follows at once, so the mark lasts only until the event loop turns.
    // (The only lists watched here are the two boxes' own.)
    const auto* list = qobject_cast<const QAbstractItemView*>(watched);
    if (list && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        isEnter(event) && list->isVisible()) {
        m_enterChoseEntry = true;
        QTimer::singleShot(0, this, [this] { m_enterChoseEntry = false; });
        // Passed on, because the list itself still needs the key to choose its entry.
        return false;
    }
    // The boxes hold the focus themselves; their line edits get keys sent to them.
    if (event->type() == QEvent::KeyPress &&
        (watched == Edit_Amnt || watched == CB_Meas || watched == CB_Indg ||
         watched == CB_Meas->lineEdit() || watched == CB_Indg->lineEdit())) {
        if (isEnter(event)) {
            // The first Enter after a choice only uses up the mark; the next one adds the row.
            if (m_enterChoseEntry)
                m_enterChoseEntry = false;
            else
                add();
            return true; // taken here, so the combo box does not pass it on again
        }
    }
    if (watched == CB_Indg || watched == CB_Meas) {
        const QEvent::Type type = event->type();
        if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!acceptsDrop(watched, drop->source())) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            if (type == QEvent::Drop) {
                // acceptsDrop has already established that the source is a list widget.
                const auto* list = static_cast<const QListWidget*>(drop->source());
                const QString text = list->currentItem() ? list->currentItem()->text() : QString();
                if (watched == CB_Indg)
                    dropPantryEntry(text);
                else
                    dropMeasurement(text);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// An entry is read as the name, two separating characters and then the measure: after a name of 5
// characters the measure starts at index 7. A measure already in the box is kept, so the drop only
// fills a blank one.
void IngredientGrid::dropPantryEntry(const QString& entry) {
    const QString name = Pantry_Entry_Name(entry);
    setIngredientText(name, m_mdb.Get_Pantry_ID(name));
    if (CB_Meas->currentText().isEmpty())
        CB_Meas->setCurrentText(entry.mid(name.size() + 2).trimmed());
}

void IngredientGrid::dropMeasurement(const QString& measure) {
    CB_Meas->setCurrentText(measure);
}

bool IngredientGrid::checkImportedRows() {
    // Counting up to filledCount relies on the filled rows standing together from row 0. The check
    // stops at the first row with a problem; the rows before it have their pantry ids by then.
    for (int row = 0; row < m_rows.filledCount(); ++row) {
        // A copy, so the grid's own row is replaced only once it has passed.
        IngredientRow values = m_rows.rowAt(row);
        const Recipes::Problem problem = Recipes::checkImportRow(m_mdb, values);
        if (!problem.message.isEmpty()) {
            Dialogs::error(window(), problem.message);
            setCurrentRow(row); // the panel is not reloaded
            focusField(int(problem.focus));
            return false;
        }
        values.pantryId = m_mdb.Get_Pantry_ID(values.ingredient);
        // Written without setRow, so that no edited signal goes out in the middle of a save.
        m_rows.replaceRow(row, values);
        showRow(row);
    }
    return true;
}
