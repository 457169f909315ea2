#pragma once

#include <QList>
#include <QObject>

struct Nutrient_Selection_Type;
class QAction;
class QMenuBar;

// The "View" menu of every analysis, overview and detail window: "All
// Nutrients" or "My Nutrient List" (checked at start). Choosing the item
// already checked does nothing; the other switches and emits View_Changed.
// Each window keeps its own view for the run.
class Nutrient_View_Menu : public QObject {
    Q_OBJECT
public:
    // The selection is the run's (it lives as long as the menu): a change to
    // the user's list shows at the next fill.
    Nutrient_View_Menu(QMenuBar* menuBar, const Nutrient_Selection_Type& selection);

    QAction* menu_view_all_nutr;
    QAction* menu_view_my_nutr;

    bool All_Nutrients() const;
    // The catalogue numbers to show, in the user's order: all 45 (the Show
    // list, then the Hide list), or the Show list only.
    QList<int> Shown_Nutrients() const;

    void menu_view_all_nutrClick();
    void menu_view_my_nutrClick();

signals:
    void View_Changed();

private:
    void choose(QAction* chosen, QAction* other);

    const Nutrient_Selection_Type& m_selection;
};
