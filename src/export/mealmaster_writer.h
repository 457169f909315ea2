#pragma once

#include "recipes/recipe_store.h"

#include <QList>
#include <QString>

// Recipes as MealMaster text, in the layout the program's own MealMaster
// reader takes back: a header line, the title, an empty category line and
// the servings, the ingredients in columns (amount right-aligned in 1-7,
// unit code in 9-10, text from 12, long texts continued on "-" lines so no
// line reaches the reader's second column), then the notes as directions
// and the end line. A measure without a MealMaster code is written at the
// start of the text ("1    dozen Eggs"), where the reader looks for it; an
// amount too long for its columns starts the text with the measure, the
// columns left blank ("           1000.125 cup Flour").
namespace MealMasterWriter {

constexpr int kTextWidth = 30; // columns 12-41

QString recipeText(const RecipeRecord& recipe);
// The recipes one after another, an empty line between them.
QString text(const QList<RecipeRecord>& recipes);

} // namespace MealMasterWriter
