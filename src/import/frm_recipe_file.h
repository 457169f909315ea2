#pragma once

#include "import/frm_recipe_source.h"
#include "import/recipe_file.h"

#include <memory>

class RunContext;
class TMDB;

// Import a recipe from a file of another program: a MealMaster text file or
// a saved web page with schema.org recipe data. The recipes are listed by
// category; the ticked lines go to the recipe editor split, each matched to
// a pantry item where exactly one answers to it.
class RecipeFileWindow : public RecipeSourceWindow {
    Q_OBJECT
public:
    RecipeFileWindow(RunContext& context, TMDB& mdb, QWidget* parent = nullptr);

    // The Tools menu's command: asks for a file and shows its recipes.
    void chooseFile();
    // Shows the recipes of that file; false, after telling the user why,
    // when it holds none that can be read.
    bool openFile(const QString& path);

protected:
    QList<IngredientRow> importedRows(const SourceRecipe& recipe, const QStringList& lines,
                                      const QList<int>& ticked) override;

private:
    TMDB& m_mdb;
    std::unique_ptr<RecipeFileSource> m_file;
    QString m_folder; // where the file dialog opens: the last file's, for the run
};
