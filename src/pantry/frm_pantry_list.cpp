/*
 * Shows the pantry as a list whose rows combine an item's name with its measure, and runs new,
 * edit and delete on the selected row. Rows are loaded from the database once and again when
 * followChangesElsewhere calls back; commands started here patch single rows instead of reloading.
 * Editing goes through the shared modal editor screen, which answers the saved name, and the row
 * text is then rebuilt from the database by that name. Changes to the rows are followed by
 * Refresh_Pantry_Status, which also makes an existing recipe editor refill its ingredient names.
 */
#include "pantry/frm_pantry_list.h"

#include "data/tmdb.h"
#include "pantry/frm_pantry_edit.h"
#include "pantry/pantry_entries.h"
#include "pantry/pantry_item.h"
#include "ui/dialogs.h"
#include "ui/entry_launchers.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"
#include "ui/wait_cursor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>

Tfrm_pantry_list::Tfrm_pantry_list(RunContext& context, TMDB& mdb, QWidget* parent)
    : ListWindow(mdb, ScreenName::frm_pantry_list, QStringLiteral("Pantry"), parent),
      m_context(context) {
    resize(300, 420);
    QMenu* item = addMenu(tr("Item"), QStringLiteral("menuItem"));
    addItemCommand(item, QStringLiteral("New"), tr("New"), [this] { Menu_NewClick(); });
    addItemCommand(item, QStringLiteral("Edit"), tr("Edit"), [this] { Menu_EditClick(); });
    addItemCommand(item, QStringLiteral("Delete"), tr("Delete"), [this] { Menu_DeleteClick(); });
    addExportMenu();
    addCloseCommand();

    ListBox->setToolTip(tr("Double click to edit Pantry Item\nRight mouse click for Popup Menu"));
    connect(ListBox, &QListWidget::itemDoubleClicked, this, &Tfrm_pantry_list::Menu_EditClick);

    GroupBox = new QGroupBox(tr(" Find: "), this);
    GroupBox->setObjectName(QStringLiteral("GroupBox"));
    auto* findRow = new QHBoxLayout(GroupBox);
    Edit_Find = new QLineEdit(GroupBox);
    Edit_Find->setObjectName(QStringLiteral("Edit_Find"));
    Edit_Find->setToolTip(
        tr("Enter the first several letters of the Pantry Item.\nDouble click to launch Keyboard"));
    // Every typed letter becomes lower case.
    connect(Edit_Find, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toLower()) {
            const int caret = Edit_Find->cursorPosition();
            Edit_Find->setText(text.toLower());
            Edit_Find->setCursorPosition(caret);
        }
    });
    connect(Edit_Find, &QLineEdit::textChanged, this, &Tfrm_pantry_list::Edit_FindChange);
    installKeyboardLauncher(Edit_Find);
    findRow->addWidget(Edit_Find);
    // Above the status bar, below the list.
    static_cast<QBoxLayout*>(layout())->insertWidget(1, GroupBox);

    loadList();
    Refresh_Pantry_Status();
    // The first load is done before this registration; the callback repeats the same pair, status
    // last because it reads the row count and m_readFailed that loadList sets.
    followChangesElsewhere([this] {
        loadList();
        Refresh_Pantry_Status();
    });
}

// A failed read is remembered in m_readFailed until the next load, so that a later status refresh
// does not replace the error with a count.
void Tfrm_pantry_list::loadList() {
    WaitCursor wait;
    m_readFailed = !fillEntries(m_mdb.ADO_MAIN, [this] { return PantryEntries::all(m_mdb); });
    if (ListBox->count() > 0)
        ListBox->setCurrentRow(0);
}

void Tfrm_pantry_list::showEvent(QShowEvent* event) {
    ListWindow::showEvent(event);
    Edit_Find->setFocus();
}

void Tfrm_pantry_list::Refresh_Pantry_Status() {
    if (!m_readFailed) // the status line keeps saying why the list is empty
        showCountIn(StatusBar, ListBox->count());
    // Runs even after a failed read, since the recipe editor fills its own list.
    refillRecipeEditor(m_context.screens());
}

// The recipe editor, when it exists, offers the pantry's names afresh.
void Tfrm_pantry_list::refillRecipeEditor(const ScreenRegistry& screens) {
    // The slot is called by name, so this file needs no recipe editor header; renaming
    // Refill_Ingredient_List there would still compile but stop the refill at run time.
    if (QWidget* recipes = screens.existing(ScreenName::frm_rcpe_edit))
        QMetaObject::invokeMethod(recipes, "Refill_Ingredient_List");
}

// Moves the selection to the match for the typed text. Clearing the field returns to the first
// row, and a negative result from find leaves the selection where it was.
void Tfrm_pantry_list::Edit_FindChange() {
    const QString text = Edit_Find->text();
    const int found =
        text.isEmpty()
            ? 0
            : PantryEntries::find(
                  ListBox->count(), [this](int i) { return ListBox->item(i)->text(); }, text);
    // The upper bound matters for an empty list: cleared text gives 0, which is no valid row when
    // the count is 0.
    if (found >= 0 && found < ListBox->count())
        ListBox->setCurrentRow(found);
}

// Expects the list without any older row for the same item, because the position is worked out
// from the entries present now.
void Tfrm_pantry_list::insertEntry(const QString& entry) {
    const int at = PantryEntries::insertPosition(entries(), entry);
    ListBox->insertItem(at, entry);
    ListBox->setCurrentRow(at);
}

// An editor that can't be obtained gives the same empty answer as one closed without saving, so
// callers handle both alike.
QString Tfrm_pantry_list::editItem(PantryEditMode mode, const QString& name) {
    auto* editor = m_context.screens().screen<Tfrm_pantry_edit>(ScreenName::frm_pantry_edit);
    return editor ? editor->Edit_Pantry_Item(mode, name) : QString();
}

// Takes the item's name, not its row text; the row is built from the stored item, and an empty
// result adds no row.
void Tfrm_pantry_list::addEntry(const QString& name) {
    const QString entry = Pantry_List_Entry(m_mdb, name);
    if (!entry.isEmpty())
        insertEntry(entry);
    Refresh_Pantry_Status();
}

void Tfrm_pantry_list::Menu_NewClick() {
    const QString name = editItem(PantryEditMode::New, QString());
    if (!name.isEmpty())
        addEntry(name);
    else
        Refresh_Pantry_Status();
}

// The entry is rebuilt whenever the item was saved, so a changed measure
// shows too; a new name moves it to its place, scrolled to the top.
void Tfrm_pantry_list::Menu_EditClick() {
    const QString entry = selected();
    if (entry.isEmpty())
        return;
    // The row text also carries the measure, so the bare name has to be taken out before the
    // editor can look the item up.
    const QString name = Pantry_Entry_Name(entry);
    const QString saved = editItem(PantryEditMode::Edit, name);
    if (saved.isEmpty())
        return;
    const QString rebuilt = Pantry_List_Entry(m_mdb, saved);
    if (rebuilt == entry)
        return;
    // takeItem hands ownership to the caller, so the row must be deleted here. It goes before
    // insertEntry so that the old text plays no part in finding the new position.
    delete ListBox->takeItem(ListBox->currentRow());
    insertEntry(rebuilt);
    ListBox->scrollToItem(ListBox->currentItem(), QAbstractItemView::PositionAtTop);
    Refresh_Pantry_Status();
}

void Tfrm_pantry_list::Menu_DeleteClick() {
    const QString entry = selected();
    if (entry.isEmpty())
        return;
    const QString name = Pantry_Entry_Name(entry);
    if (ListBox->count() == 1) {
        Dialogs::error(this, tr("Can not delete last item"));
        return;
    }
    QString recipe;
    // The lookup also fills in the recipe name shown in the refusal. This check comes before the
    // confirmation, so the user is never asked about an item that can't go.
    if (m_mdb.Pantry_In_Recipe(m_mdb.Get_Pantry_ID(name), recipe)) {
        Dialogs::error(this, tr("Can not delete: ") + name + tr("\n\nUsed in recipe: ") + recipe);
        return;
    }
    if (!Dialogs::confirm(this, tr("Delete: ") + name))
        return;
    const int position = ListBox->currentRow();
    // The database comes first: when the removal fails, the row stays in the list.
    if (!Pantry::remove(m_mdb, name)) {
        Dialogs::error(this,
                       tr("The pantry item could not be deleted.\n") + m_mdb.ADO_MAIN.lastError());
        return;
    }
    delete ListBox->takeItem(position);
    Refresh_Pantry_Status();
    // Selects the row that moved up into the gap, or the new last row: deleting row 4 of 5 leaves
    // 4 rows, and min(4, 3) selects row 3.
    ListBox->setCurrentRow(qMin(position, ListBox->count() - 1));
}
