#pragma once

#include <QString>

// A computed number (cost, sum, product, stored real) as plain decimal text:
// rounded to 15 significant digits, never in exponent form, no trailing
// zeros, "." as the decimal point whatever the locale. 125 -> "125",
// 0.5 -> "0.5", 1e-7 -> "0.0000001".
QString plainNumberText(double value);
