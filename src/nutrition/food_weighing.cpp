/*
 * Finds the factor that turns an amount in one measure into an amount in a pantry item's measure.
 * A stored conversion is tried first; if none exists and weighing is on, the grams in one unit of
 * the line's measure are divided by the grams in one unit of the item's. The household weights of
 * a food are read from T_WEIGHT once and kept in m_weights as long as the converter lives. The
 * free functions decide which food numbers can be weighed, load an item's measure and word the
 * count of weighed lines.
 */
#include "nutrition/food_weighing.h"

#include "data/db_names.h"
#include "data/tmdb.h"

#include <QCoreApplication>

namespace {

const QString kGram = QStringLiteral("gram");
constexpr double kTiedAbove = 1000;
constexpr double kFactorGrams = 100; // the factor is grams per unit / 100

// A household weight's measure is its description up to a preparation note
// after a comma ("cup, diced" is a cup).
QString weightMeasure(const QString& description) {
    const qsizetype comma = description.indexOf(QLatin1Char(','));
    return (comma < 0 ? description : description.left(comma)).trimmed();
}

} // namespace

LineConverter::LineConverter(TMDB& mdb, bool weighThroughFood)
    : m_mdb(mdb), m_weigh(weighThroughFood), m_conversions(mdb) {}

std::optional<LineConversion> LineConverter::convert(const QString& from, const ItemMeasure& item) {
    if (const std::optional<double> stored = m_conversions.factor(from, item.measure))
        return LineConversion{*stored, false};
    if (!m_weigh)
        return std::nullopt;
    if (const std::optional<double> weighed = weighedFactor(from, item))
        return LineConversion{*weighed, true};
    return std::nullopt;
}

std::optional<double> LineConverter::weighedFactor(const QString& from, const ItemMeasure& item) {
    if (!FoodWeighing::isTied(item.foodNumber))
        return std::nullopt;
    bool ok = false;
    const double itemGrams = item.factorText.trimmed().toDouble(&ok) * kFactorGrams;
    // A factor text of "2.4" means 240 g per item unit, so a line unit of 120 g gives 120 / 240 =
    // 0.5. Text that is no number, zero or below ends here, which also keeps zero out of the
    // division.
    if (!ok || itemGrams <= 0)
        return std::nullopt; // no weight of the item's own measure to divide by
    const std::optional<double> grams = gramsIn(from, item.foodNumber.trimmed());
    if (!grams)
        return std::nullopt;
    return *grams / itemGrams;
}

std::optional<double> LineConverter::gramsIn(const QString& from, const QString& foodNumber) {
    if (const std::optional<double> mass = m_conversions.factor(from, kGram))
        return mass;
    // The first weight that can be reached wins, so the Seq order of the query decides the result
    // when several would fit.
    for (const Weight& weight : weightsOf(foodNumber))
        if (const std::optional<double> units = m_conversions.factor(from, weight.measure))
            return *units * weight.grams;
    return std::nullopt;
}

// The reference points into m_weights, and a later insert may move it, so use it before asking for
// another food. A food without weights is stored as an empty list and not queried again.
const QList<LineConverter::Weight>& LineConverter::weightsOf(const QString& foodNumber) {
    auto found = m_weights.constFind(foodNumber);
    if (found != m_weights.constEnd())
        return *found;
    QList<Weight> weights;
    SqlReadScope scope(m_mdb.ADO_USDA);
    SqlQuery q = m_mdb.ADO_USDA.query(QStringLiteral(
        "SELECT Amount, Msre_Desc, Gm_Wgt FROM T_WEIGHT WHERE NDB_No = ? ORDER BY Seq"));
    q.bind(1, foodNumber);
    while (q.next()) {
        // Gm_Wgt covers Amount units: 2 units at 30 g are stored as 15 g each. Rows with a zero
        // amount are skipped, as they cannot be divided.
        const double amount = q.value(0).toDouble();
        const QString measure = weightMeasure(q.value(1).toString());
        if (amount > 0 && !measure.isEmpty())
            weights.append(Weight{measure, q.value(2).toDouble() / amount});
    }
    return *m_weights.insert(foodNumber, weights);
}

namespace FoodWeighing {

// Empty or non-numeric text is not tied, and neither is exactly 1000.
bool isTied(const QString& foodNumber) {
    bool ok = false;
    const double number = foodNumber.trimmed().toDouble(&ok);
    return ok && number > kTiedAbove;
}

std::optional<ItemMeasure> itemMeasureOf(TMDB& mdb, qint64 pantryId) {
    SqlReadScope scope(mdb.ADO_MAIN);
    SqlQuery q =
        mdb.ADO_MAIN.query(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                               .arg(DbNames::kPantryMeas, DbNames::kPantryNdbNo,
                                    DbNames::kPantryFactor, DbNames::kPantry, DbNames::kPantryId));
    q.bind(1, pantryId);
    if (!q.next())
        return std::nullopt;
    return ItemMeasure{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

QString weighedLinesText(int count) {
    if (count == 1)
        return QCoreApplication::translate("FoodWeighing", "1 line weighed through its food");
    return QCoreApplication::translate("FoodWeighing", "%1 lines weighed through their food")
        .arg(count);
}

} // namespace FoodWeighing
