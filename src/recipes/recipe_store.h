#pragma once

#include <QList>
#include <QString>
#include <optional>

class TMDB;

// One line of a recipe as the grid holds it: the amount as written, the
// measure, the pantry item's name and its id as text ("-1" for a name that
// matched no item when it was entered; empty when not yet looked up).
struct Ingredient_Row {
    QString amount;
    QString meas;
    QString ingredient;
    QString pantryId;

    bool Filled() const { return !amount.isEmpty() || !meas.isEmpty() || !ingredient.isEmpty(); }
    // Move Down swaps only with a row that has an amount.
    bool Movable() const { return !amount.isEmpty(); }
    bool operator==(const Ingredient_Row& other) const {
        return amount == other.amount && meas == other.meas && ingredient == other.ingredient &&
               pantryId == other.pantryId;
    }
};

struct Recipe_Record {
    qint64 id = 0;
    QString name;
    QString servings;
    QString memo;
    QList<Ingredient_Row> rows; // in stored order
};

// Reading and writing recipes, widget-free.
namespace Recipes {

constexpr int Name_Length = 60;
constexpr int Grid_Rows = 99;

// The recipe of that name (without regard to case) with its ingredients in
// stored order; a lost pantry item shows its placeholder name. None when no
// recipe has the name, or when the file could not be read (readError then
// says so for the user): never a part of the recipe.
std::optional<Recipe_Record> Load(TMDB& mdb, const QString& name, QString* readError = nullptr);

// Every recipe name, in the list's order (letter case ignored, then exact).
QStringList Names(TMDB& mdb);

// Writes the recipe row and all its ingredient rows (those with an amount)
// in one transaction: all or nothing. A stored recipe is rewritten in full;
// one whose row no longer exists is stored as a new recipe. Answers the
// recipe's id, or 0 (nothing written) with the reason.
// The duplicate-name check runs again inside the write transaction.
qint64 Save(TMDB& mdb, bool isNew, qint64 currentId, const Recipe_Record& recipe,
            QString* error = nullptr, const QString& nameAtOpening = QString());

// Deletes the recipe of that name (without regard to case) and its
// ingredient rows in one transaction.
bool Remove(TMDB& mdb, const QString& name);

enum class Field { None, Name, Servings, Amount, Measure, Ingredient };
struct Problem {
    QString message; // empty when the check passed
    Field focus = Field::None;
};

constexpr int Max_Servings = 10000;
// The one reading of a servings text, for the check and the save alike: a
// whole number of 1 to Max_Servings as Str_To_Amount reads it ("2.0", "4/2"
// and "1 1/1" are 2, 2 and 1); none for anything else.
std::optional<int> Serving_Count(const QString& servings);

// The recipe's lines for newServings instead of oldServings: every amount
// the grammar reads becomes amount x new / old, written as a cook writes it
// (3, 3/8, 1 1/2, else three decimals); an amount it cannot read stays as
// written, for the save's check to name.
QList<Ingredient_Row> scaledRows(const QList<Ingredient_Row>& rows, int oldServings,
                                  int newServings);

// The save checks of the name and servings, in order (servings already trimmed).
Problem Check_Recipe(TMDB& mdb, bool isNew, const QString& nameAtOpening, const QString& name,
                     const QString& servings);
// The panel's check before Add and Replace.
Problem Check_Entry(TMDB& mdb, const QString& amount, const QString& measure,
                    const QString& ingredient);
// An imported row's check before the save.
Problem Check_Import_Row(TMDB& mdb, const Ingredient_Row& row);

} // namespace Recipes
