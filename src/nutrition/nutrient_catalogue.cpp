/*
 * Holds the fixed table of nutrient names and units and turns it into the catalogue that is
 * indexed by nutrient number. The build step moves each entry up one slot and adds its storage
 * column, and nutrientLabel reads the finished table.
 */
#include "nutrition/nutrient_catalogue.h"

#include <QStringList>

namespace {

// An entry has no number of its own: its position plus one is the number. Reordering the table
// would renumber nutrients that saved selections and the nutrition label refer to, such as 14 for
// sodium.
struct CatalogueEntry {
    const char* name;
    const char* units;
};

// \u00B5 is the micro sign.
const CatalogueEntry kEntries[kNutrientCount] = {
    {"Water", "g"},
    {"Calories", "kcal"},
    {"Protein", "g"},
    {"Total lipid (fat)", "g"},
    {"Ash", "g"},
    {"Carbohydrate", "g"},
    {"Total dietary fiber", "g"},
    {"Total sugars", "g"},
    {"Calcium", "mg"},
    {"Iron", "mg"},
    {"Magnesium", "mg"},
    {"Phosphorus", "mg"},
    {"Potassium", "mg"},
    {"Sodium", "mg"},
    {"Zinc", "mg"},
    {"Copper", "mg"},
    {"Manganese", "mg"},
    {"Selenium", "\u00B5g"},
    {"Vitamin C", "mg"},
    {"Thiamin", "mg"},
    {"Riboflavin", "mg"},
    {"Niacin", "mg"},
    {"Pantothenic acid", "mg"},
    {"Vitamin B6", "mg"},
    {"Folate, total", "\u00B5g"},
    {"Folic acid", "\u00B5g"},
    {"Food folate", "\u00B5g"},
    {"Folate", "\u00B5g"},
    {"Vitamin B12", "\u00B5g"},
    {"Vitamin A (Intl Units)", "IU"},
    {"Vitamin A", "\u00B5g"},
    {"Retinol", "\u00B5g"},
    {"Vitamin E", "mg"},
    {"Vitamin K", "\u00B5g"},
    {"Alpha-carotene", "\u00B5g"},
    {"Beta-carotene", "\u00B5g"},
    {"Beta-cryptoxanthin", "\u00B5g"},
    {"Lycopene", "\u00B5g"},
    {"Lutein+zeazanthin", "\u00B5g"},
    {"Saturated fatty acids", "g"},
    {"Monounsaturated fatty acids", "g"},
    {"Polyunsaturated fatty acids", "g"},
    {"Cholesterol", "mg"},
    {"Trans Fat", "g"},
    {"Calories from Fat", "kcal"},
};

} // namespace

NutrCatalogue Build_Nutr_Catalogue() {
    NutrCatalogue catalogue;
    for (int n = 1; n <= kNutrientCount; ++n) {
        const CatalogueEntry& entry = kEntries[n - 1];
        // The micro sign takes two bytes in UTF-8, so a Latin-1 conversion would show two
        // characters for it.
        catalogue[n].Nutr_Name = QString::fromUtf8(entry.name);
        catalogue[n].Nutr_Units = QString::fromUtf8(entry.units);
        catalogue[n].Nutr_Field = nutrientColumn(n);
    }
    return catalogue;
}

// This is filled during static initialisation, so initialisers in other source files must not
// count on it being ready.
const NutrCatalogue Nutrient_Catalogue = Build_Nutr_Catalogue();

// The number is not checked and must lie within the array; 14 gives "Sodium (mg)".
QString nutrientLabel(int number) {
    const Nutr_Rec& entry = Nutrient_Catalogue[number];
    return entry.Nutr_Name + QStringLiteral(" (") + entry.Nutr_Units + QStringLiteral(")");
}
