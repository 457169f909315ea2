/*
 * Maps nutrient numbers to storage columns and tables to the column that gives their posting
 * order. Numbers start at 1 and the array at 0, and nutrientColumn makes that shift for
 * nutrientFields too.
 */
#include "data/db_names.h"

#include <QHash>

namespace {
// Position decides the number, so moving an entry would tie a nutrient to another column.
// "LUT+ZEA" needs quoting in SQL because of its plus sign.
const char* const kNutrientColumns[kNutrientCount] = {
    "WATER",      "ENERG_KCAL",  "PROTEIN",    "LIPID_TOT", "ASH",
    "CARBOHYDRT", "FIBER_TD",    "SUGAR_TOT",  "CALCIUM",   "IRON",
    "MAGNESIUM",  "PHOSPHORUS",  "POTASSIUM",  "SODIUM",    "ZINC",
    "COPPER",     "MANGANESE",   "SELENIUM",   "VIT_C",     "THIAMIN",
    "RIBOFLAVIN", "NIACIN",      "PANTO_ACID", "VIT_B6",    "FOLATE_TOT",
    "FOLIC_ACID", "FOOD_FOLATE", "FOLATE_DFE", "VIT_B12",   "VIT_A_IU",
    "VIT_A_RAE",  "RETINOL",     "VIT_E",      "VIT_K",     "ALPHA_CAROT",
    "BETA_CAROT", "BETA_CRYPT",  "LYCOPENE",   "LUT+ZEA",   "FA_SAT",
    "FA_MONO",    "FA_POLY",     "CHOLESTERL", "TRANS_FAT", "CALORIE_FROM_FAT"};
} // namespace

// 1 gives WATER and 45 CALORIE_FROM_FAT; 0 or 46 gives an empty string.
QString nutrientColumn(int number) {
    if (number < 1 || number > kNutrientCount)
        return QString();
    return QString::fromLatin1(kNutrientColumns[number - 1]);
}

// A count of 43 stops at CHOLESTERL; zero or less gives an empty list.
QStringList nutrientFields(int count) {
    QStringList fields;
    for (int n = 1; n <= count && n <= kNutrientCount; ++n)
        fields << nutrientColumn(n);
    return fields;
}

QString postingOrder(const QString& table) {
    static const QHash<QString, QString> kKeys{
        {DbNames::kPantry, DbNames::kPantryId}, {DbNames::kRecipe, DbNames::kRcpeId},
        {DbNames::kMeal, DbNames::kMealId},     {DbNames::kGroup, DbNames::kGroupId},
        {DbNames::kMeas, DbNames::kMeasId},     {DbNames::kNutrNames, DbNames::kNutrNo}};
    return kKeys.value(table, QStringLiteral("rowid"));
}
