/*
 * Turns a typed amount, measure and gram weight into the factor that scales USDA values per 100
 * grams to one unit of the measure. checkEntry has to pass before Factor is called, because Factor
 * divides by the amount without testing it. The factor then goes to valuesForUnit, which reads the
 * food's row and formats each nutrient through valueText. The remaining functions build the texts
 * shown along the way.
 */
#include "pantry/gram_conversion.h"

#include "data/number_text.h"
#include "data/tmdb.h"
#include "measures/measurements.h"
#include "nutrition/amount_text.h"
#include "nutrition/conversion_rules.h"

#include <QCoreApplication>

namespace GramConversion {

double readNumber(const QString& text) {
    double value = 0;
    return Str_To_Amount(text, value) ? value : 0;
}

// A value that is not a positive number (pasted text, a minus) would give a
// meaningless factor, so it fails the zero check with the same message.
Problem checkEntry(TMDB& mdb, const QString& amountText, const QString& measure,
                   const QString& gramsText) {
    if (amountText.trimmed().isEmpty())
        return {QCoreApplication::translate("GramConversion", "Amount can not be blank"),
                Field::Amount};
    // Written as a negated comparison so that a NaN would be refused too, which "<= 0" would let
    // through.
    if (!(readNumber(amountText) > 0))
        return {QCoreApplication::translate("GramConversion", "Amount can not be zero"),
                Field::Amount};
    if (measure.isEmpty())
        return {QCoreApplication::translate("GramConversion", "Measure can not be blank"),
                Field::Measure};
    if (gramsText.trimmed().isEmpty())
        return {QCoreApplication::translate("GramConversion", "Grams can not be blank"),
                Field::Grams};
    if (!(readNumber(gramsText) > 0))
        return {QCoreApplication::translate("GramConversion", "Grams can not be zero"),
                Field::Grams};
    // The database is asked last, so a blank or zero gram weight is reported before an unknown
    // measure.
    if (!Measurements::Meas_Exists(mdb, measure))
        return {QCoreApplication::translate("GramConversion", "Invalid Measure"), Field::Measure};
    return {};
}

// With 2 cups weighing 256 grams, one cup is 128 grams and the factor 1.28; a nutrient at 10 per
// 100 grams becomes 12.8 per cup.
double Factor(double amount, double grams) {
    return (grams / amount) / 100;
}

double standardGrams(TMDB& mdb, const QString& measure) {
    return Conv_Factor(mdb, measure, QStringLiteral("gram"));
}

QString standardStatus(double grams) {
    return grams != 0
               ? QCoreApplication::translate("GramConversion", "  Standard Conversion: ") +
                     plainNumberText(grams)
               : QCoreApplication::translate("GramConversion", "  Standard Conversion: none ");
}

QString convertingNotice(const QString& amountText, const QString& measure) {
    // Both texts go into a single arg call, so a "%2" typed within the amount is not replaced in
    // turn.
    return QCoreApplication::translate("GramConversion",
                                       "Converting nutrient data from %1 %2 to 1 %2")
        .arg(amountText, measure);
}

QString gramWeightLabel(const QString& amountText, const QString& measure,
                        const QString& gramsText) {
    return amountText + QLatin1Char(' ') + measure + QStringLiteral(" = ") + gramsText +
           QCoreApplication::translate("GramConversion", " grams");
}

QString commonNameFrom(const QString& description) {
    return description.left(kCommonNameLength);
}

// The cut works on the finished text, so it drops characters without rounding.
QString valueText(double valuePer100Grams, double factor) {
    return plainNumberText(valuePer100Grams * factor).left(kValueTextLength);
}

// Slot 0 stays an empty string so that indexes match the nutrient numbers from 1. An unknown food
// number is no error here: every entry becomes the text for zero.
std::array<QString, kUsdaNutrientCount + 1> valuesForUnit(TMDB& mdb, const QString& ndbNo,
                                                          double factor) {
    std::array<QString, kUsdaNutrientCount + 1> values;
    const QStringList columns = nutrientFields(kUsdaNutrientCount);
    QStringList quoted;
    // Column names can't be bound as parameters, so they are quoted and placed in the statement;
    // the food number is bound.
    for (const QString& column : columns)
        quoted << QLatin1Char('"') + column + QLatin1Char('"');
    SqlQuery q = mdb.ADO_USDA.query(QStringLiteral("SELECT %1 FROM T_USDA WHERE NDB_No = ?")
                                        .arg(quoted.join(QLatin1Char(','))));
    q.bind(1, ndbNo);
    const bool found = q.next();
    // Result columns count from 0 and nutrients from 1, so nutrient 1 is read from column 0.
    for (int n = 1; n <= kUsdaNutrientCount; ++n)
        values[size_t(n)] = valueText(found ? q.value(n - 1).toDouble() : 0, factor);
    return values;
}

} // namespace GramConversion
