#pragma once

#include "data/row_list.h"

// Move Up and Move Down of an editor's grid: the current row swaps with its
// neighbour, both are drawn again and the moved row stays current. False
// when the row cannot move (first row up, last filled row down).
template <class Row, class ShowRow, class SetCurrent>
bool moveCurrentRow(Row_List<Row>& rows, int row, bool up, ShowRow showRow, SetCurrent setCurrent) {
    const int moved = up ? rows.Move_Up(row) : rows.Move_Down(row);
    if (moved == row)
        return false;
    showRow(row);
    showRow(moved);
    setCurrent(moved);
    return true;
}
