#pragma once

#include <QString>
#include <QStringList>

// The names of the stored tables and of the nutrient columns, in one place:
// the schema, the data module and every computation spell them from here.
namespace DbNames {
inline const QString Pantry = QStringLiteral("T_Pantry");
inline const QString Recipe = QStringLiteral("T_Recipe");
inline const QString Ingredient = QStringLiteral("T_Indg");
inline const QString Meal = QStringLiteral("T_Meal");
inline const QString kMealChild = QStringLiteral("T_Meal_Child");
inline const QString Group = QStringLiteral("T_Group");
inline const QString kGroupChild = QStringLiteral("T_Group_Child");
inline const QString Meas = QStringLiteral("T_Meas");
inline const QString kMeasConv = QStringLiteral("T_Meas_Conv");
inline const QString Cust = QStringLiteral("T_CUST");
inline const QString Desktop = QStringLiteral("T_DESKTOP");
inline const QString kNutrNames = QStringLiteral("T_NUTR_NAMES");
inline const QString Desc = QStringLiteral("T_DESC");
inline const QString Usda = QStringLiteral("T_USDA");
inline const QString Weight = QStringLiteral("T_WEIGHT");
inline const QString Version = QStringLiteral("T_VERSION");

// What a screen shows in place of the name of a row that is gone.
inline const QString kLostPantry = QStringLiteral("*** Lost Pantry Item ****");
inline const QString kLostRecipe = QStringLiteral("*** Lost Recipe ****");
inline const QString kLostMeal = QStringLiteral("*** Lost Meal ****");
inline const QString kLostGroup = QStringLiteral("*** Lost Group ****");
} // namespace DbNames

constexpr int kNutrientCount = 45;
constexpr int kUsdaNutrientCount = 43; // entries 44 and 45 exist only in the pantry

// The storage column of nutrient n (1..45), the same in T_Pantry and T_USDA.
QString nutrientColumn(int number);
// The storage columns of nutrients 1..count, in catalogue order.
QStringList nutrientFields(int count = kNutrientCount);
