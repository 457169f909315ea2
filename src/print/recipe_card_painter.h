#pragma once

#include "recipes/recipe_card.h"

#include <QByteArray>
#include <QPageSize>

class QPagedPaintDevice;

// A recipe card on paper: name, servings, the lines as written with their
// costs, the totals, then the label; further pages when the lines need them.
namespace RecipeCardPainter {

// False when the device cannot be painted on (a printer that failed to start).
bool print(QPagedPaintDevice& device, const RecipeCard& card);
QByteArray pdf(const RecipeCard& card, const QPageSize& pageSize);

} // namespace RecipeCardPainter
