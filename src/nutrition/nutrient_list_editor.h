#pragma once

#include "nutrition/nutrient_selection.h"

#include <QList>

// The Show and Hide lists of My Nutrient List as catalogue numbers, and
// every move the screen offers: up and down within a list, across by
// button, and drops within or across. The Show list never becomes empty.
// Each move answers the rows then selected (-1: nothing selected).
class NutrientListEditor {
public:
    enum class Side { Show, Hide };
    static constexpr int Unchanged = -2; // a list whose selection the move leaves alone
    struct Selected {
        int show = Unchanged;
        int hide = Unchanged;
    };

    void Load(const NutrientSelectionType& selection);
    const QList<int>& Items(Side side) const { return side == Side::Show ? m_show : m_hide; }
    NutrientSelectionType Selection() const;

    bool canReorder(Side side) const { return Items(side).size() > 1; }
    bool canHideShownNutrient() const { return m_show.size() > 1; }
    bool canShowHiddenNutrient() const { return !m_hide.isEmpty(); }

    // The row of the moved item afterwards (the same row when it could not move).
    int moveUp(Side side, int row);
    int moveDown(Side side, int row);
    // The selected item goes to the top of the other list, where it is selected;
    // its list selects the item now at its old place, or its last item.
    Selected hideShownNutrient(int showRow);
    Selected showHiddenNutrient(int hideRow);
    // Drops the item at fromRow before targetRow of the target list (-1, or a
    // row past the end, appends). False, and nothing moves, when the drop
    // would empty the Show list or names no item.
    bool Drop(Side from, int fromRow, Side to, int targetRow, Selected* selected);

private:
    QList<int>& items(Side side) { return side == Side::Show ? m_show : m_hide; }
    static int rowAfterRemoval(const QList<int>& list, int removedRow);

    QList<int> m_show;
    QList<int> m_hide;
};
