#include "usda/usda_details.h"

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
        detail.values.Values[n] = Format_Decimals(value, decimals).left(kFigureLength);
    }
    int line = 0;
    for (bool more = mdb.T_WEIGHT->first(); more && line < SA_Type::Line_Count;
         more = mdb.T_WEIGHT->next())
        detail.weights.Lines[++line] =
            mdb.T_WEIGHT->text(QStringLiteral("Amount")) + QLatin1Char(' ') +
            mdb.T_WEIGHT->text(QStringLiteral("Msre_Desc")) + QStringLiteral(" = ") +
            mdb.T_WEIGHT->text(QStringLiteral("Gm_Wgt")) + QStringLiteral(" grams");
    return detail;
}
