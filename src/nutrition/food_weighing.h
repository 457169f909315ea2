#pragma once

#include "nutrition/conversion_rules.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class TMDB;

// The pantry item an ingredient line is measured against.
struct ItemMeasure {
    QString measure;    // PANTRY_MEAS
    QString foodNumber; // NDB_NO: the USDA food it is tied to, "0" for none
    QString factorText; // PANTRY_FACTOR: grams in one unit of the measure / 100
};

// How a line's measure reaches its item's measure.
struct LineConversion {
    double factor = 0;
    bool weighed = false; // through the item's USDA food, not a stored conversion
};

// The conversions of one computation, each asked of the tables once. A
// stored conversion always counts first. With weighing on, a line that has
// none reaches an item tied to a USDA food through grams: a mass unit by its
// stored conversion to gram, a volume unit by the first of the food's
// household weights it has a stored conversion to.
class LineConverter {
public:
    LineConverter(TMDB& mdb, bool weighThroughFood);

    std::optional<LineConversion> convert(const QString& from, const ItemMeasure& item);
    // Only the weighing: none when the item is not tied or neither route
    // reaches its food, whatever the stored conversions say.
    std::optional<double> weighedFactor(const QString& from, const ItemMeasure& item);

private:
    struct Weight {
        QString measure;
        double grams = 0; // in one unit of the measure
    };
    std::optional<double> gramsIn(const QString& from, const QString& foodNumber);
    const QList<Weight>& weightsOf(const QString& foodNumber);

    TMDB& m_mdb;
    bool m_weigh;
    ConversionCache m_conversions;
    QHash<QString, QList<Weight>> m_weights;
};

namespace FoodWeighing {

// An item counts as tied to a food when its number is above 1000.
bool isTied(const QString& foodNumber);
// The item with the pantry id; none when no item has it.
std::optional<ItemMeasure> itemMeasureOf(TMDB& mdb, qint64 pantryId);
// "1 line weighed through its food", "2 lines weighed through their food".
QString weighedLinesText(int count);

} // namespace FoodWeighing
