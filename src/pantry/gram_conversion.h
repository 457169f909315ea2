#pragma once

#include "data/db_names.h"

#include <QString>
#include <array>

class TMDB;

// What the USDA gram conversion dialog yields for the pantry item editor
// to apply when it was accepted.
struct GramConversionResult {
    bool accepted = false;
    double factor = 0;  // grams of one unit of the measure / 100
    QString measure;    // the item's measure from now on
    QString amountText; // as the user left them
    QString gramsText;
    QString description;     // the food's Long_Desc
    QString gramWeightLabel; // "2 cup = 256 grams"
    QString commonName;      // the item's name afterwards
};

// The widget-free rules of the gram conversion: the Accept checks, the
// standard conversion proposal, the factor and the converted values.
namespace GramConversion {

enum class Field { None, Amount, Measure, Grams };
struct Problem {
    QString message; // empty when every check passed
    Field focus = Field::None;
};

constexpr int kHintLines = 10;
constexpr int kCommonNameLength = 60;
constexpr int kValueTextLength = 25;

// An amount or a weight as typed: decimals, and fractions such as 1 1/2
// (the keypad offers them). Text that does not read as a number gives 0.
double readNumber(const QString& text);

// The Accept checks in their order; a measure is valid only when a
// measurement of exactly that name is stored.
Problem checkEntry(TMDB& mdb, const QString& amountText, const QString& measure,
                    const QString& gramsText);

// (grams / amount) / 100, in that order, in double precision.
double Factor(double amount, double grams);

// The grams of one unit of the measure as the measurement table knows it
// (1 for "gram" itself, 0 when no conversion to "gram" is stored).
double standardGrams(TMDB& mdb, const QString& measure);
// "  Standard Conversion: 453.59237", or "  Standard Conversion: none ".
QString standardStatus(double grams);

QString convertingNotice(const QString& amountText, const QString& measure);
QString gramWeightLabel(const QString& amountText, const QString& measure,
                          const QString& gramsText);
QString commonNameFrom(const QString& description);

// The USDA value per 100 grams times the factor, as plain decimal text with
// up to 15 significant digits, cut to 25 characters. Unknown values count as 0.
QString valueText(double valuePer100Grams, double factor);
// The 43 values of a USDA food for one unit of the measure (entries 1 to 43).
std::array<QString, kUsdaNutrientCount + 1> valuesForUnit(TMDB& mdb, const QString& ndbNo,
                                                             double factor);

} // namespace Gram_Conversion
