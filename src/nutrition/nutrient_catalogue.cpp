#include "nutrition/nutrient_catalogue.h"

#include <QStringList>

std::array<Nutr_Rec, Nutrient_Count + 1> Nutrient_Catalogue;

namespace {

struct CatalogueEntry {
    const char* name;
    const char* units;
    const char* field;
};

// \u00B5 is the micro sign.
const CatalogueEntry kEntries[Nutrient_Count] = {
    {"Water", "g", "WATER"},
    {"Calories", "kcal", "ENERG_KCAL"},
    {"Protein", "g", "PROTEIN"},
    {"Total lipid (fat)", "g", "LIPID_TOT"},
    {"Ash", "g", "ASH"},
    {"Carbohydrate", "g", "CARBOHYDRT"},
    {"Total dietary fiber", "g", "FIBER_TD"},
    {"Total sugars", "g", "SUGAR_TOT"},
    {"Calcium", "mg", "CALCIUM"},
    {"Iron", "mg", "IRON"},
    {"Magnesium", "mg", "MAGNESIUM"},
    {"Phosphorus", "mg", "PHOSPHORUS"},
    {"Potassium", "mg", "POTASSIUM"},
    {"Sodium", "mg", "SODIUM"},
    {"Zinc", "mg", "ZINC"},
    {"Copper", "mg", "COPPER"},
    {"Manganese", "mg", "MANGANESE"},
    {"Selenium", "\u00B5g", "SELENIUM"},
    {"Vitamin C", "mg", "VIT_C"},
    {"Thiamin", "mg", "THIAMIN"},
    {"Riboflavin", "mg", "RIBOFLAVIN"},
    {"Niacin", "mg", "NIACIN"},
    {"Pantothenic acid", "mg", "PANTO_ACID"},
    {"Vitamin B6", "mg", "VIT_B6"},
    {"Folate, total", "\u00B5g", "FOLATE_TOT"},
    {"Folic acid", "\u00B5g", "FOLIC_ACID"},
    {"Food folate", "\u00B5g", "FOOD_FOLATE"},
    {"Folate", "\u00B5g", "FOLATE_DFE"},
    {"Vitamin B12", "\u00B5g", "VIT_B12"},
    {"Vitamin A (Intl Units)", "IU", "VIT_A_IU"},
    {"Vitamin A", "\u00B5g", "VIT_A_RAE"},
    {"Retinol", "\u00B5g", "RETINOL"},
    {"Vitamin E", "mg", "VIT_E"},
    {"Vitamin K", "\u00B5g", "VIT_K"},
    {"Alpha-carotene", "\u00B5g", "ALPHA_CAROT"},
    {"Beta-carotene", "\u00B5g", "BETA_CAROT"},
    {"Beta-cryptoxanthin", "\u00B5g", "BETA_CRYPT"},
    {"Lycopene", "\u00B5g", "LYCOPENE"},
    {"Lutein+zeazanthin", "\u00B5g", "LUT+ZEA"},
    {"Saturated fatty acids", "g", "FA_SAT"},
    {"Monounsaturated fatty acids", "g", "FA_MONO"},
    {"Polyunsaturated fatty acids", "g", "FA_POLY"},
    {"Cholesterol", "mg", "CHOLESTERL"},
    {"Trans Fat", "g", "TRANS_FAT"},
    {"Calories from Fat", "kcal", "CALORIE_FROM_FAT"},
};

} // namespace

void Build_Nutr_Catalogue() {
    for (int n = 1; n <= Nutrient_Count; ++n)
        Nutrient_Catalogue[n].Nutr_Value = QStringLiteral("0");
    for (int n = 1; n <= Nutrient_Count; ++n) {
        const CatalogueEntry& entry = kEntries[n - 1];
        Nutrient_Catalogue[n].Nutr_Name = QString::fromUtf8(entry.name);
        Nutrient_Catalogue[n].Nutr_Units = QString::fromUtf8(entry.units);
        Nutrient_Catalogue[n].Nutr_Field = QString::fromUtf8(entry.field);
    }
}

QString Nutrient_Label(int number) {
    const Nutr_Rec& entry = Nutrient_Catalogue[number];
    return entry.Nutr_Name + QStringLiteral(" (") + entry.Nutr_Units + QStringLiteral(")");
}

QStringList Nutrient_Fields(int count) {
    QStringList fields;
    for (int n = 0; n < count; ++n)
        fields << QString::fromLatin1(kEntries[n].field);
    return fields;
}
