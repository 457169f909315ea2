#pragma once

#include "recipes/shopping_list.h"

#include <QString>
#include <functional>

class QMenu;
class RunContext;
class QWidget;

// "Shopping List..." after a separator at the end of a list window's menu:
// the list of the current entry, whose id currentId gives as text ("-1" or
// empty for none), in the shopping list window found through the run's registry.
void addShoppingListItem(QMenu* menu, RunContext& context, QWidget* from,
                         ShoppingLists::Source source, std::function<QString()> currentId);
