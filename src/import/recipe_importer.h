#pragma once

#include "recipes/recipe_store.h"

#include <QList>
#include <QString>

// What an import screen may ask of the recipe editor, which it finds through
// the screen registry: take a recipe from a RecipeSource as a new,
// unsaved recipe for the user to match to the pantry and save.
class RecipeImporter {
public:
    virtual ~RecipeImporter() = default;
    // False, with nothing taken, when the user kept the editor's unsaved
    // changes. Rows beyond the editor's grid are not taken; the notes go to
    // the recipe's notes.
    virtual bool importRecipe(const QString& name, const QString& servings,
                              const QList<IngredientRow>& rows, const QString& notes) = 0;
};
