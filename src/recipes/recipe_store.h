#pragma once

#include "data/row_versions.h"

#include <QList>
#include <QString>
#include <optional>

class TMDB;

// One line of a recipe as the grid holds it: the amount as written, the
// measure, the pantry item's name and its id as text ("-1" for a name that
// matched no item when it was entered; empty when not yet looked up).
struct IngredientRow {
    QString amount;
    QString meas;
    QString ingredient;
    QString pantryId;

    bool filled() const { return !amount.isEmpty() || !meas.isEmpty() || !ingredient.isEmpty(); }
    // Move Down swaps only with a row that has an amount.
    bool movable() const { return !amount.isEmpty(); }
    bool operator==(const IngredientRow& other) const {
        return amount == other.amount && meas == other.meas && ingredient == other.ingredient &&
               pantryId == other.pantryId;
    }
};

struct RecipeRecord {
    qint64 id = 0;
    QString name;
    QString servings;
    QString memo;
    QList<IngredientRow> rows; // in stored order
    qint64 version = 0;        // the stored row's version when it was read
};

// Reading and writing recipes, widget-free.
namespace Recipes {

constexpr int kNameLength = 60;
constexpr int kGridRows = 99;

// The recipe of that name (without regard to case) with its ingredients in
// stored order; a lost pantry item shows its placeholder name. None when no
// recipe has the name, or when the file could not be read (readError then
// says so for the user): never a part of the recipe.
std::optional<RecipeRecord> load(TMDB& mdb, const QString& name, QString* readError = nullptr);
// The recipe stored under that id, as load() reads it (what Reload shows,
// under the name another station may have given it).
std::optional<RecipeRecord> loadById(TMDB& mdb, qint64 id, QString* readError = nullptr);

// Every recipe name, in the list's order (letter case ignored, then exact).
QStringList names(TMDB& mdb);

// Writes the recipe row and all its ingredient rows (those with an amount)
// in one transaction: all or nothing. A stored recipe is rewritten in full;
// one whose row no longer exists is stored as a new recipe. Answers the
// recipe's id, or 0 (nothing written) with the reason.
// The duplicate-name check runs again inside the write transaction.
// With a stamp, a stored recipe is written only at the version it was
// opened at: one saved or deleted elsewhere since is left as it is, the
// stamp saying which (error then names the recipe).
qint64 save(TMDB& mdb, bool isNew, qint64 currentId, const RecipeRecord& recipe,
            QString* error = nullptr, const QString& nameAtOpening = QString(),
            RowVersions::Stamp* stamp = nullptr);

// Deletes the recipe of that name (without regard to case) and its
// ingredient rows in one transaction.
bool remove(TMDB& mdb, const QString& name);

enum class Field { None, Name, Servings, Amount, Measure, Ingredient };
struct Problem {
    QString message; // empty when the check passed
    Field focus = Field::None;
};

constexpr int kMaxServings = 10000;
// The one reading of a servings text, for the check and the save alike: a
// whole number of 1 to Max_Servings as Str_To_Amount reads it ("2.0", "4/2"
// and "1 1/1" are 2, 2 and 1); none for anything else.
std::optional<int> servingCount(const QString& servings);

// The recipe's lines for newServings instead of oldServings: every amount
// the grammar reads becomes amount x new / old, written as a cook writes it
// (3, 3/8, 1 1/2, else three decimals); an amount it cannot read stays as
// written, for the save's check to name.
QList<IngredientRow> scaledRows(const QList<IngredientRow>& rows, int oldServings,
                                  int newServings);
// The first line whose amount the scaling took to 0 (too small to write at
// three decimals); -1 when none did.
int vanishedRow(const QList<IngredientRow>& rows, const QList<IngredientRow>& scaled);

// The save checks of the name and servings, in order (servings already trimmed).
Problem checkRecipe(TMDB& mdb, bool isNew, const QString& nameAtOpening, const QString& name,
                     const QString& servings);
// The panel's check before Add and Replace.
Problem checkEntry(TMDB& mdb, const QString& amount, const QString& measure,
                    const QString& ingredient);
// An imported row's check before the save.
Problem checkImportRow(TMDB& mdb, const IngredientRow& row);

} // namespace Recipes
