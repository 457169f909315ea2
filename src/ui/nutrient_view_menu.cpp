/*
 * Builds a checkable two-item View menu and turns the checked item into the list of nutrients to
 * show. A click goes through choose(), which leaves one item checked and emits viewChanged() only
 * on a real switch. A listener then calls shownNutrients(), which works from the selection held by
 * reference.
 */
#include "ui/nutrient_view_menu.h"

#include "nutrition/nutrient_selection.h"

#include <QMenuBar>

NutrientViewMenu::NutrientViewMenu(QMenuBar* menuBar, const NutrientSelectionType& selection)
    : QObject(menuBar), m_selection(selection) {
    QMenu* view = menuBar->addMenu(tr("View"));
    view->setObjectName(QStringLiteral("menuView"));
    menu_view_all_nutr = view->addAction(tr("All Nutrients"));
    menu_view_all_nutr->setObjectName(QStringLiteral("menu_view_all_nutr"));
    menu_view_my_nutr = view->addAction(tr("My Nutrient List"));
    menu_view_my_nutr->setObjectName(QStringLiteral("menu_view_my_nutr"));
    for (QAction* item : {menu_view_all_nutr, menu_view_my_nutr})
        item->setCheckable(true);
    menu_view_my_nutr->setChecked(true);
    // The check marks are set by choose(), never by the click itself.
    connect(menu_view_all_nutr, &QAction::triggered, this,
            &NutrientViewMenu::menu_view_all_nutrClick);
    connect(menu_view_my_nutr, &QAction::triggered, this,
            &NutrientViewMenu::menu_view_my_nutrClick);
}

bool NutrientViewMenu::allNutrients() const {
    return menu_view_all_nutr->isChecked();
}

// Both views keep the user's order: "All" is the Show list, then the Hide list.
QList<int> NutrientViewMenu::shownNutrients() const {
    // The leading :: reaches the free function, which this method's own name would otherwise hide.
    return ::shownNutrients(m_selection, allNutrients());
}

void NutrientViewMenu::menu_view_all_nutrClick() {
    choose(menu_view_all_nutr, menu_view_my_nutr);
}

void NutrientViewMenu::menu_view_my_nutrClick() {
    choose(menu_view_my_nutr, menu_view_all_nutr);
}

void NutrientViewMenu::choose(QAction* chosen, QAction* other) {
    // Qt has already toggled the clicked item when triggered arrives, so only the other item's
    // mark tells a switch. Clicking the checked item unchecks it; the next line checks it again
    // and no signal goes out.
    const bool switching = other->isChecked();
    chosen->setChecked(true);
    other->setChecked(false);
    if (switching)
        emit viewChanged();
}
