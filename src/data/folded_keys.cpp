/*
 * Pairs each name column with its folded twin in one table, and supplies the folded text to store
 * and an order for lists.
 */
#include "data/folded_keys.h"

#include "data/db_names.h"

const QList<FoldedKey>& foldedKeys() {
    static const QList<FoldedKey> keys = {
        {DbNames::Pantry, QStringLiteral("PANTRY_NAME"), QStringLiteral("PANTRY_NAME_KEY")},
        {DbNames::Recipe, QStringLiteral("RCPE_NAME"), QStringLiteral("RCPE_NAME_KEY")},
        {DbNames::Ingredient, QStringLiteral("INDG_MEAS"), QStringLiteral("INDG_MEAS_KEY")},
        {DbNames::Meal, QStringLiteral("MEAL_NAME"), QStringLiteral("MEAL_NAME_KEY")},
        {DbNames::Group, QStringLiteral("GROUP_NAME"), QStringLiteral("GROUP_NAME_KEY")},
        {DbNames::Meas, QStringLiteral("MEAS_NAME"), QStringLiteral("MEAS_NAME_KEY")},
        {DbNames::Desc, QStringLiteral("Long_Desc"), QStringLiteral("Long_Desc_KEY")},
    };
    return keys;
}

// Table and column names match in any letter case, so "rcpe_name" finds RCPE_NAME_KEY; a name
// passed with its quotes matches nothing.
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
    // "Apple" and "apple" tie here, so the exact texts decide: 'A' (65) sorts before 'a' (97).
    // Without that second step a sort could leave the two either way round.
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}
