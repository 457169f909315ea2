#pragma once

#include <QString>
#include <array>

// One nutrient the program knows: its name, unit, storage column and the
// working value the pantry item editor fills.
struct Nutr_Rec {
    QString Nutr_Name;
    QString Nutr_Units;
    QString Nutr_Field;
    QString Nutr_Value;
};

constexpr int Nutrient_Count = 45;
constexpr int USDA_Nutrient_Count = 43; // entries 44 and 45 exist only in the pantry

// Entries numbered 1 to 45; index 0 is unused so numbers index directly.
extern std::array<Nutr_Rec, Nutrient_Count + 1> Nutrient_Catalogue;

void Build_Nutr_Catalogue();

// The row or column heading of a nutrient: name, " (", unit, ")".
QString Nutrient_Label(int number);

// The storage columns of entries 1..count, in catalogue order; needs no build.
QStringList Nutrient_Fields(int count = Nutrient_Count);

// One set of formatted figures handed from a computing screen to a showing one.
struct Analysis_Type {
    QString Cost;
    std::array<QString, Nutrient_Count + 1> Values; // indexed 1 to 45
};

// Up to 20 text lines (the gram weights of a USDA food).
struct SA_Type {
    static constexpr int Line_Count = 20;
    std::array<QString, Line_Count + 1> Lines; // indexed 1 to 20
};
