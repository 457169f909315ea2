#pragma once

#include "data/row_list.h"
#include "recipes/recipe_store.h"

// The recipe editor's 99 ingredient rows.
class Ingredient_List : public Row_List<Ingredient_Row> {
public:
    Ingredient_List() : Row_List(Recipes::Grid_Rows) {}
    // The rows a save writes, in order: those with an amount.
    QList<Ingredient_Row> Saved_Rows() const;
};
