/*
 * Converts the user's choice and order of nutrients to and from one line of stored text, and
 * supplies a default when that text cannot be used. A selection is a single ordering of all the
 * nutrients plus a count, where the first ones up to the count are shown.
 */
#include "nutrition/nutrient_selection.h"

#include <QStringList>

QString Nutrient_Selection_Text(const Nutrient_Selection_Type& selection) {
    QString text = QString::number(selection.Shown_Count) + QLatin1Char('|');
    for (int number : selection.Order)
        text += QString::number(number) + QLatin1Char('|');
    return text;
}

Nutrient_Selection_Type Default_Nutrient_Selection() {
    // Calories, protein, fat, carbohydrate, fiber, sugars, sodium, cholesterol.
    const int shown[] = {2, 3, 4, 6, 7, 8, 14, 43};
    Nutrient_Selection_Type selection;
    selection.Shown_Count = int(std::size(shown));
    std::array<bool, Nutrient_Count + 1> used{};
    int at = 0;
    // The shown numbers fill positions 0 to 7; the next loop continues at 8 with every number not
    // marked as used.
    for (int number : shown) {
        selection.Order[at++] = number;
        used[number] = true;
    }
    for (int number = 1; number <= Nutrient_Count; ++number)
        if (!used[number])
            selection.Order[at++] = number;
    return selection;
}

Nutrient_Selection_Type Parse_Nutrient_Selection(const QString& text, bool* ok) {
    const QStringList pieces = text.trimmed().split(QLatin1Char('|'));
    Nutrient_Selection_Type selection;
    // The closing "|" adds an empty last piece, so written text splits into 47 pieces. Only the
    // first 46 are read, and anything after them is ignored.
    bool valid = pieces.size() >= Nutrient_Count + 1;
    std::array<bool, Nutrient_Count + 1> seen{};
    for (int i = 0; valid && i <= Nutrient_Count; ++i) {
        bool isNumber = false;
        const int number = pieces.at(i).toInt(&isNumber);
        if (i == 0) {
            valid = isNumber && number >= 1 && number <= Nutrient_Count;
            selection.Shown_Count = number;
        } else {
            // The range test must stand before the lookup in seen, which it keeps within bounds.
            // 45 different numbers from 1 to 45 can only be a permutation, so no further check is
            // needed.
            valid = isNumber && number >= 1 && number <= Nutrient_Count && !seen[number];
            if (valid) {
                seen[number] = true;
                selection.Order[i - 1] = number;
            }
        }
    }
    if (ok)
        *ok = valid;
    return valid ? selection : Default_Nutrient_Selection();
}

QList<int> shownNutrients(const Nutrient_Selection_Type& selection, bool all) {
    const int count = all ? Nutrient_Count : selection.Shown_Count;
    QList<int> numbers;
    for (int i = 0; i < count && i < Nutrient_Count; ++i)
        numbers << selection.Order[size_t(i)];
    return numbers;
}
