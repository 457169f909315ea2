#pragma once

#include "data/db_names.h"

#include <QString>
#include <array>

// One nutrient the program knows: its name, unit and storage column. The
// pantry item editor keeps its working values in its own Pantry_Item, so the
// catalogue never changes and no two screens share a value.
struct Nutr_Rec {
    QString Nutr_Name;
    QString Nutr_Units;
    QString Nutr_Field;
};

using NutrCatalogue = std::array<Nutr_Rec, kNutrientCount + 1>;

// The built-in table, built once when the program loads. Entries numbered 1
// to 45; index 0 is unused so numbers index directly.
extern const NutrCatalogue Nutrient_Catalogue;

// The table from its built-in values; every build gives the same catalogue.
NutrCatalogue Build_Nutr_Catalogue();

// The row or column heading of a nutrient: name, " (", unit, ")".
QString nutrientLabel(int number);

// One set of formatted figures handed from a computing screen to a showing one.
struct Analysis_Type {
    QString Cost;
    std::array<QString, kNutrientCount + 1> Values; // indexed 1 to 45
};

// Up to 20 text lines (the gram weights of a USDA food).
struct SA_Type {
    static constexpr int kLineCount = 20;
    std::array<QString, kLineCount + 1> Lines; // indexed 1 to 20
};
