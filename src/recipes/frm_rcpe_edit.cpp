/*
 * Edits one recipe at a time: opening reads a record into the fields and the ingredient grid, and
 * saving gathers them into a record again. Open_Recipe_Editor sets m_new and m_import, which later
 * decide how a save is checked and stored, while m_recipeId and m_version identify the stored row
 * the contents came from. A save that meets a conflicting change goes to resolveConflict, which
 * can reload the recipe or store it as a new one. The rows themselves belong to the grid widget,
 * and the row commands are passed on to it.
 */
#include "recipes/frm_rcpe_edit.h"

#include "data/row_versions.h"
#include "data/db_names.h"
#include "data/tmdb.h"
#include "recipes/frm_rcpe_list.h"
#include "ui/dialogs.h"
#include "ui/elsewhere_notice.h"
#include "ui/entry_launchers.h"
#include "ui/grid_setup.h"
#include "ui/key_filter.h"
#include "ui/list_window.h"
#include "ui/menu_actions.h"
#include "ui/placement.h"
#include "ui/run_context.h"
#include "ui/save_conflict.h"
#include "ui/screen_names.h"
#include "ui/wait_cursor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kMinimumWidth = 440;
} // namespace

Tfrm_rcpe_edit::Tfrm_rcpe_edit(RunContext& context, TMDB& mdb, QWidget* parent)
    : EditorWindow(ScreenName::frm_rcpe_edit, QStringLiteral("recipe"), parent), m_context(context),
      m_mdb(mdb) {
    setWindowTitle(tr("New Recipe"));
    setMinimumWidth(kMinimumWidth);
    resize(kMinimumWidth, 446);

    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* recipe = addNamedMenu(menuBar, QStringLiteral("menuRecipe"), tr("Recipe"));
    addMenuAction(recipe, QStringLiteral("Menu_Recipe_Save"), tr("Save"), this,
                  &Tfrm_rcpe_edit::Menu_Recipe_SaveClick);
    addMenuAction(recipe, QStringLiteral("menuRecipeNew"), tr("New"), this,
                  &Tfrm_rcpe_edit::menuRecipeNewClick);
    recipe->addSeparator();
    addMenuAction(recipe, QStringLiteral("menuRecipeScale"), tr("Scale..."), this,
                  &Tfrm_rcpe_edit::scaleRecipe);
    QMenu* ingredient = addNamedMenu(menuBar, QStringLiteral("menuIngredient"), tr("Ingredient"));
    m_grid = new IngredientGrid(m_mdb, this);
    addMenuAction(ingredient, QStringLiteral("menuIngredientRemove"), tr("Remove"), this,
                  &Tfrm_rcpe_edit::menuIngredientRemoveClick);
    ingredient->addSeparator();
    addMenuAction(ingredient, QStringLiteral("menuIngredientMoveUp"), tr("Move Up"), this,
                  &Tfrm_rcpe_edit::menuIngredientMoveUpClick);
    addMenuAction(ingredient, QStringLiteral("menuIngredientMoveDown"), tr("Move Down"), this,
                  &Tfrm_rcpe_edit::menuIngredientMoveDownClick);
    QMenu* pickList = addNamedMenu(menuBar, QStringLiteral("menuPickList"), tr("PickList"));
    auto showPickList = [this](const QString& name) {
        if (QWidget* list = m_context.screens().screen(name)) {
            list->show();
            list->raise();
        }
    };
    addMenuAction(pickList, QStringLiteral("Menu_PickList_Pantry"), tr("Pantry"), this,
                  [showPickList] { showPickList(ScreenName::frm_pantry_list); });
    addMenuAction(pickList, QStringLiteral("Menu_PickList_Meas"), tr("Measurement"), this,
                  [showPickList] { showPickList(ScreenName::frm_meas_list); });
    addMenuAction(menuBar, QStringLiteral("Menu_Close"), tr("Close"), this, &QWidget::close);

    auto* header = new QGridLayout;
    Edit_Name = new QLineEdit(this);
    Edit_Name->setObjectName(QStringLiteral("Edit_Name"));
    Edit_Name->setMaxLength(Recipes::kNameLength);
    installKeyboardLauncher(Edit_Name);
    Edit_Serv = new QLineEdit(this);
    Edit_Serv->setObjectName(QStringLiteral("Edit_Serv"));
    Edit_Serv->setToolTip(tr("Enter number of servings"));
    installKeyFilter(Edit_Serv, KeyRule::Servings);
    installKeypadLauncher(Edit_Serv, {false, false, false});
    header->addWidget(new QLabel(tr("Recipe Name"), this), 0, 0);
    header->addWidget(Edit_Name, 0, 1);
    header->addWidget(new QLabel(tr("Servings"), this), 1, 0);
    header->addWidget(Edit_Serv, 1, 1);
    layout->addLayout(header);
    layout->addWidget(new QLabel(tr("Recipe Ingredient List"), this));

    layout->addWidget(m_grid, 1);
    // The grid emits edited for changed rows, but not when it is loaded or cleared, so opening a
    // recipe does not mark it altered. In import mode the status bar is rebuilt at each change,
    // and a row drops out of it once it has a measure.
    connect(m_grid, &IngredientGrid::edited, this, [this] {
        setAltered();
        if (m_import)
            showRowsWithoutMeasure();
    });
    SGrid = m_grid->SGrid;
    groupBoxPanel = m_grid->groupBoxPanel;
    Edit_Amnt = m_grid->Edit_Amnt;
    CB_Meas = m_grid->CB_Meas;
    CB_Indg = m_grid->CB_Indg;
    Edit_Pantry_ID = m_grid->Edit_Pantry_ID;
    btnAdd = m_grid->btnAdd;
    btnReplace = m_grid->btnReplace;
    btnClear = m_grid->btnClear;
    Popup_Menu = m_grid->Popup_Menu;

    Memo = addNotesBox(this, layout, tr("Add comments for this Recipe"));
    StatusBar = addStatusBar(this, layout);
    // Both callbacks read the members when they are called, so one notice serves whichever recipe
    // is open. A new recipe has no stored row, so no version is looked up for it. Reloading from
    // the notice asks first, since there may be unsaved edits.
    m_notice = new ElsewhereNotice(
        m_mdb, StatusBar,
        [this] {
            const bool open = !m_new && m_recipeId > 0;
            return ElsewhereNotice::Versions{
                open ? RowVersions::versionOf(m_mdb.ADO_MAIN, DbNames::kRecipe, DbNames::kRcpeId,
                                              m_recipeId)
                     : std::nullopt,
                m_version, open};
        },
        [this] { reloadStored(true); });

    for (QWidget* field : {static_cast<QWidget*>(Edit_Name), static_cast<QWidget*>(Edit_Serv),
                           static_cast<QWidget*>(Memo)})
        watchForChanges(field);
    // Comes last because it writes to the fields, the status bar, the grid and the notice, which
    // must all exist by then.
    clearEditor();
}

bool Tfrm_rcpe_edit::Open_Recipe_Editor(RecipeEditorMode mode, const QString& name) {
    if (!confirmOpenAnother())
        return false;
    std::optional<RecipeRecord> recipe;
    // The record is read before clearEditor runs, so after a failed read the editor still shows
    // what it had.
    if (mode == RecipeEditorMode::Edit || mode == RecipeEditorMode::Clone) {
        QString readError;
        {
            WaitCursor wait;
            recipe = Recipes::load(m_mdb, name, &readError);
        }
        if (!recipe) {
            // Nothing opens from a failed read, so nothing partial can be saved.
            Dialogs::error(this,
                           readError.isEmpty() ? tr("This recipe no longer exists.") : readError);
            return false;
        }
    }
    clearEditor();
    // clearEditor refills the measures but not the ingredient names, so these are fetched at each
    // opening.
    Refill_Ingredient_List();
    // A clone counts as new although loadRecipe gives it the original's id; this flag is what
    // makes the save store a separate recipe.
    m_new = mode != RecipeEditorMode::Edit;
    m_import = mode == RecipeEditorMode::Import;
    if (recipe)
        loadRecipe(*recipe);
    switch (mode) {
    case RecipeEditorMode::New:
        setWindowTitle(tr("New Recipe"));
        break;
    case RecipeEditorMode::Edit:
        setWindowTitle(tr("Recipe"));
        break;
    case RecipeEditorMode::Clone:
        // The new name marks the clone altered, so closing it unsaved asks.
        Edit_Name->setText(Edit_Name->text() + tr(" (Clone)"));
        setWindowTitle(tr("Clone Recipe"));
        break;
    case RecipeEditorMode::Import:
        setWindowTitle(tr("Import Recipe"));
        break;
    }
    // Taken after the switch, so a clone of "Soup" has "Soup (Clone)" as its name at opening. For
    // an import it is still blank here, because importRecipe fills in the name afterwards.
    m_nameAtOpening = Edit_Name->text().trimmed();
    SGrid->scrollToTop();
    bringToFront(this);
    Edit_Name->setFocus();
    return true;
}

bool Tfrm_rcpe_edit::importRecipe(const QString& name, const QString& servings,
                                  const QList<IngredientRow>& rows, const QString& notes) {
    if (!Open_Recipe_Editor(RecipeEditorMode::Import))
        return false;
    // Typed in as the user would: the imported recipe is altered until saved.
    Edit_Name->setText(name);
    Edit_Serv->setText(servings);
    Memo->setPlainText(notes);
    // Rows beyond the grid's fixed size are left out. Each setRow emits edited, which also marks
    // the recipe altered.
    for (int row = 0; row < rows.size() && row < Recipes::kGridRows; ++row)
        setRow(row, rows[row]);
    loadPanel(0);
    showRowsWithoutMeasure();
    return true;
}

// Lists the filled rows without a measure, numbered from 1 as the user counts them: grid row 0
// with amount 2 and ingredient Flour gives "row 1 (2 Flour)". The trim removes the leading blank
// when the amount is missing.
void Tfrm_rcpe_edit::showRowsWithoutMeasure() {
    QStringList rows;
    for (int row = 0; row < Recipes::kGridRows; ++row) {
        const IngredientRow values = m_grid->row(row);
        if (values.filled() && values.meas.trimmed().isEmpty())
            rows << tr("row %1 (%2)")
                        .arg(row + 1)
                        .arg(QStringList{values.amount, values.ingredient}.join(u' ').trimmed());
    }
    if (rows.isEmpty())
        StatusBar->clearMessage();
    else
        StatusBar->showMessage(tr("Needs a measure before Save: ") +
                               rows.join(QStringLiteral(", ")));
}

void Tfrm_rcpe_edit::showEvent(QShowEvent* event) {
    EditorWindow::showEvent(event);
    Edit_Name->setFocus();
}

void Tfrm_rcpe_edit::clearEditor() {
    Quiet quiet(*this);
    m_storedName.clear();
    Edit_Name->clear();
    Edit_Serv->setText(QStringLiteral("0"));
    Memo->clear();
    StatusBar->clearMessage();
    m_notice->dismiss();
    // An existing measurement list supplies its own entries; otherwise they are queried. With no
    // such window the cast simply gives null.
    const auto* measurements =
        qobject_cast<const ListWindow*>(m_context.screens().existing(ScreenName::frm_meas_list));
    m_grid->clear(measurements ? measurements->entries() : m_mdb.queryMeasNames(false));
    setAltered(false);
}

void Tfrm_rcpe_edit::loadRecipe(const RecipeRecord& recipe) {
    Quiet quiet(*this);
    m_recipeId = recipe.id;
    // The version belongs with the contents shown: storeRecipe passes it on as the version opened,
    // which is how a change stored in the meantime is noticed.
    m_version = recipe.version;
    m_storedName = recipe.name;
    Edit_Name->setText(recipe.name);
    Edit_Serv->setText(recipe.servings);
    Memo->setPlainText(recipe.memo);
    m_grid->load(recipe.rows);
    setAltered(false);
    m_notice->dismiss();
}

void Tfrm_rcpe_edit::reloadStored(bool askFirst) {
    if (askFirst && altered() &&
        !Dialogs::confirmDiscard(this, tr("Drop your changes and show the recipe as stored?")))
        return;
    QString readError;
    // Looked up by id, because the stored name may have changed since the recipe was opened. If
    // the read fails, the editor keeps its contents.
    const std::optional<RecipeRecord> stored = Recipes::loadById(m_mdb, m_recipeId, &readError);
    if (!stored) {
        Dialogs::error(this, readError.isEmpty() ? tr("This recipe no longer exists.") : readError);
        return;
    }
    loadRecipe(*stored);
    // loadRecipe leaves this name to its callers, since on opening a clone the suffix must be
    // added first.
    m_nameAtOpening = Edit_Name->text().trimmed();
    SGrid->scrollToTop();
}

void Tfrm_rcpe_edit::Refill_Ingredient_List() {
    m_grid->refillIngredientNames();
}

void Tfrm_rcpe_edit::scaleRecipe() {
    const QString servingsText = Edit_Serv->text().trimmed();
    const std::optional<int> servings = Recipes::servingCount(servingsText);
    if (!servings) {
        Dialogs::error(this, tr("Invalid number for Serving Size"));
        Edit_Serv->setFocus();
        return;
    }
    // A refused entry asks again with what was typed, for the user to mend;
    // only Cancel ends it.
    QString shown = QString::number(*servings);
    // The rows are read once and every try scales from them, so refused tries do not add up: from
    // 4 servings, a refused 1 followed by 2 still scales from 4 to 2.
    QList<IngredientRow> rows;
    for (int row = 0; row < Recipes::kGridRows; ++row)
        rows << m_grid->row(row);
    std::optional<int> wanted;
    QList<IngredientRow> scaled;
    while (!wanted) {
        const std::optional<QString> typed = Dialogs::input(
            this, tr("Scale Recipe"), tr("New number of servings (now %1):").arg(*servings), shown);
        if (!typed)
            return;
        shown = *typed;
        wanted = Recipes::servingCount(typed->trimmed());
        if (!wanted) {
            Dialogs::error(this, tr("Servings must be a whole number from 1 to %1")
                                     .arg(Recipes::kMaxServings));
            continue;
        }
        scaled = Recipes::scaledRows(rows, *servings, *wanted);
        // A line scaled to nothing would be refused at the save, its amount lost.
        if (const int gone = Recipes::vanishedRow(rows, scaled); gone >= 0) {
            const IngredientRow& line = rows.at(gone);
            Dialogs::error(this, tr("%1 %2 %3 would come to 0 at %4 servings; choose more "
                                    "servings.")
                                     .arg(line.amount, line.meas, line.ingredient)
                                     .arg(*wanted));
            // Without a wanted number the loop goes round again, offering the refused entry for
            // correction.
            wanted.reset();
        }
    }
    rows = scaled;
    // The grid is written only once a number has been accepted, so Cancel leaves it untouched.
    // Empty rows are skipped.
    for (int row = 0; row < rows.size(); ++row)
        if (rows.at(row).filled())
            m_grid->setRow(row, rows.at(row));
    // The panel may still show its row's old amount, and Replace would then write that unscaled
    // amount back.
    m_grid->loadPanel(m_grid->panelRow());
    Edit_Serv->setText(QString::number(*wanted));
    setAltered();
}

void Tfrm_rcpe_edit::setRow(int row, const IngredientRow& values) {
    m_grid->setRow(row, values);
}

void Tfrm_rcpe_edit::loadPanel(int row) {
    m_grid->loadPanel(row);
}

void Tfrm_rcpe_edit::focusField(int field) {
    switch (Recipes::Field(field)) {
    case Recipes::Field::Name:
        Edit_Name->setFocus();
        break;
    case Recipes::Field::Servings:
        Edit_Serv->setFocus();
        break;
    default:
        m_grid->focusField(field);
        break;
    }
}

void Tfrm_rcpe_edit::btnAddClick() {
    m_grid->add();
}

void Tfrm_rcpe_edit::btnReplaceClick() {
    m_grid->replace();
}

void Tfrm_rcpe_edit::btnClearClick() {
    m_grid->clearPanel();
}

void Tfrm_rcpe_edit::menuIngredientRemoveClick() {
    m_grid->removeCurrent();
}

void Tfrm_rcpe_edit::menuIngredientMoveUpClick() {
    m_grid->move(true);
}

void Tfrm_rcpe_edit::menuIngredientMoveDownClick() {
    m_grid->move(false);
}

void Tfrm_rcpe_edit::cbIndgDragDrop(const QString& entry) {
    m_grid->dropPantryEntry(entry);
}

void Tfrm_rcpe_edit::cbMeasDragDrop(const QString& measure) {
    m_grid->dropMeasurement(measure);
}

void Tfrm_rcpe_edit::Menu_Recipe_SaveClick() {
    const QString servings = Edit_Serv->text().trimmed();
    // Set up before the checks, because a lookup that fails inside them can look like a wrong
    // entry; the user is then told of the read failure instead.
    const SqlFailureWatch watch(m_mdb.ADO_MAIN);
    const Recipes::Problem problem =
        Recipes::checkRecipe(m_mdb, m_new, m_nameAtOpening, Edit_Name->text(), servings);
    // The servings are trimmed even when an earlier check failed.
    if (Edit_Serv->text() != servings)
        Edit_Serv->setText(servings);
    if (!problem.message.isEmpty()) {
        Dialogs::error(this, watch.failed() ? watch.readFailureText() : problem.message);
        focusField(int(problem.focus));
        return;
    }
    // Typed rows were checked by Add or Replace, but imported ones went straight into the grid, so
    // they are checked here. This also fills in their pantry ids, and must come before savedRows
    // collects them.
    if (m_import && !m_grid->checkImportedRows())
        return;
    RecipeRecord recipe;
    recipe.name = Edit_Name->text();
    recipe.servings = servings;
    recipe.memo = Memo->toPlainText();
    recipe.rows = m_grid->savedRows();
    storeRecipe(recipe, m_new);
}

bool Tfrm_rcpe_edit::storeRecipe(const RecipeRecord& recipe, bool asNew) {
    RowVersions::Stamp stamp;
    if (!asNew)
        stamp.opened = m_version;
    QString why;
    qint64 id = 0;
    {
        WaitCursor wait;
        id = Recipes::save(m_mdb, asNew, m_recipeId, recipe, &why,
                           asNew ? QString() : m_nameAtOpening, &stamp);
    }
    // An id of 0 means the save failed. The members below are then left as they were, so the
    // editor still counts as unsaved and the user can try again.
    if (id == 0) {
        if (stamp.conflict == RowVersions::Conflict::Changed ||
            stamp.conflict == RowVersions::Conflict::Deleted)
            resolveConflict(stamp.conflict, why, recipe);
        else
            Dialogs::error(this, tr("The recipe could not be saved.\n") + why);
        return false;
    }
    emit m_mdb.dataChanged();
    // The list needs the name it shows now as well as the new one, so it is told before
    // m_storedName is overwritten below. A new recipe has no earlier entry to name.
    if (auto* list = m_context.screens().existing<Tfrm_rcpe_list>(ScreenName::frm_rcpe_list))
        list->recipeSaved(asNew ? QString() : m_storedName, recipe.name);
    // Kept aside because m_import is reset before the end of the method, where it decides whether
    // to close the editor.
    const bool imported = m_import;
    m_recipeId = id;
    // From here on the editor holds a stored recipe, and the next Save overwrites it. Without the
    // new version that save would be held against the one before this save.
    m_version = stamp.saved;
    m_new = false;
    m_notice->dismiss();
    m_import = false;
    setWindowTitle(tr("Recipe"));
    // The names differ after saving a copy under a free name. The field is brought into line under
    // Quiet, as this is no edit by the user.
    if (Edit_Name->text() != recipe.name) {
        Quiet quiet(*this);
        Edit_Name->setText(recipe.name);
    }
    m_nameAtOpening = Edit_Name->text().trimmed();
    m_storedName = recipe.name;
    setAltered(false);
    // An import is finished once saved, so the editor is emptied and hidden; in the other modes it
    // stays open for more work.
    if (imported) {
        clearEditor();
        hide();
    }
    return true;
}

void Tfrm_rcpe_edit::resolveConflict(RowVersions::Conflict conflict, const QString& message,
                                     const RecipeRecord& mine) {
    switch (SaveConflict::ask(this, conflict, message, true)) {
    case ConflictChoice::Reload:
        reloadStored(false); // the user chose to drop their changes
        return;
    // The copy gets a free name based on the user's own and is stored as new, so the conflicting
    // recipe keeps its row. storeRecipe then moves the editor on to the copy.
    case ConflictChoice::SaveAsCopy: {
        RecipeRecord copy = mine;
        copy.name = RowVersions::firstFreeName(m_mdb.ADO_MAIN, DbNames::kRecipe,
                                               DbNames::kRcpeNameKey, mine.name);
        storeRecipe(copy, true);
        return;
    }
    case ConflictChoice::SaveAsNew:
        storeRecipe(mine, true);
        return;
    // The edits stay on screen and m_version is unchanged, so another Save is held against the
    // same opened version.
    case ConflictChoice::Cancel:
        return;
    }
}

// No question is needed here, since Open_Recipe_Editor itself asks about unsaved changes.
void Tfrm_rcpe_edit::menuRecipeNewClick() {
    Open_Recipe_Editor(RecipeEditorMode::New);
}
