#pragma once

#include "data/row_list.h"
#include "recipes/recipe_store.h"

// The recipe editor's 99 ingredient rows.
class IngredientList : public GridRows<IngredientRow> {
public:
    IngredientList() : GridRows(Recipes::kGridRows) {}
    // The rows a save writes, in order: those with an amount.
    QList<IngredientRow> savedRows() const;
};
