#include "data/folded_keys.h"

#include "data/db_names.h"

const QList<FoldedKey>& foldedKeys() {
    static const QList<FoldedKey> kEys = {
        {DbNames::kPantry, DbNames::kPantryName, DbNames::kPantryNameKey},
        {DbNames::kRecipe, DbNames::kRcpeName, DbNames::kRcpeNameKey},
        {DbNames::kIngredient, DbNames::kIndgMeas, DbNames::kIndgMeasKey},
        {DbNames::kMeal, DbNames::kMealName, DbNames::kMealNameKey},
        {DbNames::kGroup, DbNames::kGroupName, DbNames::kGroupNameKey},
        {DbNames::kMeas, DbNames::kMeasName, DbNames::kMeasNameKey},
        {DbNames::kDesc, DbNames::kLongDesc, DbNames::kLongDescKey},
    };
    return kEys;
}

QString foldedKeyColumn(const QString& table, const QString& column) {
    for (const FoldedKey& key : foldedKeys())
        if (key.table.compare(table, Qt::CaseInsensitive) == 0 &&
            key.column.compare(column, Qt::CaseInsensitive) == 0)
            return key.keyColumn;
    return QString();
}

QString foldKey(const QString& text) {
    return text.toCaseFolded();
}

bool lessIgnoringCase(const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}
