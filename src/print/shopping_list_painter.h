#pragma once

#include "recipes/shopping_list.h"

class QPagedPaintDevice;

// A shopping list on paper: its name and batches, one row per line with
// its cost, the total; further pages when they need them.
namespace ShoppingListPainter {

constexpr double kPageMarginMm = 15;

// False when the device cannot be painted on (a printer that failed to start).
bool print(QPagedPaintDevice& device, const ShoppingList& list, int decimals);

} // namespace ShoppingListPainter
