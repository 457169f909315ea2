/*
 * Lets the user pick a recipe file, shows its recipes in the shared import window and splits the
 * ticked lines for the editor. chooseFile asks for the path and openFile reads it, lists it and
 * keeps it in m_file. The base window holds a plain pointer to that object and later calls
 * importedRows, which reads m_file again.
 */
#include "import/frm_recipe_file.h"

#include "import/stored_lookups.h"
#include "ui/dialogs.h"
#include "ui/screen_names.h"
#include "ui/wait_cursor.h"

#include <QDir>
#include <QFileInfo>

RecipeFileWindow::RecipeFileWindow(RunContext& context, TMDB& mdb, QWidget* parent)
    : RecipeSourceWindow(context,
                         {ScreenName::kRecipeFile, tr("Import Recipes from File"), tr("Category"),
                          tr("Select a category"), tr("Select a recipe"),
                          tr("Select ingredients to import")},
                         parent),
      m_mdb(mdb), m_folder(QDir::homePath()) {}

void RecipeFileWindow::chooseFile() {
    const QString chosen = Dialogs::openFileName(
        this, tr("Import Recipes from File"), m_folder,
        tr("Recipe files (*.mmf *.mm *.txt *.json *.html *.htm);;All files (*)"));
    if (chosen.isEmpty())
        return;
    // Remembered before the file is read, so the dialog starts in this folder again even when the
    // file turns out unreadable.
    m_folder = QFileInfo(chosen).absolutePath();
    openFile(chosen);
}

bool RecipeFileWindow::openFile(const QString& path) {
    QString error;
    std::unique_ptr<RecipeFileSource> file;
    {
        WaitCursor wait;
        file = openRecipeFile(path, &error);
    }
    if (!file) {
        Dialogs::error(this, error);
        return false;
    }
    // The window lists the new file before the old one goes.
    showSource(file.get());
    // This frees the previous file, which the base window pointed to until showSource switched it
    // over. The other order would leave it with a dangling pointer while the lists are refilled.
    m_file = std::move(file);
    setWindowTitle(tr("Import Recipes from File - ") + QFileInfo(path).fileName());
    show();
    raise();
    activateWindow();
    return true;
}

QList<IngredientRow> RecipeFileWindow::importedRows(const SourceRecipe& recipe, const QStringList&,
                                                    const QList<int>& ticked) {
    // The whole recipe is split, not just the ticked lines, because the indexes in ticked count
    // from its first line.
    const QList<IngredientSplit> splits =
        m_file->splitLines(recipe, storedMeasureLookup(m_mdb), storedPantryLookup(m_mdb));
    QList<IngredientRow> rows;
    for (int index : ticked) {
        // The base window gathers ticked in rising order, so after one index beyond the splits the
        // rest are beyond them too.
        if (index >= splits.size())
            break;
        const IngredientSplit& split = splits.at(index);
        // A matched line names the pantry item as stored; the editor then
        // finds it without the user's help.
        rows.append(IngredientRow{split.amount, split.measure,
                                  split.pantryItem.isEmpty() ? split.item : split.pantryItem,
                                  QString()});
    }
    return rows;
}
