#pragma once

// Shared by the recipe screen tests: a small pantry and stored recipes.
#include "pantry_fixture.h"
#include "recipes/recipe_store.h"
#include "ui/screen_names.h"

inline void addTestPantry() {
    addPantryItem("Flour", "cup", 0.25);
    addPantryItem("Butter", "tbsp", 0.1);
    addPantryItem("Eggs", "each", 0.2);
}

// A stored recipe with its lines (amount, measure, pantry item name).
inline qint64 addTestRecipe(const QString& name, const QList<QStringList>& lines,
                            const QString& servings = QStringLiteral("4")) {
    RecipeRecord recipe;
    recipe.name = name;
    recipe.servings = servings;
    for (const QStringList& line : lines)
        recipe.rows << IngredientRow{line.at(0), line.at(1), line.at(2),
                                      MDB->Get_Pantry_ID(line.at(2))};
    return Recipes::save(*MDB, true, 0, recipe);
}

// A list window (recipes, meals, groups) shown with its first entry current,
// as a click on the entry leaves it.
template <class List> List* showListAtFirstEntry(const QString& name) {
    auto* list = testRun().screens().screen<List>(name);
    list->show();
    list->ListBox->setCurrentRow(0);
    return list;
}
