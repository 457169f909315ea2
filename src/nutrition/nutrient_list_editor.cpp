/*
 * Edits a nutrient selection as two ordered lists, shown and hidden. Load splits the selection at
 * its shown count, the moves reorder a list or carry one number across, and Selection joins the
 * lists again with the shown ones first. A move takes a number out and puts it back once, so none
 * is lost or doubled.
 */
#include "nutrition/nutrient_list_editor.h"

void NutrientListEditor::Load(const NutrientSelectionType& selection) {
    m_show.clear();
    m_hide.clear();
    // With a shown count of 8, the first 8 numbers go to Show and the rest to Hide.
    for (int i = 0; i < kNutrientCount; ++i)
        (i < selection.shownCount ? m_show : m_hide) << selection.Order[size_t(i)];
}

NutrientSelectionType NutrientListEditor::Selection() const {
    NutrientSelectionType selection;
    selection.shownCount = int(m_show.size());
    int at = 0;
    for (const QList<int>* list : {&m_show, &m_hide})
        for (int number : *list)
            if (at < kNutrientCount)
                selection.Order[size_t(at++)] = number;
    return selection;
}

// The first row, or a row outside the list, comes back unchanged, so the caller can select the
// result either way.
int NutrientListEditor::moveUp(Side side, int row) {
    QList<int>& list = items(side);
    if (row <= 0 || row >= list.size())
        return row;
    list.swapItemsAt(row, row - 1);
    return row - 1;
}

int NutrientListEditor::moveDown(Side side, int row) {
    QList<int>& list = items(side);
    if (row < 0 || row >= list.size() - 1)
        return row;
    list.swapItemsAt(row, row + 1);
    return row + 1;
}

// Expects the list after the removal. With 3 items left, removing row 1 selects row 1, the item
// that moved up, while removing row 3 selects row 2, the new last one.
int NutrientListEditor::rowAfterRemoval(const QList<int>& list, int removedRow) {
    if (list.isEmpty())
        return -1;
    return qMin(removedRow, int(list.size()) - 1);
}

NutrientListEditor::Selected NutrientListEditor::hideShownNutrient(int showRow) {
    // A refused move returns both rows as Unchanged, so the screen keeps its selections.
    if (!canHideShownNutrient() || showRow < 0 || showRow >= m_show.size())
        return {};
    m_hide.prepend(m_show.takeAt(showRow));
    return {rowAfterRemoval(m_show, showRow), 0};
}

NutrientListEditor::Selected NutrientListEditor::showHiddenNutrient(int hideRow) {
    if (!canShowHiddenNutrient() || hideRow < 0 || hideRow >= m_hide.size())
        return {};
    m_show.prepend(m_hide.takeAt(hideRow));
    return {0, rowAfterRemoval(m_hide, hideRow)};
}

bool NutrientListEditor::Drop(Side from, int fromRow, Side to, int targetRow,
                                Selected* selected) {
    QList<int>& source = items(from);
    if (fromRow < 0 || fromRow >= source.size())
        return false;
    // This must be tested before takeAt changes anything. Moving a single item within Show is
    // still allowed.
    if (from == Side::Show && to == Side::Hide && m_show.size() <= 1)
        return false; // the Show list keeps at least one nutrient
    const int number = source.takeAt(fromRow);
    QList<int>& target = items(to);
    const int at = targetRow < 0 || targetRow > target.size() ? int(target.size()) : targetRow;
    target.insert(at, number);
    if (selected) {
        *selected = Selected{};
        // The target selects the dropped item; a source other than the
        // target selects as the buttons do.
        (to == Side::Show ? selected->show : selected->hide) = at;
        // In a drop within one list, source and target are the same list, and the other list's
        // selection stays Unchanged.
        if (from != to)
            (from == Side::Show ? selected->show : selected->hide) =
                rowAfterRemoval(source, fromRow);
    }
    return true;
}
