#pragma once

#include "import/frm_recipe_source.h"
#include "import/legacy_recipes.h"

class RunContext;
class TMDB;

// Import ingredients from the older recipe program: its cookbooks, the
// recipes of the chosen cookbook and the ingredient lines of the chosen
// recipe, ticked ones handed to the recipe editor as a new recipe. The
// tables, once open, stay open for the run.
class Tfrm_legacy : public RecipeSourceWindow {
    Q_OBJECT
public:
    Tfrm_legacy(RunContext& context, TMDB& mdb, QWidget* parent = nullptr);

    // The main window's command: opens the tables (from the stored folder,
    // else from one the user picks) and shows the window.
    void openLegacyImport();

protected:
    QList<IngredientRow> importedRows(const SourceRecipe& recipe, const QStringList& lines,
                                      const QList<int>& ticked) override;

private:
    bool openTables(const QString& folder);

    TMDB& m_mdb;
    LegacyRecipes m_legacy;
};
