#include "recipes/ingredient_list.h"

void Ingredient_List::Clear() {
    m_rows = QList<Ingredient_Row>(Recipes::Grid_Rows);
}

void Ingredient_List::Load(const QList<Ingredient_Row>& rows) {
    Clear();
    for (int i = 0; i < rows.size() && i < Size(); ++i)
        m_rows[i] = rows.at(i);
}

int Ingredient_List::Filled_Count() const {
    int count = 0;
    while (count < Size() && m_rows.at(count).Filled())
        ++count;
    return count;
}

int Ingredient_List::First_Empty() const {
    for (int row = 0; row < Size(); ++row)
        if (!m_rows.at(row).Filled())
            return row;
    return -1;
}

void Ingredient_List::Remove(int row) {
    if (row < 0 || row >= Size())
        return;
    m_rows.removeAt(row);
    m_rows.append(Ingredient_Row());
}

int Ingredient_List::Move_Up(int row) {
    if (row <= 0 || row >= Size())
        return row;
    m_rows.swapItemsAt(row, row - 1);
    return row - 1;
}

int Ingredient_List::Move_Down(int row) {
    if (row < 0 || row + 1 >= Size() || m_rows.at(row + 1).amount.isEmpty())
        return row;
    m_rows.swapItemsAt(row, row + 1);
    return row + 1;
}

QList<Ingredient_Row> Ingredient_List::Saved_Rows() const {
    QList<Ingredient_Row> saved;
    for (const Ingredient_Row& row : m_rows)
        if (!row.amount.isEmpty())
            saved << row;
    return saved;
}
