#pragma once

#include "recipes/recipe_card.h"

#include <QByteArray>
#include <QPageSize>

class QPagedPaintDevice;

// A recipe card on paper: name, servings, the lines as written with their
// costs, the totals, the recipe's notes, then the label; further pages when
// they need them.
namespace RecipeCardPainter {

constexpr double kPageMarginMm = 15;

// False when the device cannot be painted on (a printer that failed to start).
bool print(QPagedPaintDevice& device, const RecipeCard& card);
QByteArray pdf(const RecipeCard& card, const QPageSize& pageSize);

} // namespace RecipeCardPainter
