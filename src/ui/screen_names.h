/*
 * Defines the strings under which screens are registered and looked up. Each constant is inline,
 * so all the files that include this header share one object instead of holding their own. The
 * registry uses the strings as hash keys, compared exactly and with case, so the code that adds a
 * screen and the code that asks for it must use the same constant.
 */
#pragma once

#include <QString>

// The name of every screen: its object name and its key in the screen
// registry. Written once here, so that a misspelt name does not compile.
namespace ScreenName {
// The order of these lines carries no meaning: the registry takes its order from the sequence of
// its add calls. In the frm_ constants the identifier and the string are the same.
inline const QString frm_100gram = QStringLiteral("frm_100gram");
inline const QString frm_about_box = QStringLiteral("frm_about_box");
inline const QString frm_browser = QStringLiteral("frm_browser");
inline const QString frm_calc = QStringLiteral("frm_calc");
inline const QString frm_excel = QStringLiteral("frm_excel");
inline const QString frm_group_analysis = QStringLiteral("frm_group_analysis");
inline const QString frm_group_edit = QStringLiteral("frm_group_edit");
inline const QString frm_group_list = QStringLiteral("frm_group_list");
inline const QString frm_keyboard = QStringLiteral("frm_keyboard");
inline const QString frm_legacy = QStringLiteral("frm_legacy");
inline const QString frm_main = QStringLiteral("frm_main");
inline const QString frm_meal_analysis = QStringLiteral("frm_meal_analysis");
inline const QString frm_meal_edit = QStringLiteral("frm_meal_edit");
inline const QString frm_meal_list = QStringLiteral("frm_meal_list");
inline const QString frm_meal_overview = QStringLiteral("frm_meal_overview");
inline const QString frm_meas_conv = QStringLiteral("frm_meas_conv");
// The constants with a k prefix differ from their strings, which drop the k and start in lower
// case: kNutritionLabel holds "nutritionLabel".
inline const QString kNutritionLabel = QStringLiteral("nutritionLabel");
inline const QString kRecipeFile = QStringLiteral("recipeFile");
inline const QString frm_meas_list = QStringLiteral("frm_meas_list");
inline const QString frm_meas_matrix = QStringLiteral("frm_meas_matrix");
inline const QString frm_pantry_cost = QStringLiteral("frm_pantry_cost");
inline const QString frm_pantry_edit = QStringLiteral("frm_pantry_edit");
inline const QString frm_pantry_list = QStringLiteral("frm_pantry_list");
inline const QString kPreferredMeasures = QStringLiteral("preferredMeasures");
inline const QString frm_pref_misc = QStringLiteral("frm_pref_misc");
inline const QString kPreferredNutrients = QStringLiteral("preferredNutrients");
inline const QString frm_rcpe_analysis = QStringLiteral("frm_rcpe_analysis");
inline const QString frm_rcpe_edit = QStringLiteral("frm_rcpe_edit");
inline const QString frm_rcpe_list = QStringLiteral("frm_rcpe_list");
inline const QString frm_rcpe_overview = QStringLiteral("frm_rcpe_overview");
// The "Shopping List..." command looks its window up under this name; if no screen is registered
// under it, the command opens nothing.
inline const QString kShoppingList = QStringLiteral("shoppingList");
inline const QString kMenuPrices = QStringLiteral("menuPrices");
inline const QString frm_splash = QStringLiteral("frm_splash");
inline const QString frm_usda_detail = QStringLiteral("frm_usda_detail");
inline const QString frm_usda_list = QStringLiteral("frm_usda_list");
} // namespace ScreenName
