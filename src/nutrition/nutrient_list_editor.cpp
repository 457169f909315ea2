/*
 * Splits a nutrient selection into two working lists, lets the user's moves rearrange them, and
 * joins them again into a selection. Load comes first and fills both lists; each move then changes
 * them in place and reports which rows to select; Selection reads the result. Moves only relocate
 * numbers, so none is lost or duplicated between the two calls.
 */
#include "nutrition/nutrient_list_editor.h"

// With Shown_Count 8, the first 8 numbers of Order go to Show and the other 37 to Hide. Earlier
// contents are dropped.
void Nutrient_List_Editor::Load(const Nutrient_Selection_Type& selection) {
    m_show.clear();
    m_hide.clear();
    for (int i = 0; i < Nutrient_Count; ++i)
        (i < selection.Shown_Count ? m_show : m_hide) << selection.Order[size_t(i)];
}

Nutrient_Selection_Type Nutrient_List_Editor::Selection() const {
    Nutrient_Selection_Type selection;
    selection.Shown_Count = int(m_show.size());
    int at = 0;
    // Show goes before Hide because Shown_Count marks the boundary within the single Order array;
    // the check on the position keeps writes inside that array.
    for (const QList<int>* list : {&m_show, &m_hide})
        for (int number : *list)
            if (at < Nutrient_Count)
                selection.Order[size_t(at++)] = number;
    return selection;
}

int Nutrient_List_Editor::Move_Up(Side side, int row) {
    QList<int>& list = items(side);
    if (row <= 0 || row >= list.size())
        return row;
    list.swapItemsAt(row, row - 1);
    return row - 1;
}

int Nutrient_List_Editor::Move_Down(Side side, int row) {
    QList<int>& list = items(side);
    if (row < 0 || row >= list.size() - 1)
        return row;
    list.swapItemsAt(row, row + 1);
    return row + 1;
}

// Expects the list after the removal. Taking row 4 of 5 leaves 4 items, so row 3 is selected;
// taking row 1 keeps row 1, now the next item.
int Nutrient_List_Editor::rowAfterRemoval(const QList<int>& list, int removedRow) {
    if (list.isEmpty())
        return -1;
    return qMin(removedRow, int(list.size()) - 1);
}

Nutrient_List_Editor::Selected Nutrient_List_Editor::Show_To_Hide(int showRow) {
    if (!Can_Show_To_Hide() || showRow < 0 || showRow >= m_show.size())
        return {};
    m_hide.prepend(m_show.takeAt(showRow));
    return {rowAfterRemoval(m_show, showRow), 0};
}

Nutrient_List_Editor::Selected Nutrient_List_Editor::Hide_To_Show(int hideRow) {
    if (!Can_Hide_To_Show() || hideRow < 0 || hideRow >= m_hide.size())
        return {};
    m_show.prepend(m_hide.takeAt(hideRow));
    return {0, rowAfterRemoval(m_hide, hideRow)};
}

bool Nutrient_List_Editor::Drop(Side from, int fromRow, Side to, int targetRow,
                                Selected* selected) {
    QList<int>& source = items(from);
    if (fromRow < 0 || fromRow >= source.size())
        return false;
    if (from == Side::Show && to == Side::Hide && m_show.size() <= 1)
        return false; // the Show list keeps at least one nutrient
    const int number = source.takeAt(fromRow);
    QList<int>& target = items(to);
    // The target row is checked after the item has been taken out, so within one list the size
    // here is already one smaller.
    const int at = targetRow < 0 || targetRow > target.size() ? int(target.size()) : targetRow;
    target.insert(at, number);
    if (selected) {
        *selected = Selected{};
        // The target selects the dropped item; a source other than the
        // target selects as the buttons do.
        (to == Side::Show ? selected->show : selected->hide) = at;
        if (from != to)
            (from == Side::Show ? selected->show : selected->hide) =
                rowAfterRemoval(source, fromRow);
    }
    return true;
}
