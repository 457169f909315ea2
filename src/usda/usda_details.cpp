/*
 * Reads the description, nutrient values and gram weights shown for a food. The full detail uses
 * the current rows of T_DESC and T_USDA, so both must stand on the same food. The other two
 * lookups take a food number and run their own query.
 */
#include "usda/usda_details.h"

#include "data/number_text.h"
#include "data/tmdb.h"
#include "nutrition/amount_text.h"

#include <QStringList>

namespace {
constexpr int kFigureLength = 25;
}

Usda_Food_Detail Read_Usda_Food_Detail(TMDB& mdb, int decimals) {
    Usda_Food_Detail detail;
    detail.caption = mdb.T_DESC->text(QStringLiteral("Long_Desc"));
    const QStringList fields = Nutrient_Fields(USDA_Nutrient_Count);
    for (int n = 1; n <= USDA_Nutrient_Count; ++n) {
        // An unknown value reads as empty text, which formats as zero.
        const QString value = mdb.T_USDA->text(fields.at(n - 1));
        // Values counts from 1 and the field list from 0. The formatted text is cut to 25
        // characters.
        detail.values.Values[n] = Format_Decimals(value, decimals).left(kFigureLength);
    }
    const QStringList lines =
        Usda_Gram_Weight_Lines(mdb, mdb.T_DESC->text(QStringLiteral("NDB_No")));
    // Slots start at 1; lines beyond Line_Count are dropped.
    for (int line = 1; line <= SA_Type::Line_Count && line <= lines.size(); ++line)
        detail.weights.Lines[size_t(line)] = lines.at(line - 1);
    return detail;
}

namespace {
QString fieldText(const QVariant& value) {
    return value.typeId() == QMetaType::Double ? Plain_Number_Text(value.toDouble())
                                               : value.toString();
}
} // namespace

// A food with an empty description still returns a value, unlike a missing food.
std::optional<QString> Usda_Description(TMDB& mdb, const QString& ndbNo) {
    SqlQuery q =
        mdb.ADO_USDA.query(QStringLiteral("SELECT Long_Desc FROM T_DESC WHERE NDB_No = ?"));
    q.bind(1, ndbNo);
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

QStringList Usda_Gram_Weight_Lines(TMDB& mdb, const QString& ndbNo) {
    // rowid settles the order of weights whose Seq is equal.
    SqlQuery q = mdb.ADO_USDA.query(QStringLiteral(
        "SELECT Amount, Msre_Desc, Gm_Wgt FROM T_WEIGHT WHERE NDB_No = ? ORDER BY Seq, rowid"));
    q.bind(1, ndbNo);
    QStringList lines;
    while (q.next())
        lines << fieldText(q.value(0)) + QLatin1Char(' ') + fieldText(q.value(1)) +
                     QStringLiteral(" = ") + fieldText(q.value(2)) + QStringLiteral(" grams");
    return lines;
}
