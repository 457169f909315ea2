/*
 * Collects the rows whose amount is not empty, keeping their order.
 */
#include "recipes/ingredient_list.h"

QList<IngredientRow> IngredientList::savedRows() const {
    QList<IngredientRow> saved;
    for (const IngredientRow& row : Rows())
        if (!row.amount.isEmpty())
            saved << row;
    return saved;
}
