/*
 * Fills the run's screen registry with one entry per screen: its name, a function that makes it
 * and, for some, a mark that it belongs to the saved window layout. Nothing is built here; a
 * function runs when its screen is first asked for, by a user's action or by Restore_Desktop, and
 * is handed the owner window. The functions share the run context and the data module, which they
 * hold by reference.
 */
#include "app/screen_table.h"

#include "app/frm_browser.h"
#include "data/tmdb.h"
#include "import/frm_legacy.h"
#include "import/frm_recipe_file.h"
#include "meals/frm_meals.h"
#include "measures/frm_meas_conv.h"
#include "measures/frm_meas_list.h"
#include "measures/frm_meas_matrix.h"
#include "measures/frm_pref_meas.h"
#include "nutrient_list/frm_pref_nutr.h"
#include "pantry/frm_100gram.h"
#include "pantry/frm_pantry_cost.h"
#include "pantry/frm_pantry_edit.h"
#include "pantry/frm_pantry_list.h"
#include "recipes/frm_menu_prices.h"
#include "recipes/frm_rcpe_analysis.h"
#include "recipes/frm_rcpe_edit.h"
#include "recipes/frm_rcpe_list.h"
#include "recipes/frm_rcpe_overview.h"
#include "recipes/frm_shopping_list.h"
#include "ui/frm_nutrition_label.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"
#include "usda/frm_usda_detail.h"
#include "usda/frm_usda_list.h"

// Both arguments must outlive the last call of any function registered here, since the lambdas
// keep references to them. runApplication sees to this by declaring both before the main window
// and resetting the registry once the event loop has ended.
void registerScreens(RunContext& context, TMDB& mdb) {
    ScreenRegistry& registry = context.screens();
    constexpr bool kInLayout = true;
    // The order of the entries marked kInLayout counts: Save_Desktop_Layout walks their names and
    // lists the visible windows in that order after the main window. With the recipe and pantry
    // lists open, the recipe list's place comes first.
    registry.add(
        ScreenName::frm_meal_list,
        [&context, &mdb](QWidget* owner) { return new Tfrm_meal_list(context, mdb, owner); },
        kInLayout);
    registry.add(
        ScreenName::frm_rcpe_list,
        [&context, &mdb](QWidget* owner) { return new Tfrm_rcpe_list(context, mdb, owner); },
        kInLayout);
    registry.add(
        ScreenName::frm_usda_list,
        [&context, &mdb](QWidget* owner) { return new Tfrm_usda_list(context, mdb, owner); },
        kInLayout);
    registry.add(
        ScreenName::frm_pantry_list,
        [&context, &mdb](QWidget* owner) { return new Tfrm_pantry_list(context, mdb, owner); },
        kInLayout);
    registry.add(
        ScreenName::frm_group_list,
        [&context, &mdb](QWidget* owner) { return new Tfrm_group_list(context, mdb, owner); },
        kInLayout);
    // A screen whose constructor takes no run context captures mdb alone.
    registry.add(
        ScreenName::frm_meas_matrix,
        [&mdb](QWidget* owner) { return new Tfrm_meas_matrix(mdb, owner); }, kInLayout);
    registry.add(
        ScreenName::frm_meas_list,
        [&context, &mdb](QWidget* owner) { return new Tfrm_meas_list(context, mdb, owner); },
        kInLayout);
    // Program_Dir is read when the browser is made, not when it is registered. Restore_Desktop
    // looks for the page in that same folder first, and leaves the browser unmade when the page is
    // not there.
    registry.add(
        ScreenName::frm_browser,
        [&mdb](QWidget* owner) { return new Tfrm_browser(mdb.Program_Dir, owner); }, kInLayout);
    // From here on kInLayout is not passed, so these entries do not ask for a place in the saved
    // layout. A screen that should come back at the next start has to be registered with the mark.
    registry.add(ScreenName::frm_100gram,
                 [&mdb](QWidget* owner) { return new Tfrm_100gram(mdb, owner); });
    registry.add(ScreenName::frm_rcpe_edit, [&context, &mdb](QWidget* owner) {
        return new Tfrm_rcpe_edit(context, mdb, owner);
    });
    registry.add(ScreenName::frm_rcpe_analysis, [&context, &mdb](QWidget* owner) {
        return new Tfrm_rcpe_analysis(context, mdb, owner);
    });
    registry.add(ScreenName::frm_rcpe_overview,
                 [&mdb](QWidget* owner) { return new Tfrm_rcpe_overview(mdb, owner); });
    registry.add(ScreenName::frm_meal_edit, [&context, &mdb](QWidget* owner) {
        return new Tfrm_meal_edit(context, mdb, owner);
    });
    registry.add(ScreenName::frm_meal_analysis, [&context, &mdb](QWidget* owner) {
        return new Tfrm_meal_analysis(context, mdb, owner);
    });
    registry.add(ScreenName::frm_meal_overview,
                 [&mdb](QWidget* owner) { return new Tfrm_meal_overview(mdb, owner); });
    registry.add(ScreenName::frm_group_edit, [&context, &mdb](QWidget* owner) {
        return new Tfrm_group_edit(context, mdb, owner);
    });
    registry.add(ScreenName::frm_group_analysis, [&context, &mdb](QWidget* owner) {
        return new Tfrm_group_analysis(context, mdb, owner);
    });
    registry.add(ScreenName::frm_pantry_edit, [&context, &mdb](QWidget* owner) {
        return new Tfrm_pantry_edit(context, mdb, owner);
    });
    registry.add(ScreenName::frm_pantry_cost,
                 [&mdb](QWidget* owner) { return new Tfrm_pantry_cost(mdb, owner); });
    registry.add(ScreenName::frm_meas_conv,
                 [&mdb](QWidget* owner) { return new Tfrm_meas_conv(mdb, owner); });
    registry.add(ScreenName::kPreferredMeasures,
                 [&mdb](QWidget* owner) { return new Tfrm_pref_meas(mdb, owner); });
    registry.add(ScreenName::frm_usda_detail,
                 [&mdb](QWidget* owner) { return new Tfrm_usda_detail(mdb, owner); });
    registry.add(ScreenName::frm_legacy,
                 [&context, &mdb](QWidget* owner) { return new Tfrm_legacy(context, mdb, owner); });
    // Cust_Settings is looked up as the window is made, so the label starts from the settings as
    // they are then, not as they were at registration.
    registry.add(ScreenName::kNutritionLabel, [&mdb](QWidget* owner) {
        return new NutritionLabelWindow(mdb.Cust_Settings, owner);
    });
    registry.add(ScreenName::kRecipeFile, [&context, &mdb](QWidget* owner) {
        return new RecipeFileWindow(context, mdb, owner);
    });
    registry.add(ScreenName::kShoppingList,
                 [&mdb](QWidget* owner) { return new ShoppingListWindow(mdb, owner); });
    registry.add(ScreenName::kMenuPrices,
                 [&mdb](QWidget* owner) { return new MenuPricesWindow(mdb, owner); });
    registry.add(ScreenName::kPreferredNutrients,
                 [&mdb](QWidget* owner) { return new Tfrm_pref_nutr(mdb, owner); });
}
