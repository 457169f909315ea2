#pragma once

#include <QString>
#include <functional>

class QMenu;
class QWidget;
class TMDB;

// "Nutrition Label..." and "Print Recipe...": added after a separator at the
// end of a menu of the recipe windows, and "Nutrition Label..." of the meal
// analysis. currentId gives the recipe's (meal's) id as text, "-1" or empty
// for none.
namespace LabelCommands {

void addRecipeItems(QMenu* menu, TMDB& mdb, QWidget* from, std::function<QString()> currentId);
void addMealItems(QMenu* menu, TMDB& mdb, QWidget* from, std::function<QString()> currentId);

void showRecipeLabel(QWidget* from, TMDB& mdb, const QString& recipeId);
void showMealLabel(QWidget* from, TMDB& mdb, const QString& mealId);
void printRecipe(QWidget* from, TMDB& mdb, const QString& recipeId);

} // namespace LabelCommands
