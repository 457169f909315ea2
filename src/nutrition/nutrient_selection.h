#pragma once

#include "data/cust_settings.h"
#include "nutrition/nutrient_catalogue.h"

#include <QList>
#include <QString>
#include <array>

// The stored text: the count and the 45 numbers, each followed by "|".
QString nutrientSelectionText(const NutrientSelectionType& selection);

// Parses the stored text. A text that is short, garbled or not a permutation
// of 1..45 never stops the program: it yields the default selection.
NutrientSelectionType parseNutrientSelection(const QString& text, bool* ok = nullptr);

// The catalogue numbers a view shows, in the user's order: the shown ones
// ("My Nutrients"), or all 45 (the shown, then the hidden).
QList<int> shownNutrients(const NutrientSelectionType& selection, bool all);

// The first few everyday nutrients shown, the rest hidden, in catalogue order.
NutrientSelectionType defaultNutrientSelection();
