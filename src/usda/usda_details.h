#pragma once

#include "nutrition/nutrient_catalogue.h"

#include <QString>
#include <functional>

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

// The USDA food detail window, once it exists, takes the figures here.
using Show_USDA_Detail_Fn =
    std::function<void(const QString& caption, const Analysis_Type&, const SA_Type&)>;
extern Show_USDA_Detail_Fn Show_USDA_Detail;
// Whether that window is showing, and closing it; unset while it does not exist.
extern std::function<bool()> USDA_Detail_Showing;
extern std::function<void()> Close_USDA_Detail;
