/*
 * Converts grid widths between their stored text and an array, and checks the stored decimals.
 * Loading starts from the defaults and overwrites only pieces that pass, so every column ends with
 * a usable value.
 */
#include "data/cust_settings.h"

#include <QStringList>

namespace {
constexpr qint32 kFirstColumnWidth = 175;
constexpr qint32 kCostColumnWidth = 64;
constexpr qint32 kNutrientColumnWidth = 80;
constexpr qint32 kSmallestWidth = 10;
constexpr qint32 kLargestWidth = 5000;
} // namespace

std::array<qint32, kGridWidthCount> defaultGridWidth() {
    std::array<qint32, kGridWidthCount> widths;
    widths.fill(kNutrientColumnWidth);
    widths[0] = kFirstColumnWidth;
    widths[1] = kCostColumnWidth;
    return widths;
}

std::array<qint32, kGridWidthCount> Load_Grid_Width(const QString& text) {
    std::array<qint32, kGridWidthCount> widths = defaultGridWidth();
    const QStringList pieces = text.split(QLatin1Char('|'));
    // For "175||9000|120", columns 1 and 2 keep 64 and 80, and column 3 becomes 120. The empty
    // piece after the final "|" lies past the last column.
    for (int index = 0; index < kGridWidthCount && index < pieces.size(); ++index) {
        bool ok = false;
        const int width = pieces.at(index).trimmed().toInt(&ok);
        if (ok && width >= 0 && width <= kLargestWidth)
            widths[index] = width;
    }
    return widths;
}

QString gridWidthSaveText(std::array<qint32, kGridWidthCount>& widths) {
    QString text = QString::number(kFirstColumnWidth) + QLatin1Char('|');
    for (int index = 1; index < kGridWidthCount; ++index) {
        if (widths[index] < kSmallestWidth)
            widths[index] = kSmallestWidth;
        text += QString::number(widths[index]) + QLatin1Char('|');
    }
    return text;
}

// The range is tested before narrowing: 260 would become 4 as a quint8, but gives 2 here.
quint8 checkedDecimalPt(qint64 stored) {
    return (stored >= 1 && stored <= 6) ? quint8(stored) : quint8(2);
}
