/*
 * Copies the rows with an amount in grid order, closing the gaps between them.
 */
#include "recipes/ingredient_list.h"

QList<Ingredient_Row> Ingredient_List::Saved_Rows() const {
    QList<Ingredient_Row> saved;
    for (const Ingredient_Row& row : Rows())
        if (!row.amount.isEmpty())
            saved << row;
    return saved;
}
