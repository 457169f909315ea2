#pragma once

#include "recipes/recipe_store.h"

#include <QByteArray>
#include <QList>

// Recipes as schema.org Recipe data in JSON-LD, as web pages carry them:
// "name", "recipeYield" ("4 servings"), "recipeIngredient" (each line as
// written: amount, measure, item) and "recipeInstructions" (a HowToStep
// for each line of the notes). One recipe is the data itself; several are
// the "@graph" of one document.
namespace SchemaRecipeWriter {

QByteArray json(const QList<RecipeRecord>& recipes);
// A web page showing the recipes, with the data in its
// <script type="application/ld+json"> block.
QByteArray page(const QList<RecipeRecord>& recipes);

// "1 1/2 cup Flour": the line as a cook reads it.
QString lineText(const IngredientRow& row);

} // namespace SchemaRecipeWriter
