#pragma once

#include "data/db_names.h"

#include <QString>
#include <array>

constexpr int kGridWidthCount = 47;

// The settings row held in memory for the whole run.
struct CustSettings {
    QString N_Filter;
    quint8 Decimal_Pt = 2;
    bool Save_Desktop = false;
    bool Show_Hint = true;
    qint32 Num_Logins = 0;
    QString Cur_Version;
    QString USDA_Version;
    std::array<qint32, kGridWidthCount> Grid_Width{};
    QString Export_Path;
    QString Image_Path;
    QString Legacy_Path;
    // Lines without a stored conversion weighed through their item's USDA
    // food. Not a T_CUST column: the program keeps it in its settings file,
    // the tool takes it as an option.
    bool weighThroughFood = false;
};

// The nutrients the user shows, parsed from N_Filter: the first Shown_Count
// numbers of Order, in display order; the rest are hidden, in their own order.
struct NutrientSelectionType {
    int shownCount = 0;
    std::array<int, kNutrientCount> order{};
};

// Greatest lengths of the text fields; longer stored values are cut on load.
namespace CustLimits {
constexpr int N_Filter = 140;
constexpr int kVersion = 25;
constexpr int kPath = 255;
} // namespace CustLimits

std::array<qint32, kGridWidthCount> defaultGridWidth();

// Parses the stored widths. A missing or garbled piece keeps its default,
// so a damaged setting never stops the program.
std::array<qint32, kGridWidthCount> Load_Grid_Width(const QString& text);

// The text written at exit: "175|" for column 0, then the other 46 widths,
// each raised to at least 10 (in the array too), each followed by "|".
QString gridWidthSaveText(std::array<qint32, kGridWidthCount>& widths);

// Decimals outside 1 to 6 fall back to 2.
quint8 checkedDecimalPt(qint64 stored);
