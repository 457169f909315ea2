#pragma once

#include "recipes/recipe_store.h"

#include <QList>

// The recipe editor's 99 ingredient rows, kept together at the top: the
// grid's commands without the widget. Rows count from 0 here.
class Ingredient_List {
public:
    Ingredient_List() { Clear(); }

    void Clear();
    void Load(const QList<Ingredient_Row>& rows); // at most 99
    const Ingredient_Row& At(int row) const { return m_rows.at(row); }
    void Set(int row, const Ingredient_Row& values) { m_rows[row] = values; }
    int Size() const { return int(m_rows.size()); }
    int Filled_Count() const;
    bool Filled(int row) const { return row >= 0 && row < Size() && m_rows.at(row).Filled(); }

    // The first row whose three visible cells are empty; -1 when all are filled.
    int First_Empty() const;
    // Every row below moves up by one; the last becomes empty.
    void Remove(int row);
    // The current row afterwards (unchanged when the move is not possible).
    int Move_Up(int row);
    int Move_Down(int row);
    // The rows a save writes, in order: those with an amount.
    QList<Ingredient_Row> Saved_Rows() const;

private:
    QList<Ingredient_Row> m_rows;
};
