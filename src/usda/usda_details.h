#pragma once

#include "nutrition/nutrient_catalogue.h"

#include <QString>

class TMDB;

// What the food detail shows of the current T_DESC row: its description,
// its 43 values per 100 grams formatted to the user's decimals, and its
// household gram weights as lines ("1 cup = 227 grams"), at most 20.
struct Usda_Food_Detail {
    QString caption;
    Analysis_Type values;
    SA_Type weights;
};

Usda_Food_Detail Read_Usda_Food_Detail(TMDB& mdb, int decimals);
