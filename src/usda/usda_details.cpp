#include "usda/usda_details.h"

#include "data/db_names.h"
#include "data/number_text.h"
#include "data/tmdb.h"
#include "nutrition/amount_text.h"

#include <QStringList>

namespace {
constexpr int kFigureLength = 25;
}

UsdaFoodDetail readUsdaFoodDetail(TMDB& mdb, int decimals) {
    UsdaFoodDetail detail;
    detail.caption = mdb.T_DESC->text(DbNames::kLongDesc);
    const QStringList fields = nutrientFields(kUsdaNutrientCount);
    for (int n = 1; n <= kUsdaNutrientCount; ++n) {
        // An unknown value reads as empty text, which formats as zero.
        const QString value = mdb.T_USDA->text(fields.at(n - 1));
        detail.values.Values[n] = Format_Decimals(value, decimals).left(kFigureLength);
    }
    const QStringList lines = usdaGramWeightLines(mdb, mdb.T_DESC->text(DbNames::kNdbNo));
    for (int line = 1; line <= SA_Type::kLineCount && line <= lines.size(); ++line)
        detail.weights.Lines[size_t(line)] = lines.at(line - 1);
    return detail;
}

namespace {
QString fieldText(const QVariant& value) {
    return value.typeId() == QMetaType::Double ? plainNumberText(value.toDouble())
                                               : value.toString();
}
} // namespace

UsdaPackage usdaPackage(TMDB& mdb, const QString& ndbNo) {
    UsdaPackage package;
    DbTable branded(mdb.ADO_USDA, {DbNames::kBrand, DbNames::kNdbNo, QString()});
    if (!branded.hasColumn(DbNames::kBrandGtinUpc) || !branded.locateExactly(DbNames::kNdbNo, ndbNo))
        return package; // a release without branded foods, or a generic food
    const QString name = branded.text(DbNames::kBrandName).trimmed();
    const QString owner = branded.text(DbNames::kBrandOwner).trimmed();
    package.brand = name.isEmpty() || owner.isEmpty() || name.compare(owner, Qt::CaseInsensitive) == 0
                        ? (name.isEmpty() ? owner : name)
                        : QStringLiteral("%1 (%2)").arg(name, owner);
    package.barcode = branded.text(DbNames::kBrandGtinUpc).trimmed();
    const QVariant size = branded.value(DbNames::kBrandServingSize);
    const QString measured =
        size.isNull() ? QString()
                      : (fieldText(size) + QLatin1Char(' ') +
                         branded.text(DbNames::kBrandServingSizeUnit).trimmed()).trimmed();
    const QString household = branded.text(DbNames::kBrandHouseholdServing).trimmed();
    package.serving = household.isEmpty() || measured.isEmpty()
                          ? household + measured
                          : QStringLiteral("%1 (%2)").arg(household, measured);
    return package;
}

std::optional<QString> usdaDescription(TMDB& mdb, const QString& ndbNo) {
    SqlQuery q = mdb.ADO_USDA.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                        .arg(DbNames::kLongDesc, DbNames::kDesc, DbNames::kNdbNo));
    q.bind(1, ndbNo);
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

QStringList usdaGramWeightLines(TMDB& mdb, const QString& ndbNo) {
    SqlQuery q =
        mdb.ADO_USDA.query(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? ORDER BY %6, %7")
                               .arg(DbNames::kWeightAmount, DbNames::kWeightMsreDesc,
                                    DbNames::kWeightGmWgt, DbNames::kWeight, DbNames::kNdbNo,
                                    DbNames::kWeightSeq, postingOrder(DbNames::kWeight)));
    q.bind(1, ndbNo);
    QStringList lines;
    while (q.next())
        lines << fieldText(q.value(0)) + QLatin1Char(' ') + fieldText(q.value(1)) +
                     QStringLiteral(" = ") + fieldText(q.value(2)) + QStringLiteral(" grams");
    return lines;
}
