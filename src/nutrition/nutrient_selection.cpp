/*
 * Converts the user's nutrient selection to and from its stored text, supplies the default and
 * lists the numbers a view shows. Order holds all nutrients, and shownCount marks where the hidden
 * ones begin.
 */
#include "nutrition/nutrient_selection.h"

#include <QStringList>

QString nutrientSelectionText(const NutrientSelectionType& selection) {
    // The bar after the last number makes a later split yield one extra empty piece, which is why
    // the parser asks for a minimum number of pieces and not an exact one.
    QString text = QString::number(selection.shownCount) + QLatin1Char('|');
    for (int number : selection.Order)
        text += QString::number(number) + QLatin1Char('|');
    return text;
}

NutrientSelectionType defaultNutrientSelection() {
    // Calories, protein, fat, carbohydrate, fiber, sugars, sodium, cholesterol.
    const int shown[] = {2, 3, 4, 6, 7, 8, 14, 43};
    NutrientSelectionType selection;
    selection.shownCount = int(std::size(shown));
    std::array<bool, kNutrientCount + 1> used{};
    int at = 0;
    for (int number : shown) {
        selection.Order[at++] = number;
        used[number] = true;
    }
    // The remaining numbers follow in ascending order, so the default runs 2, 3, 4, 6, 7, 8, 14,
    // 43, then 1, 5, 9 and on.
    for (int number = 1; number <= kNutrientCount; ++number)
        if (!used[number])
            selection.Order[at++] = number;
    return selection;
}

NutrientSelectionType parseNutrientSelection(const QString& text, bool* ok) {
    const QStringList pieces = text.trimmed().split(QLatin1Char('|'));
    NutrientSelectionType selection;
    bool valid = pieces.size() >= kNutrientCount + 1;
    std::array<bool, kNutrientCount + 1> seen{};
    // Piece 0 is the count and piece i fills Order[i - 1]. The loop stops at the first bad piece.
    for (int i = 0; valid && i <= kNutrientCount; ++i) {
        bool isNumber = false;
        const int number = pieces.at(i).toInt(&isNumber);
        if (i == 0) {
            valid = isNumber && number >= 1 && number <= kNutrientCount;
            selection.shownCount = number;
        } else {
            // The range test must stay ahead of seen[number], which it keeps inside the array. As
            // many distinct numbers in range as there are nutrients can only be a full
            // permutation.
            valid = isNumber && number >= 1 && number <= kNutrientCount && !seen[number];
            if (valid) {
                seen[number] = true;
                selection.Order[i - 1] = number;
            }
        }
    }
    if (ok)
        *ok = valid;
    return valid ? selection : defaultNutrientSelection();
}

QList<int> shownNutrients(const NutrientSelectionType& selection, bool all) {
    const int count = all ? kNutrientCount : selection.shownCount;
    QList<int> numbers;
    // The second bound protects Order from a shown count that is too large.
    for (int i = 0; i < count && i < kNutrientCount; ++i)
        numbers << selection.Order[size_t(i)];
    return numbers;
}
