#pragma once

#include "import/recipe_source.h"
#include "recipes/recipe_store.h"

#include <QWidget>

class RunContext;
class QAction;
class QListWidget;
class QSplitter;
class QStatusBar;
class QTableWidget;

// The frame of the recipe import windows: a source's collections, the
// recipes of the chosen one and the ingredient lines of the chosen recipe;
// Import hands the ticked lines, split, to the recipe editor as a new
// recipe. Close only hides the window.
class RecipeSourceWindow : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString objectName;
        QString title;
        QString collectionHeading; // "Cookbook"
        QString collectionHint;
        QString recipeHint;
        QString lineHint;
    };

    void DS_RecipeDataChange();
    void Menu_ImportClick();

    QTableWidget* DBGrid2; // collections
    QTableWidget* DBGrid1; // recipes of the current collection
    QListWidget* CheckListBox;
    QSplitter* Splitter1;
    QSplitter* Splitter2;
    QAction* Menu_Import;
    QAction* Menu_Close;
    QStatusBar* StatusBar;

protected:
    RecipeSourceWindow(RunContext& context, const Texts& texts, QWidget* parent);

    // Lists the source's collections (the source outlives the window's use of it).
    void showSource(const RecipeSource* source);
    // The editor's rows of the ticked lines (their places in ingredientLines).
    virtual QList<IngredientRow> importedRows(const SourceRecipe& recipe, const QStringList& lines,
                                              const QList<int>& ticked) = 0;

private:
    RunContext& m_context;
    void fillRecipes();
    const SourceRecipe* currentRecipe() const;

    const RecipeSource* m_source = nullptr;
    QList<SourceRecipe> m_recipes; // of the current collection, as DBGrid1 shows them
};
