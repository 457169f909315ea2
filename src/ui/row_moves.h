#pragma once

#include "data/row_list.h"

// Move Up and Move Down of an editor's grid: the current row swaps with its
// neighbour, both are drawn again and the moved row stays current. False
// when the row cannot move (first row up, last filled row down).
template <class Row, class ShowRow, class SetCurrent>
bool moveCurrentRow(GridRows<Row>& rows, int row, bool up, ShowRow showRow, SetCurrent setCurrent) {
    const int moved = up ? rows.moveUp(row) : rows.moveDown(row);
    if (moved == row)
        return false;
    showRow(row);
    showRow(moved);
    setCurrent(moved);
    return true;
}
