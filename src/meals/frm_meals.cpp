/*
 * Makes the meal and group windows out of the shared list, editor and analysis classes by giving
 * each a kind, its texts and, for most, a size. The texts are filled by position, so their order
 * must match the fields of CollectionListTexts and CollectionEditorTexts. The meal overview goes
 * further and supplies name, totals and charts to its base class; groups have none.
 */
#include "meals/frm_meals.h"

#include "data/tmdb.h"
#include "nutrition/figure_table.h"
#include "ui/screen_names.h"

// The closing false means that showing the list does not refill it; it relies on refreshList()
// being called after changes.
Tfrm_meal_list::Tfrm_meal_list(RunContext& context, TMDB& mdb, QWidget* parent)
    : CollectionListWindow(context, mdb, mealKind(),
                           {ScreenName::frm_meal_list, tr("Meals"), ScreenName::frm_meal_edit,
                            ScreenName::frm_meal_analysis, ScreenName::frm_meal_overview,
                            tr("Double click to edit Meal\r\nRight mouse click for Popup Menu"),
                            tr("Analysis"), false},
                           parent) {
    resize(195, 396);
}

// The two closing flags let a typed key mark the meal altered and let showing the editor clear
// that mark.
Tfrm_meal_edit::Tfrm_meal_edit(RunContext& context, TMDB& mdb, QWidget* parent)
    : CollectionEditWindow(context, mdb, mealKind(),
                           {ScreenName::frm_meal_edit, ScreenName::frm_meal_list, tr("New Meal"),
                            tr("Meal"), QString(),
                            tr("Drag & Drop recipes from the Recipe Pick List"),
                            tr("Enter description or comments for this Meal"), true, true},
                           parent) {}

Tfrm_meal_analysis::Tfrm_meal_analysis(RunContext& context, TMDB& mdb, QWidget* parent)
    : CollectionAnalysisWindow(context, mdb, mealKind(), ScreenName::frm_meal_analysis, parent) {
    setGeometry(324, 191, 696, 154);
}

Tfrm_meal_overview::Tfrm_meal_overview(TMDB& mdb, QWidget* parent)
    : DishOverviewWindow(mdb, ScreenName::frm_meal_overview, tr("  per serving analysis"), parent) {
    setGeometry(373, 237, 250, 432);
}

std::optional<QString> Tfrm_meal_overview::dishName(qint64 id) {
    const QString name = m_mdb.Get_Meal_Name(id);
    // A lost meal comes back as a fixed name, not as an error, so it is turned into "no name"
    // here.
    if (name == DbNames::kLostMeal)
        return std::nullopt;
    return name;
}

// The same calculation with the same decimal setting as in
// CollectionListWindow::menuOverviewClick(), so both ways to the overview give the same figures.
Analysis_Type Tfrm_meal_overview::dishTotals(qint64 id, QString* readFailure) {
    return Meal_Serving_Totals(m_mdb, id, m_mdb.Cust_Settings.Decimal_Pt, readFailure);
}

std::optional<DishCharts> Tfrm_meal_overview::dishCharts(qint64 id) {
    return mealCharts(m_mdb, id);
}

// The empty fifth text is the overview's name, and it keeps the Overview command out of the menus.
// The closing true refills the list each time it is shown.
Tfrm_group_list::Tfrm_group_list(RunContext& context, TMDB& mdb, QWidget* parent)
    : CollectionListWindow(context, mdb, groupKind(),
                           {ScreenName::frm_group_list, tr("Groups"), ScreenName::frm_group_edit,
                            ScreenName::frm_group_analysis, QString(),
                            tr("Double click to edit Group\r\nRight mouse click for Popup Menu"),
                            tr("Anaylsis"), true},
                           parent) {
    resize(195, 496);
}

// With both flags false, key presses alone do not mark a group altered, and showing the editor
// leaves the mark as it is.
Tfrm_group_edit::Tfrm_group_edit(RunContext& context, TMDB& mdb, QWidget* parent)
    : CollectionEditWindow(context, mdb, groupKind(),
                           {ScreenName::frm_group_edit, ScreenName::frm_group_list, tr("New Group"),
                            tr("Group"), tr("Enter the name for this Group"),
                            tr("Drag & Drop recipes from the Recipe PickList"),
                            tr("Enter description or comments for this Group"), false, false},
                           parent) {}

Tfrm_group_analysis::Tfrm_group_analysis(RunContext& context, TMDB& mdb, QWidget* parent)
    : CollectionAnalysisWindow(context, mdb, groupKind(), ScreenName::frm_group_analysis, parent) {
    setGeometry(319, 202, 696, 154);
}
