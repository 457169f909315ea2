#pragma once

#include <QList>
#include <QObject>

struct NutrientSelectionType;
class QAction;
class QMenuBar;

// The "View" menu of every analysis, overview and detail window: "All
// Nutrients" or "My Nutrient List" (checked at start). Choosing the item
// already checked does nothing; the other switches and emits View_Changed.
// Each window keeps its own view for the run.
class NutrientViewMenu : public QObject {
    Q_OBJECT
public:
    // The selection is the run's (it lives as long as the menu): a change to
    // the user's list shows at the next fill.
    NutrientViewMenu(QMenuBar* menuBar, const NutrientSelectionType& selection);

    QAction* menu_view_all_nutr;
    QAction* menu_view_my_nutr;

    bool allNutrients() const;
    // The catalogue numbers to show, in the user's order: all 45 (the Show
    // list, then the Hide list), or the Show list only.
    QList<int> shownNutrients() const;

    void menu_view_all_nutrClick();
    void menu_view_my_nutrClick();

signals:
    void viewChanged();

private:
    void choose(QAction* chosen, QAction* other);

    const NutrientSelectionType& m_selection;
};
