/*
 * Lists the recipes by name and starts what can be done with the selected one. A handler takes the
 * selected name, looks up its id where one is needed, and passes name or id to a screen got from
 * the run context. Apart from New, handlers return silently when nothing is selected.
 * Refresh_Recipe_List reads all the names again, while a saved or deleted recipe changes a single
 * entry; all these paths end by bringing the count and, except after a save, the current row up to
 * date.
 */
#include "recipes/frm_rcpe_list.h"

#include "data/cust_settings.h"
#include "data/tmdb.h"
#include "nutrition/figure_table.h"
#include "recipes/frm_rcpe_analysis.h"
#include "recipes/frm_rcpe_edit.h"
#include "recipes/frm_rcpe_overview.h"
#include "recipes/recipe_store.h"
#include "ui/dialogs.h"
#include "ui/label_commands.h"
#include "ui/menu_actions.h"
#include "ui/recipe_export_commands.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"
#include "ui/shopping_list_commands.h"
#include "ui/wait_cursor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>

Tfrm_rcpe_list::Tfrm_rcpe_list(RunContext& context, TMDB& mdb, QWidget* parent)
    : ListWindow(mdb, ScreenName::frm_rcpe_list, QStringLiteral("Recipes"), parent),
      m_context(context) {
    resize(184, 597);
    QMenu* item = addMenu(tr("Item"), QStringLiteral("menuItem"));
    addItemCommand(item, QStringLiteral("New"), tr("New"), [this] { Menu_NewClick(); });
    addItemCommand(item, QStringLiteral("Edit"), tr("Edit"), [this] { Menu_EditClick(); });
    addItemCommand(item, QStringLiteral("Clone"), tr("Clone"), [this] { Menu_CloneClick(); });
    addItemCommand(item, QStringLiteral("Delete"), tr("Delete"), [this] { Menu_DeleteClick(); });
    QMenu* analysis = addMenu(tr("Analysis"), QStringLiteral("menuAnalysis"));
    menuDetail = addAction(analysis, QStringLiteral("menuDetail"), tr("Detail"),
                           [this] { menuDetailClick(); });
    menuOverview = addAction(analysis, QStringLiteral("menuOverview"), tr("Overview"),
                             [this] { menuOverviewClick(); });
    // The selection is looked up each time the callback runs, so the command follows the user's
    // current choice. An empty id stands for no selection.
    LabelCommands::addRecipeItems(analysis, m_context, m_mdb, this, [this] {
        const QString name = selected();
        return name.isEmpty() ? QString() : m_mdb.Get_Rcpe_ID(name);
    });
    addShoppingListItem(analysis, m_context, this, ShoppingLists::Source::Recipe, [this] {
        const QString name = selected();
        return name.isEmpty() ? QString() : m_mdb.Get_Rcpe_ID(name);
    });
    QMenu* popupAnalysis = Popup_Menu->addMenu(QStringLiteral("Analysis"));
    // The pop-up shares the menu bar's action objects, so disabling or renaming one shows in both
    // places.
    popupAnalysis->addAction(menuDetail);
    popupAnalysis->addAction(menuOverview);
    addRecipeExportItems(addExportMenu(), this, m_mdb, [this] { return selected(); });
    addCloseCommand();

    ListBox->setToolTip(tr("Double click to edit Recipe\r\nRight mouse click for Popup Menu"));
    connect(ListBox, &QListWidget::itemDoubleClicked, this, &Tfrm_rcpe_list::Menu_EditClick);
    Refresh_Recipe_List();
    followChangesElsewhere([this] { Refresh_Recipe_List(); });
}

void Tfrm_rcpe_list::Refresh_Recipe_List() {
    WaitCursor wait;
    // Read before the refill, so that the user's row is restored and not whatever row the refill
    // leaves current.
    int position = ListBox->currentRow();
    if (!fillEntries(m_mdb.ADO_MAIN, [this] { return Recipes::names(m_mdb); }))
        return;
    if (position < 0 && ListBox->count() > 0)
        position = 0;
    // When the list has shrunk the last row is taken: position 9 with 8 names left gives row 7. An
    // empty list gives -1, which means no current row.
    ListBox->setCurrentRow(qMin(position, ListBox->count() - 1));
    showCountIn(StatusBar, ListBox->count());
}

void Tfrm_rcpe_list::recipeSaved(const QString& oldName, const QString& newName) {
    replaceSortedEntry(oldName, newName);
    showCountIn(StatusBar, ListBox->count());
}

void Tfrm_rcpe_list::openEditor(RecipeEditorMode mode) {
    const QString name = selected();
    // New works without a selection; Edit and Clone need a name to open.
    if (mode != RecipeEditorMode::New && name.isEmpty())
        return;
    if (auto* editor = m_context.screens().screen<Tfrm_rcpe_edit>(ScreenName::frm_rcpe_edit))
        editor->Open_Recipe_Editor(mode, name);
}

void Tfrm_rcpe_list::Menu_NewClick() {
    openEditor(RecipeEditorMode::New);
}

void Tfrm_rcpe_list::Menu_EditClick() {
    openEditor(RecipeEditorMode::Edit);
}

void Tfrm_rcpe_list::Menu_CloneClick() {
    openEditor(RecipeEditorMode::Clone);
}

void Tfrm_rcpe_list::Menu_DeleteClick() {
    const QString name = selected();
    if (name.isEmpty())
        return;
    // The refusals run from the count to groups to meals, so a recipe used in both is reported for
    // its group only.
    if (ListBox->count() == 1) {
        Dialogs::error(this, tr("Can not delete last recipe"));
        return;
    }
    const QString id = m_mdb.Get_Rcpe_ID(name);
    QString user;
    if (m_mdb.Rcpe_In_Group(id, user)) {
        Dialogs::error(this, tr("Can not delete: ") + name + tr("\r\n\r\nUsed in Group: ") + user);
        return;
    }
    if (m_mdb.Rcpe_In_Meal(id, user)) {
        Dialogs::error(this, tr("Can not delete: ") + name + tr("\r\n\r\nUsed in Meal: ") + user);
        return;
    }
    if (!Dialogs::confirm(this, tr("Delete: ") + name))
        return;
    const int position = ListBox->currentRow();
    // The entry leaves the list only after the database removal has succeeded, so a failure keeps
    // the recipe in view.
    if (!Recipes::remove(m_mdb, name)) {
        Dialogs::error(this, tr("The recipe could not be deleted.\n") + m_mdb.ADO_MAIN.lastError());
        return;
    }
    // takeItem gives up ownership of the item, so it has to be deleted here.
    delete ListBox->takeItem(position);
    showCountIn(StatusBar, ListBox->count());
    // An editor showing the deleted recipe goes without a question.
    auto* editor = m_context.screens().existing<Tfrm_rcpe_edit>(ScreenName::frm_rcpe_edit);
    if (editor && editor->isVisible() && editor->Edit_Name->text() == name) {
        editor->setAltered(false);
        editor->hide();
    }
    // The next recipe moves into the freed row; after deleting row 4 of five, row 3 is chosen. One
    // entry at least remains, since the last recipe is refused above.
    ListBox->setCurrentRow(qMin(position, ListBox->count() - 1));
}

void Tfrm_rcpe_list::menuDetailClick() {
    const QString name = selected();
    if (name.isEmpty())
        return;
    if (auto* analysis =
            m_context.screens().screen<Tfrm_rcpe_analysis>(ScreenName::frm_rcpe_analysis))
        analysis->open(m_mdb.Get_Rcpe_ID(name));
}

void Tfrm_rcpe_list::menuOverviewClick() {
    const QString name = selected();
    if (name.isEmpty())
        return;
    const QString id = m_mdb.Get_Rcpe_ID(name);
    // A name can stay in the list after its recipe has gone, so the id is checked before any
    // totals are worked out.
    if (!m_mdb.Rcpe_ID_Exists(id)) {
        Dialogs::error(this, tr("This recipe no longer exists."));
        return;
    }
    QString readFailure;
    // Totals come before the overview screen is fetched, so a failed read leaves that screen as it
    // was.
    const Analysis_Type totals =
        Recipe_Serving_Totals(m_mdb, id.toLongLong(), m_mdb.Cust_Settings.Decimal_Pt, &readFailure);
    if (!readFailure.isEmpty()) { // no figures from a part of the lines
        Dialogs::error(this, readFailure);
        return;
    }
    if (auto* overview =
            m_context.screens().screen<Tfrm_rcpe_overview>(ScreenName::frm_rcpe_overview))
        overview->open(name, id.toLongLong(), totals);
}
