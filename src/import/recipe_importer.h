#pragma once

#include "recipes/recipe_store.h"

#include <QList>
#include <QString>

// What a screen of another subsystem may ask of the recipe editor, which it
// finds through the screen registry: take a recipe from elsewhere as a new,
// unsaved recipe for the user to match to the pantry and save.
class Recipe_Importer {
public:
    virtual ~Recipe_Importer() = default;
    // False, with nothing taken, when the user kept the editor's unsaved
    // changes. Rows beyond the editor's grid are not taken.
    virtual bool Import_Recipe(const QString& name, const QString& servings,
                               const QList<Ingredient_Row>& rows) = 0;
};
