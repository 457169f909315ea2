/*
 * Lists the names of the stored meals or groups and passes the chosen one to the editor, the
 * analyses, the shopping list or deletion. The entries are names, so selectedId() looks the id up
 * when a command needs it. Other windows are found through the run context by the names in
 * m_texts, which lets one class serve both kinds. refreshList() fills the list at the start and
 * after changes elsewhere; the editor calls it after a save to select the saved name.
 */
#include "meals/frm_collection_list.h"

#include "data/cust_settings.h"
#include "data/folded_keys.h"
#include "data/tmdb.h"
#include "meals/frm_collection_analysis.h"
#include "meals/frm_collection_edit.h"
#include "nutrition/figure_table.h"
#include "ui/dialogs.h"
#include "ui/dish_overview_window.h"
#include "ui/run_context.h"
#include "ui/shopping_list_commands.h"
#include "ui/wait_cursor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

CollectionListWindow::CollectionListWindow(RunContext& context, TMDB& mdb,
                                           const CollectionKind& kind,
                                           const CollectionListTexts& texts, QWidget* parent)
    : ListWindow(mdb, texts.objectName, texts.caption, parent), m_context(context), m_kind(kind),
      m_texts(texts) {
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    QMenu* item = addMenu(tr("Item"), QStringLiteral("menuItem"));
    addItemCommand(item, QStringLiteral("New"), tr("New"), [this] { Menu_NewClick(); });
    addItemCommand(item, QStringLiteral("Edit"), tr("Edit"), [this] { Menu_EditClick(); });
    addItemCommand(item, QStringLiteral("Delete"), tr("Delete"), [this] { Menu_DeleteClick(); });
    QMenu* analysis = addMenu(tr("Analysis"), QStringLiteral("menuAnalysis"));
    QMenu* popupAnalysis = Popup_Menu->addMenu(texts.popupAnalysis);
    QAction* detail = addAction(analysis, QStringLiteral("menuDetail"), tr("Detail"),
                                [this] { menuDetailClick(); });
    // The pop-up shares the action with the menu bar, so both run the same command.
    popupAnalysis->addAction(detail);
    if (!texts.overviewName.isEmpty())
        popupAnalysis->addAction(addAction(analysis, QStringLiteral("menuOverview"), tr("Overview"),
                                           [this] { menuOverviewClick(); }));
    // The kind is told by its address, so it must be the object mealKind() returns. The id is
    // looked up when the command runs, not now.
    addShoppingListItem(analysis, m_context, this,
                        &kind == &mealKind() ? ShoppingLists::Source::Meal
                                             : ShoppingLists::Source::Group,
                        [this] { return selectedId(); });
    addExportMenu();
    addCloseCommand();
    ListBox->setToolTip(texts.hint);
    ListBox->setDragEnabled(false); // meals and groups are dragged nowhere
    connect(ListBox, &QListWidget::itemDoubleClicked, this, &CollectionListWindow::Menu_EditClick);
    refreshList();
    followChangesElsewhere([this] { refreshList(); });
}

void CollectionListWindow::showEvent(QShowEvent* event) {
    if (m_texts.refillOnShow)
        refreshList();
    ListWindow::showEvent(event);
}

void CollectionListWindow::refreshList(const QString& select) {
    WaitCursor wait;
    // Read before the refill replaces the entries; -1 means that none was selected.
    int position = ListBox->currentRow();
    if (!fillEntries(m_mdb.ADO_MAIN, [this] { return Collections::names(m_mdb, m_kind); }))
        return;
    if (position < 0 && ListBox->count() > 0)
        position = 0;
    // With row 4 selected and 3 entries left, row 2 is chosen. An empty list gives -1, which
    // selects nothing.
    ListBox->setCurrentRow(qMin(position, ListBox->count() - 1));
    if (!select.isEmpty()) {
        const auto found = ListBox->findItems(select, Qt::MatchFixedString); // ignores case
        // A name that is not found leaves the position chosen above.
        if (!found.isEmpty())
            ListBox->setCurrentItem(found.first());
    }
    showCountIn(StatusBar, ListBox->count());
}

// Empty when nothing is selected, which callers take as nothing to do. A name no longer stored can
// give "-1", as menuOverviewClick() shows; the editor and the analysis report a missing record
// themselves.
QString CollectionListWindow::selectedId() {
    const QString name = selected();
    if (name.isEmpty())
        return QString();
    return Collections::idOf(m_mdb, m_kind, name);
}

void CollectionListWindow::Menu_NewClick() {
    if (auto* editor = m_context.screens().screen<CollectionEditWindow>(m_texts.editorName))
        editor->openEditor(QString());
}

void CollectionListWindow::Menu_EditClick() {
    const QString id = selectedId();
    if (id.isEmpty())
        return;
    if (auto* editor = m_context.screens().screen<CollectionEditWindow>(m_texts.editorName))
        editor->openEditor(id);
}

void CollectionListWindow::menuDetailClick() {
    const QString id = selectedId();
    if (id.isEmpty())
        return;
    if (auto* analysis = m_context.screens().screen<CollectionAnalysisWindow>(m_texts.analysisName))
        analysis->open(id);
}

void CollectionListWindow::menuOverviewClick() {
    const QString id = selectedId();
    if (id.isEmpty() || m_texts.overviewName.isEmpty())
        return;
    // Caught here, before the totals are worked out for an id that stands for no meal.
    if (id == QLatin1String("-1")) {
        Dialogs::error(this, tr("This %1 no longer exists.").arg(m_kind.noun()));
        return;
    }
    QString readFailure;
    const Analysis_Type totals =
        Meal_Serving_Totals(m_mdb, id.toLongLong(), m_mdb.Cust_Settings.Decimal_Pt, &readFailure);
    if (!readFailure.isEmpty()) { // no figures from a part of the recipes
        Dialogs::error(this, readFailure);
        return;
    }
    // Only meals have an overview.
    if (auto* overview = m_context.screens().screen<DishOverviewWindow>(m_texts.overviewName))
        overview->open(selected(), id.toLongLong(), totals);
}

void CollectionListWindow::Menu_DeleteClick() {
    const QString name = selected();
    if (name.isEmpty())
        return;
    if (!Dialogs::confirm(this, tr("Delete: ") + name))
        return;
    if (!Collections::remove(m_mdb, m_kind, name)) {
        Dialogs::error(this, tr("The %1 could not be deleted.\n").arg(m_kind.noun()) +
                                 m_mdb.ADO_MAIN.lastError());
        return;
    }
    // An editor showing the deleted one goes without a question.
    auto* editor = m_context.screens().existing<CollectionEditWindow>(m_texts.editorName);
    // existing() can give none, and a hidden editor is left alone, since openEditor() drops its
    // mark anyway.
    if (editor && editor->isVisible() && editor->Edit_Name->text() == name) {
        editor->setAltered(false);
        editor->hide();
    }
    const int position = ListBox->currentRow();
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    delete ListBox->takeItem(position);
    // Of three entries, deleting row 1 selects the one that moves up into row 1; deleting row 2,
    // the last, leaves two and selects row 0.
    ListBox->setCurrentRow(position < ListBox->count() ? position : 0);
    showCountIn(StatusBar, ListBox->count());
}
