#pragma once

#include <QString>

// The one grammar of amounts: whole (3), decimal (2.5, .5, 5.), fraction
// (3/4) and mixed (1 1/2, one or more blanks), each with an optional leading
// "-". Never throws; any other text answers false with value 0.
bool Str_To_Amount(const QString& text, double& value);

// What an entry field takes: an amount by the grammar that is finite and
// below Entry_Limit either way. Larger texts parse, but their figures
// overflow to "inf" and their costs to nonsense.
constexpr double kEntryLimit = 1e9;
bool strToEntryNumber(const QString& text, double& value);

// The fraction part of the grammar: "[whole blank] numerator/denominator".
bool Fraction_To_Real(const QString& text, double& value);

// The value with exactly 8 decimals, rounded, right-aligned in 8 characters.
QString Real_To_Str(double value);

// A figure text cut (not rounded) to n decimals and padded on the left to 8
// characters. A text in exponent form is first written out in plain digits.
QString Format_Decimals(const QString& text, int decimals);
// Format_Decimals(Real_To_Str(value), decimals) in one step: a nutrient's
// figure, rounded to 8 decimals, then cut to the given number.
QString formatReal(double value, int decimals);
// The number a figure text shows (blanks around it ignored).
double figureValue(QStringView figure);

// A computed number formatted as a figure: Plain_Number_Text, then Format_Decimals.
QString formatNumber(double value, int decimals);
