#pragma once

#include <QString>
#include <functional>

class QMenu;
class QWidget;
class RunContext;
class TMDB;

// "Nutrition Label..." and "Print Recipe...": added after a separator at the
// end of a menu of the recipe windows, and "Nutrition Label..." of the meal
// analysis, showing the label in the run's label window. currentId gives the recipe's (meal's) id
// as text, "-1" or empty for none.
namespace LabelCommands {

void addRecipeItems(QMenu* menu, RunContext& context, TMDB& mdb, QWidget* from,
                    std::function<QString()> currentId);
void addMealItems(QMenu* menu, RunContext& context, TMDB& mdb, QWidget* from,
                  std::function<QString()> currentId);

void showRecipeLabel(RunContext& context, QWidget* from, TMDB& mdb, const QString& recipeId);
void showMealLabel(RunContext& context, QWidget* from, TMDB& mdb, const QString& mealId);
void printRecipe(QWidget* from, TMDB& mdb, const QString& recipeId);

} // namespace LabelCommands
