#pragma once

#include "nutrition/nutrient_catalogue.h"

#include <QString>
#include <optional>

class TMDB;

// What the food detail shows of the current T_DESC row: its description,
// its 43 values per 100 grams formatted to the user's decimals, and its
// household gram weights as lines ("1 cup = 227 grams"), at most 20.
struct UsdaFoodDetail {
    QString caption;
    Analysis_Type values;
    SA_Type weights;
};

UsdaFoodDetail readUsdaFoodDetail(TMDB& mdb, int decimals);

// The package of a branded food, as its label gives it; each part empty
// when the food has none (every generic food).
struct UsdaPackage {
    QString brand;   // "BARILLA (Barilla America, Inc.)"
    QString barcode; // the GTIN/UPC as published
    QString serving; // "2 oz (56 g)"
    bool isEmpty() const { return brand.isEmpty() && barcode.isEmpty() && serving.isEmpty(); }
};
UsdaPackage usdaPackage(TMDB& mdb, const QString& ndbNo);

// The description of a food, read through a statement of its own; none
// when the release has no such food.
std::optional<QString> usdaDescription(TMDB& mdb, const QString& ndbNo);

// Every household gram weight of a food as a text line ("1 cup = 227 grams"),
// in table order, read through a statement of its own.
QStringList usdaGramWeightLines(TMDB& mdb, const QString& ndbNo);
