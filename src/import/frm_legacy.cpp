#include "import/frm_legacy.h"

#include "data/cust_settings.h"
#include "data/db_files.h"
#include "import/legacy_lines.h"
#include "import/recipe_importer.h"
#include "measures/measurements.h"
#include "ui/dialogs.h"
#include "ui/grid_setup.h"
#include "ui/menu_actions.h"
#include "ui/palette.h"
#include "ui/screen_names.h"
#include "ui/screen_registry.h"
#include "ui/wait_cursor.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int Column_Width = 300;
constexpr int Cookbook_Grid_Height = 113;
constexpr int Check_List_Width = 185;

QTableWidget* namedGrid(QWidget* parent, const QString& objectName, const QString& title,
                        const QString& hint) {
    auto* grid = new QTableWidget(0, 1, parent);
    grid->setObjectName(objectName);
    grid->setHorizontalHeaderLabels({title});
    grid->setColumnWidth(0, Column_Width);
    grid->setToolTip(hint);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(18);
    return grid;
}

void fillColumn(QTableWidget* grid, const QStringList& texts) {
    const QSignalBlocker quiet(grid);
    grid->clearContents();
    grid->setRowCount(int(texts.size()));
    for (int row = 0; row < texts.size(); ++row)
        grid->setItem(row, 0, new QTableWidgetItem(texts[row]));
    if (!texts.isEmpty())
        grid->setCurrentCell(0, 0);
}
} // namespace

Tfrm_legacy::Tfrm_legacy(TMDB& mdb, QWidget* parent) : QWidget(parent, Qt::Window), m_mdb(mdb) {
    setObjectName(ScreenName::frm_legacy);
    setWindowTitle(QStringLiteral("Import ingredients from Legacy Recipes"));
    setGeometry(346, 198, 501, 434);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    Menu_Import = addMenuAction(menuBar, QStringLiteral("Menu_Import"), QStringLiteral("Import"),
                                this, &Tfrm_legacy::Menu_ImportClick);
    Menu_Close = addMenuAction(menuBar, QStringLiteral("Menu_Close"), QStringLiteral("Close"), this,
                               &QWidget::hide);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter2 = new QSplitter(Qt::Vertical, Splitter1);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    DBGrid2 = namedGrid(Splitter2, QStringLiteral("DBGrid2"), QStringLiteral("Cookbook"),
                        QStringLiteral("Select Legacy Cookbook"));
    DBGrid1 = namedGrid(Splitter2, QStringLiteral("DBGrid1"), QStringLiteral("Recipe Name"),
                        QStringLiteral("Select Legacy Recipe"));
    Splitter2->setSizes({Cookbook_Grid_Height, height() - Cookbook_Grid_Height});
    CheckListBox = new QListWidget(Splitter1);
    CheckListBox->setObjectName(QStringLiteral("CheckListBox"));
    CheckListBox->setToolTip(QStringLiteral("Select ingredients to import "));
    CheckListBox->setStyleSheet(
        QStringLiteral("QListWidget { background: %1; }").arg(Palette::Css(Palette::Cream)));
    Splitter1->setSizes({width() - Check_List_Width, Check_List_Width});
    layout->addWidget(Splitter1, 1);
    StatusBar = Add_Status_Bar(this, layout);

    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this] { fillRecipes(); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &Tfrm_legacy::DS_RecipeDataChange);
}

void Tfrm_legacy::Open_Legacy_Import() {
    if (!m_legacy.Is_Open()) {
        const bool opened =
            !Cust_Settings.Legacy_Path.isEmpty() && openTables(Cust_Settings.Legacy_Path);
        if (!opened) {
            const QString chosen = Dialogs::openFileName(
                this, QStringLiteral("Find the Norvane Legacy recipe folder"),
                Cust_Settings.Legacy_Path,
                QStringLiteral("Legacy recipes (recipe.db cookbook.db *.db *.DB)"));
            if (chosen.isEmpty())
                return;
            Cust_Settings.Legacy_Path = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
            if (!openTables(Cust_Settings.Legacy_Path))
                return;
        }
    }
    show();
    raise();
    activateWindow();
}

bool Tfrm_legacy::openTables(const QString& folder) {
    QString reason;
    {
        WaitCursor wait;
        if (m_legacy.Open(folder, Database_Password(), &reason)) {
            fillCookbooks();
            return true;
        }
    }
    qWarning("Legacy tables in %s: %s", qPrintable(folder), qPrintable(reason));
    Dialogs::error(this, QStringLiteral("Unable to open Legacy database."));
    return false;
}

void Tfrm_legacy::fillCookbooks() {
    QStringList titles;
    for (const SourceCollection& book : m_legacy.collections())
        titles << book.title;
    fillColumn(DBGrid2, titles);
    fillRecipes();
}

void Tfrm_legacy::fillRecipes() {
    const int book = DBGrid2->currentRow();
    const QList<SourceCollection> books = m_legacy.collections();
    m_recipes = book >= 0 && book < books.size() ? m_legacy.recipesOf(books[book].id)
                                                 : QList<SourceRecipe>();
    QStringList names;
    for (const SourceRecipe& recipe : m_recipes)
        names << recipe.name;
    fillColumn(DBGrid1, names);
    DS_RecipeDataChange();
}

const SourceRecipe* Tfrm_legacy::currentRecipe() const {
    const int row = DBGrid1->currentRow();
    return row >= 0 && row < m_recipes.size() ? &m_recipes[row] : nullptr;
}

void Tfrm_legacy::DS_RecipeDataChange() {
    CheckListBox->clear();
    StatusBar->clearMessage();
    const SourceRecipe* recipe = currentRecipe();
    if (!recipe)
        return;
    QString unreadable;
    const QStringList lines = m_legacy.ingredientLines(*recipe, &unreadable);
    if (!unreadable.isEmpty()) {
        // The lines stay empty; the user learns why, the log the reason.
        qWarning("Legacy recipe %s: %s", qPrintable(recipe->name), qPrintable(unreadable));
        StatusBar->showMessage(
            QStringLiteral("The ingredient text of this recipe could not be read."));
    }
    for (const QString& line : lines) {
        auto* item = new QListWidgetItem(line, CheckListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void Tfrm_legacy::Menu_ImportClick() {
    const SourceRecipe* recipe = currentRecipe();
    if (!recipe || !Dialogs::confirm(this, QStringLiteral("Import ingredients?")))
        return;
    auto* editor = dynamic_cast<RecipeImporter*>(Screens().screen(ScreenName::frm_rcpe_edit));
    if (!editor)
        return;
    const auto isMeasure = [this](const QString& word) {
        return Measurements::Meas_Exists(m_mdb, word);
    };
    QList<Ingredient_Row> rows;
    for (int i = 0; i < CheckListBox->count(); ++i) {
        const QListWidgetItem* item = CheckListBox->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const Legacy_Line line = Legacy_Lines::Split(item->text(), isMeasure);
        rows.append(Ingredient_Row{line.amount, line.measure, line.name, QString()});
    }
    if (editor->importRecipe(recipe->name, recipe->servings, rows))
        hide();
}
