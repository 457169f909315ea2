#pragma once

#include "import/recipe_file.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// Recipes of MealMaster text files, the recipe archives of the DOS years,
// many to a file. A recipe runs from its header line ("MMMMM----- Recipe via
// Meal-Master (tm) v8.05", or ten dashes in place of the M's) to its end line
// ("MMMMM" or "-----" alone); one cut short ends at the next header or the
// end of the file and is listed with what it holds.
//
// Until the first ingredient, the fields "Title:", "Categories:" (a comma
// list), "Yield:" and "Servings:" are read. Ingredient lines have fixed
// columns: the amount in 1-7, the unit code in 9-10, the text from 12. A
// line fits that layout when its amount columns hold only digits, blanks,
// "/", ".", "-" or vulgar fractions, and columns 8 and 11 are blank. A line
// longer than 41 characters whose text from column 42 fits as well holds a
// second column; within each section the left column is read first, then
// the right one. A line whose text starts with "-" continues the previous
// ingredient of its column; a heading ("MMMMM-----FOR THE SAUCE-----" or
// dashes alone) starts a section and is no ingredient; blank lines are
// skipped. The first other line ends the list once an ingredient was read:
// the directions begin there (before that, such lines are passed over).
class MealMasterSource : public RecipeFileSource {
public:
    // An ingredient as the columns hold it; blanks collapsed.
    struct Line {
        QString amount;
        QString unitCode;
        QString text;
    };

    static QString noRecipeMessage() {
        return QCoreApplication::translate("MealMasterSource",
                                           "No MealMaster recipe was found in this file.");
    }

    // Whether the reader would take the line as part of an ingredient list
    // (an ingredient in the columns, a continuation, a heading) or as the
    // end of a recipe: a writer keeps such lines out of the directions.
    static bool readsAsListLine(QStringView line);
    // Whether a line of the directions would end the recipe (its end line,
    // or the header of another).
    static bool endsDirections(QStringView line);

    // False, with the reason, when the file cannot be read as text or holds
    // no recipe.
    bool open(const QString& path, QString* error);
    bool openText(const QString& text, QString* error);

    // Amount, unit code and text joined by single blanks ("1 1/2 c flour").
    QStringList ingredientLines(const SourceRecipe& recipe,
                                QString* error = nullptr) const override;
    // The unit code is read by MealMaster's code table, never guessed from the text.
    QList<IngredientSplit> splitLines(const SourceRecipe& recipe, const MeasureLookup& measures,
                                      const PantryLookup& pantry) const override;

private:
    QList<QList<Line>> m_lines; // by recipe index
};
