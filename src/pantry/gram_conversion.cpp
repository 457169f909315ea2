/*
 * Turns an amount, a measure and a gram weight into a factor that scales USDA values per 100 grams
 * to one unit of the measure. Check_Entry has to pass first, because Factor divides by the amount
 * without a test of its own. Values_For_Unit then reads the food's row and sends each value
 * through Value_Text.
 */
#include "pantry/gram_conversion.h"

#include "data/number_text.h"
#include "data/tmdb.h"
#include "measures/measurements.h"
#include "nutrition/amount_text.h"
#include "nutrition/conversion_rules.h"

namespace Gram_Conversion {

double Read_Number(const QString& text) {
    double value = 0;
    return Str_To_Amount(text, value) ? value : 0;
}

// A value that is not a positive number (pasted text, a minus) would give a
// meaningless factor, so it fails the zero check with the same message.
Problem Check_Entry(TMDB& mdb, const QString& amountText, const QString& measure,
                    const QString& gramsText) {
    if (amountText.trimmed().isEmpty())
        return {QStringLiteral("Amount can not be blank"), Field::Amount};
    // Written as "not greater than zero" so that unreadable text, which Read_Number turns into 0,
    // is refused along with negative numbers.
    if (!(Read_Number(amountText) > 0))
        return {QStringLiteral("Amount can not be zero"), Field::Amount};
    if (measure.isEmpty())
        return {QStringLiteral("Measure can not be blank"), Field::Measure};
    if (gramsText.trimmed().isEmpty())
        return {QStringLiteral("Grams can not be blank"), Field::Grams};
    if (!(Read_Number(gramsText) > 0))
        return {QStringLiteral("Grams can not be zero"), Field::Grams};
    // The lookup in the stored measurements comes last, after the checks that need only the typed
    // text.
    if (!Measurements::Meas_Exists(mdb, measure))
        return {QStringLiteral("Invalid Measure"), Field::Measure};
    return {};
}

double Factor(double amount, double grams) {
    // For 2 cups weighing 256 grams: 256 / 2 = 128 grams per cup, and 128 / 100 gives 1.28.
    return (grams / amount) / 100;
}

double Standard_Grams(TMDB& mdb, const QString& measure) {
    return Conv_Factor(mdb, measure, QStringLiteral("gram"));
}

QString Standard_Status(double grams) {
    return grams != 0 ? QStringLiteral("  Standard Conversion: ") + Plain_Number_Text(grams)
                      : QStringLiteral("  Standard Conversion: none ");
}

QString Converting_Notice(const QString& amountText, const QString& measure) {
    return QStringLiteral("Converting nutrient data from ") + amountText + QLatin1Char(' ') +
           measure + QStringLiteral(" to 1 ") + measure;
}

QString Gram_Weight_Label(const QString& amountText, const QString& measure,
                          const QString& gramsText) {
    return amountText + QLatin1Char(' ') + measure + QStringLiteral(" = ") + gramsText +
           QStringLiteral(" grams");
}

QString Common_Name_From(const QString& description) {
    return description.left(Common_Name_Length);
}

QString Value_Text(double valuePer100Grams, double factor) {
    // The text is cut, not rounded, at the length limit. With factor 1.28, a value of 5 per 100
    // grams becomes 6.4.
    return Plain_Number_Text(valuePer100Grams * factor).left(Value_Text_Length);
}

std::array<QString, USDA_Nutrient_Count + 1> Values_For_Unit(TMDB& mdb, const QString& ndbNo,
                                                             double factor) {
    // One slot more than there are nutrients, so a nutrient number is its own index; slot 0 stays
    // an empty string.
    std::array<QString, USDA_Nutrient_Count + 1> values;
    const QStringList columns = Nutrient_Fields(USDA_Nutrient_Count);
    QStringList quoted;
    for (const QString& column : columns)
        quoted << QLatin1Char('"') + column + QLatin1Char('"');
    SqlQuery q = mdb.ADO_USDA.query(QStringLiteral("SELECT %1 FROM T_USDA WHERE NDB_No = ?")
                                        .arg(quoted.join(QLatin1Char(','))));
    q.bind(1, ndbNo);
    const bool found = q.next();
    // The columns were selected in nutrient order, so nutrient n is result column n - 1. A food
    // that is not found yields zero values rather than empty texts.
    for (int n = 1; n <= USDA_Nutrient_Count; ++n)
        values[size_t(n)] = Value_Text(found ? q.value(n - 1).toDouble() : 0, factor);
    return values;
}

} // namespace Gram_Conversion
