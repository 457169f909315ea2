#include "recipes/frm_rcpe_edit.h"

#include "data/folded_keys.h"
#include "data/tmdb.h"
#include "pantry/pantry_entries.h"
#include "pantry/pantry_item.h"
#include "recipes/frm_rcpe_list.h"
#include "ui/dialogs.h"
#include "ui/entry_launchers.h"
#include "ui/filled_row_grid.h"
#include "ui/grid_setup.h"
#include "ui/key_filter.h"
#include "ui/list_window.h"
#include "ui/menu_actions.h"
#include "ui/row_moves.h"
#include "ui/screen_names.h"
#include "ui/screen_registry.h"
#include "ui/wait_cursor.h"

#include <QComboBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kMinimumWidth = 440;
enum Column { Amount_Column, Measure_Column, Ingredient_Column, Pantry_Id_Column };

QComboBox* makeCombo(QWidget* parent, const QString& name, const QString& hint) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setToolTip(hint);
    box->setAcceptDrops(true);
    return box;
}

void setSortedItems(QComboBox* box, QStringList items) {
    const QString text = box->currentText();
    std::sort(items.begin(), items.end(), Less_Ignoring_Case); // the pantry list's order
    box->clear();
    box->addItems(items);
    box->setCurrentText(text);
}
} // namespace

Tfrm_rcpe_edit::Tfrm_rcpe_edit(TMDB& mdb, QWidget* parent)
    : Editor_Window(ScreenName::frm_rcpe_edit, QStringLiteral("recipe"), parent), m_mdb(mdb) {
    setWindowTitle(QStringLiteral("New Recipe"));
    setMinimumWidth(kMinimumWidth);
    resize(kMinimumWidth, 446);

    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* recipe = addNamedMenu(menuBar, QStringLiteral("Menu_Recipe"), QStringLiteral("Recipe"));
    addMenuAction(recipe, QStringLiteral("Menu_Recipe_Save"), QStringLiteral("Save"), this,
                  &Tfrm_rcpe_edit::Menu_Recipe_SaveClick);
    addMenuAction(recipe, QStringLiteral("Menu_Recipe_New"), QStringLiteral("New"), this,
                  &Tfrm_rcpe_edit::Menu_Recipe_NewClick);
    QMenu* ingredient =
        addNamedMenu(menuBar, QStringLiteral("Menu_Ingredient"), QStringLiteral("Ingredient"));
    Popup_Menu = new QMenu(this);
    Popup_Menu->setObjectName(QStringLiteral("Popup_Menu"));
    addMenuAction(ingredient, QStringLiteral("Menu_Ingredient_Remove"), QStringLiteral("Remove"),
                  this, &Tfrm_rcpe_edit::Menu_Ingredient_RemoveClick);
    addMenuAction(Popup_Menu, QStringLiteral("Popup_Delete"), QStringLiteral("Delete"), this,
                  &Tfrm_rcpe_edit::Menu_Ingredient_RemoveClick);
    for (QMenu* menu : {ingredient, Popup_Menu}) {
        const QString prefix =
            menu == Popup_Menu ? QStringLiteral("Popup_") : QStringLiteral("Menu_Ingredient_");
        menu->addSeparator();
        addMenuAction(menu, prefix + QStringLiteral("MoveUp"), QStringLiteral("Move Up"), this,
                      &Tfrm_rcpe_edit::Menu_Ingredient_MoveUpClick);
        addMenuAction(menu, prefix + QStringLiteral("MoveDown"), QStringLiteral("Move Down"), this,
                      &Tfrm_rcpe_edit::Menu_Ingredient_MoveDownClick);
    }
    QMenu* pickList =
        addNamedMenu(menuBar, QStringLiteral("Menu_PickList"), QStringLiteral("PickList"));
    auto showPickList = [](const QString& name) {
        if (QWidget* list = Screens().screen(name)) {
            list->show();
            list->raise();
        }
    };
    addMenuAction(pickList, QStringLiteral("Menu_PickList_Pantry"), QStringLiteral("Pantry"), this,
                  [showPickList] { showPickList(ScreenName::frm_pantry_list); });
    addMenuAction(pickList, QStringLiteral("Menu_PickList_Meas"), QStringLiteral("Measurement"),
                  this, [showPickList] { showPickList(ScreenName::frm_meas_list); });
    addMenuAction(menuBar, QStringLiteral("Menu_Close"), QStringLiteral("Close"), this,
                  &QWidget::close);

    auto* header = new QGridLayout;
    Edit_Name = new QLineEdit(this);
    Edit_Name->setObjectName(QStringLiteral("Edit_Name"));
    Edit_Name->setMaxLength(Recipes::Name_Length);
    Install_Keyboard_Launcher(Edit_Name);
    Edit_Serv = new QLineEdit(this);
    Edit_Serv->setObjectName(QStringLiteral("Edit_Serv"));
    Edit_Serv->setToolTip(QStringLiteral("Enter number of servings"));
    Install_Key_Filter(Edit_Serv, Key_Rule::Servings);
    Install_Keypad_Launcher(Edit_Serv, {false, false, false});
    header->addWidget(new QLabel(QStringLiteral("Recipe Name"), this), 0, 0);
    header->addWidget(Edit_Name, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Servings"), this), 1, 0);
    header->addWidget(Edit_Serv, 1, 1);
    layout->addLayout(header);
    layout->addWidget(new QLabel(QStringLiteral("Recipe Ingredient List"), this));

    SGrid = new FilledRowGrid(
        Recipes::Grid_Rows, 4, [this](int row) { return m_rows.Filled(row); }, this);
    SGrid->setObjectName(QStringLiteral("SGrid"));
    SGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Amount"), QStringLiteral("Measure"), QStringLiteral("Ingredient"), {}});
    SGrid->verticalHeader()->hide();
    // Compact rows, as the window's specified size assumes.
    SGrid->verticalHeader()->setDefaultSectionSize(SGrid->fontMetrics().height() + 4);
    SGrid->setColumnWidth(Amount_Column, 64);
    SGrid->setColumnWidth(Measure_Column, 64);
    SGrid->setColumnWidth(Ingredient_Column, 333);
    SGrid->setColumnHidden(Pantry_Id_Column, true);
    SGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    SGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SGrid->setToolTip(QStringLiteral("Right mouse click for Popup Menu"));
    SGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Popup_Menu->popup(SGrid->viewport()->mapToGlobal(at)); });
    connect(SGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (m_movingCursor)
            return;
        if (!m_rows.Filled(row)) {
            // An empty row cannot be selected: the cursor stays.
            setCurrentRow(m_rows.Filled(previous) ? previous : 0);
            return;
        }
        Load_Panel(row);
    });
    // A click loads the panel even on the current row: after a move the
    // panel row and the highlighted row differ until the user clicks again.
    connect(SGrid, &QTableWidget::cellClicked, this, [this](int row) { Load_Panel(row); });
    layout->addWidget(SGrid, 1);

    GroupBox_Panel = new QGroupBox(QStringLiteral(" Add/Replace "), this);
    GroupBox_Panel->setObjectName(QStringLiteral("GroupBox_Panel"));
    auto* panel = new QGridLayout(GroupBox_Panel);
    Edit_Amnt = new QLineEdit(GroupBox_Panel);
    Edit_Amnt->setObjectName(QStringLiteral("Edit_Amnt"));
    Edit_Amnt->setToolTip(
        QStringLiteral("Enter the amount for measurement\r\nDouble click to launch keypad"));
    Install_Key_Filter(Edit_Amnt, Key_Rule::Ingredient_Amount);
    Install_Keypad_Launcher(Edit_Amnt, {false, true, true});
    CB_Meas = makeCombo(GroupBox_Panel, QStringLiteral("CB_Meas"),
                        QStringLiteral("Select from drop-down list or drag & drop from "
                                       "Measurement PickList"));
    CB_Indg = makeCombo(GroupBox_Panel, QStringLiteral("CB_Indg"),
                        QStringLiteral("Select from drop-down list or drag & drop from Pantry "
                                       "PickList"));
    for (QComboBox* box : {CB_Meas, CB_Indg})
        box->installEventFilter(this);
    connect(CB_Indg, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!m_settingPanel)
            Edit_Pantry_ID->setText(m_mdb.Get_Pantry_ID(text));
    });
    Edit_Pantry_ID = new QLineEdit(GroupBox_Panel);
    Edit_Pantry_ID->setObjectName(QStringLiteral("Edit_Pantry_ID"));
    Edit_Pantry_ID->hide();
    auto button = [this](const QString& name, const QString& text, const QString& hint,
                         void (Tfrm_rcpe_edit::*handler)()) {
        auto* pushButton = new QPushButton(text, GroupBox_Panel);
        pushButton->setObjectName(name);
        pushButton->setToolTip(hint);
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, handler);
        return pushButton;
    };
    btn_Add = button(QStringLiteral("btn_Add"), QStringLiteral("Add"),
                     QStringLiteral("Click to add new ingredient to the list"),
                     &Tfrm_rcpe_edit::btn_AddClick);
    btn_Replace = button(QStringLiteral("btn_Replace"), QStringLiteral("Replace"),
                         QStringLiteral("Click to replace the contents of the highlighted "
                                        "ingredient "),
                         &Tfrm_rcpe_edit::btn_ReplaceClick);
    btn_Clear = button(QStringLiteral("btn_Clear"), QStringLiteral("Clear"),
                       QStringLiteral("Click to clear the contents of this panel "),
                       &Tfrm_rcpe_edit::btn_ClearClick);
    // Enter in any field of the panel does what Add does (see eventFilter).
    for (QLineEdit* field : {Edit_Amnt, CB_Meas->lineEdit(), CB_Indg->lineEdit()})
        field->installEventFilter(this);
    panel->addWidget(Edit_Amnt, 0, 0);
    panel->addWidget(CB_Meas, 0, 1);
    panel->addWidget(CB_Indg, 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_Add);
    buttons->addWidget(btn_Replace);
    buttons->addWidget(btn_Clear);
    panel->addLayout(buttons, 1, 0, 1, 3);
    panel->setColumnStretch(2, 1);
    layout->addWidget(GroupBox_Panel);

    Memo = addNotesBox(this, layout, QStringLiteral("Add comments for this Recipe"));

    for (QWidget* field : {static_cast<QWidget*>(Edit_Name), static_cast<QWidget*>(Edit_Serv),
                           static_cast<QWidget*>(Memo)})
        Watch_For_Changes(field);
    clearEditor();
}

bool Tfrm_rcpe_edit::Open_Recipe_Editor(Recipe_Editor_Mode mode, const QString& name) {
    if (!Confirm_Open_Another())
        return false;
    std::optional<Recipe_Record> recipe;
    if (mode == Recipe_Editor_Mode::Edit || mode == Recipe_Editor_Mode::Clone) {
        QString readError;
        {
            WaitCursor wait;
            recipe = Recipes::Load(m_mdb, name, &readError);
        }
        if (!recipe) {
            // Nothing opens from a failed read, so nothing partial can be saved.
            Dialogs::error(this, readError.isEmpty()
                                     ? QStringLiteral("This recipe no longer exists.")
                                     : readError);
            return false;
        }
    }
    clearEditor();
    Refill_Ingredient_List();
    m_new = mode != Recipe_Editor_Mode::Edit;
    m_import = mode == Recipe_Editor_Mode::Import;
    if (recipe)
        loadRecipe(*recipe);
    switch (mode) {
    case Recipe_Editor_Mode::New:
        setWindowTitle(QStringLiteral("New Recipe"));
        break;
    case Recipe_Editor_Mode::Edit:
        setWindowTitle(QStringLiteral("Recipe"));
        break;
    case Recipe_Editor_Mode::Clone:
        // The new name marks the clone altered, so closing it unsaved asks.
        Edit_Name->setText(Edit_Name->text() + QStringLiteral(" (Clone)"));
        setWindowTitle(QStringLiteral("Clone Recipe"));
        break;
    case Recipe_Editor_Mode::Import:
        setWindowTitle(QStringLiteral("Import Recipe"));
        break;
    }
    m_nameAtOpening = Edit_Name->text().trimmed();
    SGrid->scrollToTop();
    show();
    raise();
    activateWindow();
    Edit_Name->setFocus();
    return true;
}

bool Tfrm_rcpe_edit::importRecipe(const QString& name, const QString& servings,
                                  const QList<Ingredient_Row>& rows) {
    if (!Open_Recipe_Editor(Recipe_Editor_Mode::Import))
        return false;
    // Typed in as the user would: the imported recipe is altered until saved.
    Edit_Name->setText(name);
    Edit_Serv->setText(servings);
    for (int row = 0; row < rows.size() && row < Recipes::Grid_Rows; ++row)
        Set_Row(row, rows[row]);
    Load_Panel(0);
    return true;
}

void Tfrm_rcpe_edit::showEvent(QShowEvent* event) {
    Editor_Window::showEvent(event);
    Edit_Name->setFocus();
}

void Tfrm_rcpe_edit::clearEditor() {
    Quiet quiet(*this);
    Edit_Name->clear();
    Edit_Serv->setText(QStringLiteral("0"));
    resetPanel();
    Memo->clear();
    const auto* measurements =
        qobject_cast<const List_Window*>(Screens().existing(ScreenName::frm_meas_list));
    setSortedItems(CB_Meas, measurements ? measurements->Entries() : m_mdb.Query_Meas_Names(false));
    m_rows.Clear();
    showAllRows();
    m_panelRow = 0;
    setCurrentRow(0);
    Set_Altered(false);
}

void Tfrm_rcpe_edit::loadRecipe(const Recipe_Record& recipe) {
    Quiet quiet(*this);
    m_recipeId = recipe.id;
    Edit_Name->setText(recipe.name);
    Edit_Serv->setText(recipe.servings);
    Memo->setPlainText(recipe.memo);
    m_rows.Load(recipe.rows);
    showAllRows();
    setCurrentRow(0);
    Load_Panel(0);
    Set_Altered(false);
}

void Tfrm_rcpe_edit::Refill_Ingredient_List() {
    const QStringList names = Pantry::Names(m_mdb);
    const bool setting = m_settingPanel;
    m_settingPanel = true; // the text and its id stay as they are
    setSortedItems(CB_Indg, names);
    m_settingPanel = setting;
}

void Tfrm_rcpe_edit::showRow(int row) {
    const Ingredient_Row& values = m_rows.At(row);
    const QString cells[] = {values.amount, values.meas, values.ingredient, values.pantryId};
    for (int column = 0; column < 4; ++column) {
        QTableWidgetItem* item = SGrid->item(row, column);
        if (!item)
            SGrid->setItem(row, column, item = new QTableWidgetItem);
        item->setText(cells[column]);
    }
}

void Tfrm_rcpe_edit::showAllRows() {
    for (int row = 0; row < m_rows.Size(); ++row)
        showRow(row);
}

void Tfrm_rcpe_edit::setCurrentRow(int row) {
    m_movingCursor = true;
    SGrid->setCurrentCell(row, Amount_Column);
    m_movingCursor = false;
}

void Tfrm_rcpe_edit::Set_Row(int row, const Ingredient_Row& values) {
    m_rows.Set(row, values);
    showRow(row);
    Set_Altered();
}

void Tfrm_rcpe_edit::setIngredientText(const QString& text, const QString& pantryId) {
    m_settingPanel = true;
    CB_Indg->setCurrentText(text);
    m_settingPanel = false;
    Edit_Pantry_ID->setText(pantryId);
}

void Tfrm_rcpe_edit::resetPanel() {
    Edit_Amnt->setText(QStringLiteral("0"));
    CB_Meas->setCurrentText(QString());
    setIngredientText(QString(), QString());
}

void Tfrm_rcpe_edit::Load_Panel(int row) {
    if (!m_rows.Filled(row))
        return;
    m_panelRow = row;
    const Ingredient_Row& values = m_rows.At(row);
    Edit_Amnt->setText(values.amount);
    CB_Meas->setCurrentText(values.meas);
    setIngredientText(values.ingredient, values.pantryId);
}

Ingredient_Row Tfrm_rcpe_edit::panelValues() const {
    return {Edit_Amnt->text(), CB_Meas->currentText(), CB_Indg->currentText(),
            Edit_Pantry_ID->text()};
}

void Tfrm_rcpe_edit::focusField(int field) {
    switch (Recipes::Field(field)) {
    case Recipes::Field::Name:
        Edit_Name->setFocus();
        break;
    case Recipes::Field::Servings:
        Edit_Serv->setFocus();
        break;
    case Recipes::Field::Amount:
        Edit_Amnt->setFocus();
        break;
    case Recipes::Field::Measure:
        CB_Meas->setFocus();
        break;
    case Recipes::Field::Ingredient:
        CB_Indg->setFocus();
        break;
    case Recipes::Field::None:
        break;
    }
}

bool Tfrm_rcpe_edit::checkPanel() {
    const SqlFailureWatch watch(m_mdb.ADO_MAIN);
    const Recipes::Problem problem = Recipes::Check_Entry(
        m_mdb, Edit_Amnt->text(), CB_Meas->currentText(), CB_Indg->currentText());
    if (problem.message.isEmpty())
        return true;
    // A lookup that failed is no "Invalid ingredient": the user learns why.
    Dialogs::error(this, watch.failed() ? watch.readFailureText() : problem.message);
    focusField(int(problem.focus));
    return false;
}

void Tfrm_rcpe_edit::btn_AddClick() {
    if (!checkPanel())
        return;
    const int row = m_rows.First_Empty();
    if (row < 0) {
        Dialogs::error(
            this, QStringLiteral("A recipe holds at most %1 ingredients.").arg(Recipes::Grid_Rows));
        return;
    }
    Set_Row(row, panelValues());
    resetPanel();
}

void Tfrm_rcpe_edit::btn_ReplaceClick() {
    if (!checkPanel())
        return;
    Set_Row(m_panelRow, panelValues());
    resetPanel();
}

void Tfrm_rcpe_edit::btn_ClearClick() {
    resetPanel();
}

void Tfrm_rcpe_edit::Menu_Ingredient_RemoveClick() {
    const int row = SGrid->currentRow();
    if (m_rows.Filled_Count() == 0 || !m_rows.Filled(row))
        return; // nothing to remove
    if (!Dialogs::confirm(this, QStringLiteral("Remove: ") + m_rows.At(row).ingredient +
                                    QLatin1Char('?')))
        return;
    m_rows.Remove(row);
    showAllRows();
    if (!m_rows.Filled(row) && row > 0)
        setCurrentRow(row - 1);
    resetPanel();
    Set_Altered();
}

// A move swaps two rows and follows the moved one; the panel row stays
// where it was (a move does not reload the panel).
void Tfrm_rcpe_edit::moveRow(bool up) {
    if (moveCurrentRow(
            m_rows, SGrid->currentRow(), up, [this](int row) { showRow(row); },
            [this](int row) { setCurrentRow(row); }))
        Set_Altered();
}

void Tfrm_rcpe_edit::Menu_Ingredient_MoveUpClick() {
    moveRow(true);
}

void Tfrm_rcpe_edit::Menu_Ingredient_MoveDownClick() {
    moveRow(false);
}

bool Tfrm_rcpe_edit::acceptsDrop(QObject* target, QObject* source) const {
    const auto* list = qobject_cast<const QListWidget*>(source);
    if (!list)
        return false;
    const QString from = list->window()->objectName();
    return (target == CB_Indg && from == QLatin1String("frm_pantry_list")) ||
           (target == CB_Meas && from == QLatin1String("frm_meas_list"));
}

bool Tfrm_rcpe_edit::eventFilter(QObject* watched, QEvent* event) {
    // The boxes hold the focus themselves; their line edits get keys sent to them.
    if (event->type() == QEvent::KeyPress &&
        (watched == Edit_Amnt || watched == CB_Meas || watched == CB_Indg ||
         watched == CB_Meas->lineEdit() || watched == CB_Indg->lineEdit())) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btn_AddClick();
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
                const auto* list = static_cast<const QListWidget*>(drop->source());
                const QString text = list->currentItem() ? list->currentItem()->text() : QString();
                if (watched == CB_Indg)
                    CB_IndgDragDrop(text);
                else
                    CB_MeasDragDrop(text);
            }
            return true;
        }
    }
    return Editor_Window::eventFilter(watched, event);
}

void Tfrm_rcpe_edit::CB_IndgDragDrop(const QString& entry) {
    const QString name = Pantry_Entry_Name(entry);
    setIngredientText(name, m_mdb.Get_Pantry_ID(name));
    if (CB_Meas->currentText().isEmpty())
        CB_Meas->setCurrentText(entry.mid(name.size() + 2).trimmed());
}

void Tfrm_rcpe_edit::CB_MeasDragDrop(const QString& measure) {
    CB_Meas->setCurrentText(measure);
}

bool Tfrm_rcpe_edit::checkImportRows() {
    for (int row = 0; row < m_rows.Filled_Count(); ++row) {
        Ingredient_Row values = m_rows.At(row);
        const Recipes::Problem problem = Recipes::Check_Import_Row(m_mdb, values);
        if (!problem.message.isEmpty()) {
            Dialogs::error(this, problem.message);
            setCurrentRow(row); // the panel is not reloaded
            focusField(int(problem.focus));
            return false;
        }
        values.pantryId = m_mdb.Get_Pantry_ID(values.ingredient);
        m_rows.Set(row, values);
        showRow(row);
    }
    return true;
}

void Tfrm_rcpe_edit::Menu_Recipe_SaveClick() {
    const QString servings = Edit_Serv->text().trimmed();
    const SqlFailureWatch watch(m_mdb.ADO_MAIN);
    const Recipes::Problem problem =
        Recipes::Check_Recipe(m_mdb, m_new, m_nameAtOpening, Edit_Name->text(), servings);
    // The servings are trimmed even when an earlier check failed.
    if (Edit_Serv->text() != servings)
        Edit_Serv->setText(servings);
    if (!problem.message.isEmpty()) {
        Dialogs::error(this, watch.failed() ? watch.readFailureText() : problem.message);
        focusField(int(problem.focus));
        return;
    }
    if (m_import && !checkImportRows())
        return;
    WaitCursor wait;
    Recipe_Record recipe;
    recipe.name = Edit_Name->text();
    recipe.servings = servings;
    recipe.memo = Memo->toPlainText();
    recipe.rows = m_rows.Saved_Rows();
    QString why;
    const qint64 id = Recipes::Save(m_mdb, m_new, m_recipeId, recipe, &why, m_nameAtOpening);
    if (id == 0) {
        Dialogs::error(this, QStringLiteral("The recipe could not be saved.\n") + why);
        return;
    }
    if (auto* list = Screens().existing<Tfrm_rcpe_list>(ScreenName::frm_rcpe_list))
        list->Recipe_Saved(m_new ? QString() : m_nameAtOpening, m_mdb.Get_Rcpe_Name(id));
    const bool imported = m_import;
    m_recipeId = id;
    m_new = false;
    m_import = false;
    setWindowTitle(QStringLiteral("Recipe"));
    m_nameAtOpening = Edit_Name->text().trimmed();
    Set_Altered(false);
    if (imported) {
        clearEditor();
        hide();
    }
}

void Tfrm_rcpe_edit::Menu_Recipe_NewClick() {
    Open_Recipe_Editor(Recipe_Editor_Mode::New);
}
