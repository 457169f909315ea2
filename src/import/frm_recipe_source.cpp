/*
 * Runs the window shared by the recipe imports: choosing a collection lists its recipes, choosing
 * a recipe lists its ingredient lines, and Import passes the ticked ones to the recipe editor. The
 * refresh runs one way, from showSource through fillRecipes to DS_RecipeDataChange, and a step can
 * also start from a change of current cell. m_source and m_recipes back what the grids show, with
 * grid rows used as indexes. Derived windows supply the source and the splitting of lines.
 */
#include "import/frm_recipe_source.h"

#include "import/recipe_importer.h"
#include "ui/dialogs.h"
#include "ui/grid_setup.h"
#include "ui/menu_actions.h"
#include "ui/palette.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"

#include <QHeaderView>
#include <QListWidget>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kColumnWidth = 300;
constexpr int kCookbookGridHeight = 113;
constexpr int kCheckListWidth = 185;

// Builds a one-column, read-only list in which one whole row is selected at a time. The current
// row is what the other methods read as the user's choice.
QTableWidget* namedGrid(QWidget* parent, const QString& objectName, const QString& title,
                        const QString& hint) {
    auto* grid = new QTableWidget(0, 1, parent);
    grid->setObjectName(objectName);
    grid->setHorizontalHeaderLabels({title});
    grid->setColumnWidth(0, kColumnWidth);
    grid->setToolTip(hint);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(18);
    return grid;
}

void fillColumn(QTableWidget* grid, const QStringList& texts) {
    // Filling the grid would otherwise emit currentCellChanged while it is half done and set off
    // the dependent refresh. Callers therefore refresh the next list themselves afterwards.
    const QSignalBlocker quiet(grid);
    grid->clearContents();
    grid->setRowCount(int(texts.size()));
    for (int row = 0; row < texts.size(); ++row)
        grid->setItem(row, 0, new QTableWidgetItem(texts[row]));
    if (!texts.isEmpty())
        grid->setCurrentCell(0, 0);
}
} // namespace

RecipeSourceWindow::RecipeSourceWindow(RunContext& context, const Texts& texts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_context(context) {
    setObjectName(texts.objectName);
    setWindowTitle(texts.title);
    // The size set here is used further down to divide the splitters, so it has to come first.
    setGeometry(346, 198, 501, 434);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    Menu_Import = addMenuAction(menuBar, QStringLiteral("Menu_Import"), tr("&Import"), this,
                                &RecipeSourceWindow::Menu_ImportClick);
    // Close only hides the window, so the source, the lists and the ticks are still there when it
    // is shown again.
    Menu_Close =
        addMenuAction(menuBar, QStringLiteral("Menu_Close"), tr("&Close"), this, &QWidget::hide);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter2 = new QSplitter(Qt::Vertical, Splitter1);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    DBGrid2 = namedGrid(Splitter2, QStringLiteral("DBGrid2"), texts.collectionHeading,
                        texts.collectionHint);
    DBGrid1 = namedGrid(Splitter2, QStringLiteral("DBGrid1"), tr("Recipe Name"), texts.recipeHint);
    // With the height of 434 this gives 113 to the collections and 321 to the recipes.
    Splitter2->setSizes({kCookbookGridHeight, height() - kCookbookGridHeight});
    CheckListBox = new QListWidget(Splitter1);
    CheckListBox->setObjectName(QStringLiteral("CheckListBox"));
    CheckListBox->setToolTip(texts.lineHint);
    Palette::setBackground(CheckListBox, Palette::kCream);
    // With the width of 501 the grids get 316 and the ingredient list 185.
    Splitter1->setSizes({width() - kCheckListWidth, kCheckListWidth});
    layout->addWidget(Splitter1, 1);
    StatusBar = addStatusBar(this, layout);

    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this] { fillRecipes(); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this,
            &RecipeSourceWindow::DS_RecipeDataChange);
}

void RecipeSourceWindow::showSource(const RecipeSource* source) {
    // Set before the lists are filled, since fillRecipes reads it. A null source leaves both grids
    // and the ingredient list empty.
    m_source = source;
    QStringList titles;
    if (m_source)
        for (const SourceCollection& collection : m_source->collections())
            titles << collection.title;
    fillColumn(DBGrid2, titles);
    // Called directly because fillColumn blocks the grid's signals; without it the recipes of the
    // previous source would stay listed.
    fillRecipes();
}

void RecipeSourceWindow::fillRecipes() {
    const int row = DBGrid2->currentRow();
    const QList<SourceCollection> collections =
        m_source ? m_source->collections() : QList<SourceCollection>();
    // An empty grid has current row -1, and a null source gives no collections, so the range test
    // also keeps m_source from being used when it is null.
    m_recipes = row >= 0 && row < collections.size() ? m_source->recipesOf(collections[row].id)
                                                     : QList<SourceRecipe>();
    QStringList names;
    for (const SourceRecipe& recipe : m_recipes)
        names << recipe.name;
    fillColumn(DBGrid1, names);
    DS_RecipeDataChange();
}

// The pointer leads into m_recipes and holds only until fillRecipes next replaces that list. Null
// means that no recipe is current.
const SourceRecipe* RecipeSourceWindow::currentRecipe() const {
    const int row = DBGrid1->currentRow();
    return row >= 0 && row < m_recipes.size() ? &m_recipes[row] : nullptr;
}

void RecipeSourceWindow::DS_RecipeDataChange() {
    // Cleared before the early return, so that no lines or message of the previous recipe remain
    // when none is current.
    CheckListBox->clear();
    StatusBar->clearMessage();
    const SourceRecipe* recipe = currentRecipe();
    if (!recipe)
        return;
    QString unreadable;
    // m_source is set here: a current recipe exists only if fillRecipes took it from a source.
    const QStringList lines = m_source->ingredientLines(*recipe, &unreadable);
    if (!unreadable.isEmpty()) {
        // The lines stay empty; the user learns why, the log the reason.
        qWarning("Recipe %s: %s", qPrintable(recipe->name), qPrintable(unreadable));
        StatusBar->showMessage(tr("The ingredient text of this recipe could not be read."));
    }
    for (const QString& line : lines) {
        auto* item = new QListWidgetItem(line, CheckListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Lines start ticked, so the user unticks what is not wanted. Setting a state is also what
        // makes the check box appear.
        item->setCheckState(Qt::Checked);
    }
}

void RecipeSourceWindow::Menu_ImportClick() {
    const SourceRecipe* recipe = currentRecipe();
    if (!recipe || !Dialogs::confirm(this, tr("Import ingredients?")))
        return;
    // The cast gives null when the screen is missing or does not take recipes; the import then
    // ends with nothing changed.
    auto* editor =
        dynamic_cast<RecipeImporter*>(m_context.screens().screen(ScreenName::frm_rcpe_edit));
    if (!editor)
        return;
    // All lines are passed along with the places of the ticked ones. Of three lines with the
    // second unticked, lines holds three texts and ticked holds 0 and 2. With nothing ticked, the
    // editor is still called, with the rows importedRows makes of an empty list.
    QStringList lines;
    QList<int> ticked;
    for (int i = 0; i < CheckListBox->count(); ++i) {
        const QListWidgetItem* item = CheckListBox->item(i);
        lines << item->text();
        if (item->checkState() == Qt::Checked)
            ticked << i;
    }
    // The window stays open when the editor reports false, so the user's ticks are kept for
    // another try.
    if (editor->importRecipe(recipe->name, recipe->servings, importedRows(*recipe, lines, ticked),
                             recipe->notes))
        hide();
}
