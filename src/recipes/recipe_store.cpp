/*
 * Loads, saves, deletes, checks and scales recipes. A recipe is one row plus ingredient lines
 * whose order is the order they were posted in, so a save deletes the old lines and posts them all
 * again. The checks are meant to run before a save and answer with the first problem and the field
 * to focus; save() itself repeats just the serving count and the duplicate name. Names are looked
 * up through a folded key, which makes loading and deleting ignore letter case. Scaling works on
 * rows in memory and touches no database.
 */
#include "recipes/recipe_store.h"

#include "data/db_names.h"
#include "data/db_table.h"
#include "data/folded_keys.h"
#include "data/tmdb.h"
#include "measures/measurements.h"
#include "nutrition/amount_text.h"
#include "nutrition/conversion_rules.h"
#include "nutrition/food_weighing.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

namespace Recipes {

namespace {

// A recipe's ingredient lines go when it is saved over or deleted.
QString deleteLinesSql() {
    return QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
        .arg(DbNames::kIngredient, DbNames::kIndgRcpeId);
}

// The value is written whether or not the text could be read, so callers test the answer before
// they use it.
bool isAmount(const QString& text, double* value = nullptr) {
    double parsed = 0;
    const bool ok = Str_To_Amount(text, parsed);
    if (value)
        *value = parsed;
    return ok;
}

// With weighing on, a line the stored conversions refuse is taken when it
// reaches the item's measure through the item's USDA food.
bool weighsThroughFood(TMDB& mdb, const QString& measure, const QString& ingredient) {
    if (!mdb.Cust_Settings.weighThroughFood)
        return false;
    // The id arrives as text; if it is no number, the item lookup is skipped and the answer is no.
    bool isId = false;
    const qint64 pantryId = mdb.Get_Pantry_ID(ingredient).toLongLong(&isId);
    const std::optional<ItemMeasure> item =
        isId ? FoodWeighing::itemMeasureOf(mdb, pantryId) : std::nullopt;
    return item && LineConverter(mdb, true).weighedFactor(measure, *item).has_value();
}

} // namespace

namespace {
// The recipe whose column holds the value, with its lines.
std::optional<RecipeRecord> loadWhere(TMDB& mdb, const QString& column, const QVariant& value,
                                      QString* readError) {
    SqlReadScope scope(mdb.ADO_MAIN);
    const SqlFailureWatch watch(mdb.ADO_MAIN);
    // Serves both a recipe that isn't there and a read that broke off; the watch's text is what
    // lets the caller tell them apart.
    auto readFailed = [&] {
        if (readError)
            *readError = watch.readFailureText();
        return std::optional<RecipeRecord>();
    };
    RecipeRecord recipe;
    {
        // If several rows match, the lowest id is taken, as remove() does. The column name becomes
        // part of the SQL text, so it has to be one of the name constants; the value is bound.
        SqlQuery q = mdb.ADO_MAIN.query(
            QStringLiteral("SELECT %1, %2, %3, %4, %7 FROM %5 WHERE %6 = ? ORDER BY %1 LIMIT 1")
                .arg(DbNames::kRcpeId, DbNames::kRcpeName, DbNames::kRcpeServ, DbNames::kRcpeMemo,
                     DbNames::kRecipe, column, RowVersions::kColumn));
        q.bind(1, value);
        if (!q.next())
            return readFailed();
        recipe.id = q.value(0).toLongLong();
        recipe.name = q.value(1).toString();
        recipe.servings = q.value(2).toString();
        recipe.memo = q.value(3).toString();
        recipe.version = q.value(4).toLongLong();
    }
    // The left join keeps a line whose pantry item is gone. An inner join would drop it here, and
    // the next save, which rewrites every line, would then delete it for good. The line's own
    // pantry id is kept beside the placeholder name.
    SqlQuery q = mdb.ADO_MAIN.query(
        QStringLiteral("SELECT i.%1, i.%2, i.%3, p.%4 FROM %5 i LEFT JOIN %6 p ON p.%7 = i.%3"
                       " WHERE i.%8 = ? ORDER BY i.%9")
            .arg(DbNames::kIndgAmnt, DbNames::kIndgMeas, DbNames::kIndgPantryId,
                 DbNames::kPantryName, DbNames::kIngredient, DbNames::kPantry, DbNames::kPantryId,
                 DbNames::kIndgRcpeId, postingOrder(DbNames::kIngredient)));
    q.bind(1, recipe.id);
    while (q.next())
        recipe.rows << IngredientRow{q.value(0).toString(), q.value(1).toString(),
                                     q.isNull(3) ? DbNames::kLostPantry : q.value(3).toString(),
                                     q.value(2).toString()};
    if (watch.failed()) // a short list of lines would be saved over the whole one
        return readFailed();
    return recipe;
}
} // namespace

std::optional<RecipeRecord> load(TMDB& mdb, const QString& name, QString* readError) {
    return loadWhere(mdb, DbNames::kRcpeNameKey, foldKey(name), readError);
}

std::optional<RecipeRecord> loadById(TMDB& mdb, qint64 id, QString* readError) {
    return loadWhere(mdb, DbNames::kRcpeId, id, readError);
}

QStringList names(TMDB& mdb) {
    QStringList names =
        mdb.ADO_MAIN.texts(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                               .arg(DbNames::kRcpeName, DbNames::kRecipe, DbNames::kRcpeId));
    // This sort alone decides the order shown; the order by id in the query is just the starting
    // point.
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

namespace {
bool nameTaken(TMDB& mdb, bool isNew, const QString& nameAtOpening, const QString& name) {
    const QString trimmed = name.trimmed();
    // A stored recipe that keeps its name would find itself, so the database is asked only for a
    // new recipe or a changed name. Going from "Soup" to "soup" is no change here.
    return (isNew || trimmed.compare(nameAtOpening, Qt::CaseInsensitive) != 0) &&
           mdb.Rcpe_Exists(trimmed);
}
} // namespace

qint64 save(TMDB& mdb, bool isNew, qint64 currentId, const RecipeRecord& recipe, QString* error,
            const QString& nameAtOpening, RowVersions::Stamp* stamp) {
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return qint64(0);
    };
    // The number parsed here is what gets stored, not the text: "4/2" is saved as 2.
    const std::optional<int> servings = servingCount(recipe.servings);
    if (!servings) // never a count of 0 from a text the check let pass
        return fail(QCoreApplication::translate("RecipeStore", "Invalid number for Serving Size"));
    SqlTransaction transaction(mdb.ADO_MAIN);
    if (!transaction.isActive())
        return fail(mdb.ADO_MAIN.lastError());
    // Asked again under the write lock: another program may have saved the
    // name since the window's check.
    const QString duplicate =
        QCoreApplication::translate("RecipeStore", "Duplicate recipe name not allowed");
    if (nameTaken(mdb, isNew, nameAtOpening, recipe.name))
        return fail(duplicate);
    // A server lets two stations ask at once: the name's unique index answers the second.
    auto failWrite = [&](const QString& why) {
        return fail(mdb.ADO_MAIN.lastFailureDuplicate() ? duplicate : why);
    };
    QString why;
    // The claim comes before anything is written, so a refusal because of the stamp leaves both
    // the recipe row and its lines as they were.
    if (!isNew && !RowVersions::claimForSave(mdb.ADO_MAIN, DbNames::kRecipe, DbNames::kRcpeId,
                                             currentId, nameAtOpening, stamp, &why))
        return fail(why);
    // Tables of their own: the shared ones may be what a screen stands on.
    DbTable recipes(mdb.ADO_MAIN, {DbNames::kRecipe, DbNames::kRcpeId, QString()});
    DbTable lines(mdb.ADO_MAIN, {DbNames::kIngredient, postingOrder(DbNames::kIngredient), {}});
    // Unchecked, a stored recipe deleted meanwhile is saved as a new one, never over another.
    const bool update = !isNew && recipes.locate(DbNames::kRcpeId, currentId);
    if (update) {
        if (!recipes.edit())
            return fail(recipes.lastError());
    } else {
        recipes.insert();
    }
    // The chain stops at the first value that is refused, so post() is reached only with all the
    // columns set.
    const bool written = recipes.setValue(DbNames::kRcpeName, recipe.name) &&
                         recipes.setValue(DbNames::kRcpeServ, *servings) &&
                         recipes.setValue(DbNames::kRcpeMemo, recipe.memo) &&
                         recipes.setValue(DbNames::kRcpeCkbkId, TMDB::Cookbook_ID) &&
                         recipes.post();
    if (!written)
        return failWrite(recipes.lastError());
    // After the post the table stands on the row just written, so a new recipe's id is read the
    // same way as a stored one's.
    const qint64 id = recipes.integer(DbNames::kRcpeId);
    // The old lines must go before the loop posts the new ones; afterwards the same statement
    // would delete those too. A newly inserted recipe has none to delete.
    if (update && !mdb.ADO_MAIN.query(deleteLinesSql()).bind(1, id).exec())
        return fail(mdb.ADO_MAIN.lastError());
    for (const IngredientRow& row : recipe.rows) {
        // Rows without an amount are left out, so gaps in the grid close up and the remaining rows
        // keep their order.
        if (row.amount.isEmpty())
            continue;
        lines.insert();
        // An empty pantry id is stored as NULL, while "-1" is stored as the number -1.
        const bool ok =
            lines.setValue(DbNames::kIndgRcpeId, id) &&
            lines.setValue(DbNames::kIndgAmnt, row.amount) &&
            lines.setValue(DbNames::kIndgMeas, row.meas) &&
            lines.setValue(DbNames::kIndgPantryId, row.pantryId.isEmpty()
                                                       ? QVariant()
                                                       : QVariant(row.pantryId.toLongLong())) &&
            lines.post();
        if (!ok)
            return fail(lines.lastError());
    }
    // A duplicate name reported at the commit gets the same message as one reported by the post.
    if (!transaction.commit())
        return failWrite(mdb.ADO_MAIN.lastError());
    // An update's stamp was already passed to claimForSave(). This covers a newly inserted row,
    // including one that replaces a recipe deleted meanwhile.
    if (!update)
        RowVersions::stampNew(stamp);
    return id;
}

bool remove(TMDB& mdb, const QString& name) {
    SqlTransaction transaction(mdb.ADO_MAIN);
    // Picks the same row load() would show for this name: the lowest id with that key.
    const QVariant id =
        mdb.ADO_MAIN.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1 LIMIT 1")
                                .arg(DbNames::kRcpeId, DbNames::kRecipe, DbNames::kRcpeNameKey),
                            {foldKey(name)});
    // Each step runs only if the one before succeeded, and the commit is last, so a failed delete
    // leaves nothing committed. A name no recipe has gives an invalid id and the answer false.
    return transaction.isActive() && id.isValid() &&
           mdb.ADO_MAIN.query(deleteLinesSql()).bind(1, id).exec() &&
           mdb.ADO_MAIN
               .query(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                          .arg(DbNames::kRecipe, DbNames::kRcpeId))
               .bind(1, id)
               .exec() &&
           transaction.commit();
}

std::optional<int> servingCount(const QString& servings) {
    double value = 0;
    // "2.5" fails against its floor, "0" fails the lower bound, and the upper bound keeps the
    // value well inside int before the cast below.
    if (!isAmount(servings, &value) || value != std::floor(value) || value < 1 ||
        value > kMaxServings)
        return std::nullopt;
    return int(value);
}

// Stops at the first problem, so the user is shown one message and one field at a time; an empty
// Problem means everything passed.
Problem checkRecipe(TMDB& mdb, bool isNew, const QString& nameAtOpening, const QString& name,
                    const QString& servings) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {QCoreApplication::translate("RecipeStore", "Recipe Name can not be blank"),
                Field::Name};
    if (nameTaken(mdb, isNew, nameAtOpening, trimmed))
        return {QCoreApplication::translate("RecipeStore", "Duplicate recipe name not allowed"),
                Field::Name};
    double value = 0;
    const bool number = isAmount(servings, &value);
    // Zero gets a message of its own, in whatever form it was typed: "0.0" parses to 0 and lands
    // here, while "abc" goes on to the check below.
    if (servings == QLatin1String("0") || (number && value == 0))
        return {QCoreApplication::translate("RecipeStore", "Servings can not be zero"),
                Field::Servings};
    // Servings are stored as a whole number; a pasted "2.5" is no serving count.
    if (!servingCount(servings))
        return {QCoreApplication::translate("RecipeStore", "Invalid number for Serving Size"),
                Field::Servings};
    return {};
}

// The order matters: the measure and the ingredient must each be known before the item's measure
// is looked up and a conversion between the two is asked for.
Problem checkEntry(TMDB& mdb, const QString& amount, const QString& measure,
                   const QString& ingredient) {
    if (amount == QLatin1String("0"))
        return {QCoreApplication::translate("RecipeStore", "Amount can not be zero"),
                Field::Amount};
    if (double value = 0; !strToEntryNumber(amount, value))
        return {QCoreApplication::translate("RecipeStore", "Invalid number"), Field::Amount};
    if (measure.trimmed().isEmpty())
        return {QCoreApplication::translate("RecipeStore", "Measure can not be blank"),
                Field::Measure};
    if (!Measurements::Meas_Exists(mdb, measure))
        return {QCoreApplication::translate("RecipeStore", "Invalid measure"), Field::Measure};
    if (!mdb.Pantry_Exists(ingredient))
        return {QCoreApplication::translate("RecipeStore", "Invalid ingredient"),
                Field::Ingredient};
    const QString pantryMeasure = mdb.Get_Pantry_Meas(ingredient);
    // Weighing through the food is tried only when the stored conversions refuse. If both fail the
    // focus goes to the measure, though the ingredient is known to exist.
    if (!Can_Convert(mdb, pantryMeasure, measure) && !weighsThroughFood(mdb, measure, ingredient))
        return {QCoreApplication::translate("RecipeStore", "No conversion factor for %1 and %2")
                    .arg(pantryMeasure, measure),
                Field::Measure};
    if (ingredient.trimmed().isEmpty())
        return {QCoreApplication::translate("RecipeStore", "Ingredient can not be blank"),
                Field::Ingredient};
    return {};
}

// Asks much the same as checkEntry(), but the messages carry the refused text, since an import has
// no panel showing it. No conversion is tested here, so a line can pass with a measure that its
// item's measure cannot be reached from; the shopping list keeps such a line in its own measure.
Problem checkImportRow(TMDB& mdb, const IngredientRow& row) {
    if (row.amount == QLatin1String("0"))
        return {QCoreApplication::translate("RecipeStore", "Amount can not be zero"),
                Field::Amount};
    if (double value = 0; !strToEntryNumber(row.amount, value))
        return {QCoreApplication::translate("RecipeStore", "Invalid number: ") + row.amount,
                Field::Amount};
    // An imported line may arrive without a measure: the message names it.
    if (row.meas.trimmed().isEmpty())
        return {
            // For an amount of 2 and the ingredient Flour the message ends in "2 Flour"; the outer
            // trim covers a line where one of them is missing.
            QCoreApplication::translate("RecipeStore", "Measure can not be blank: ") +
                QStringList{row.amount.trimmed(), row.ingredient.trimmed()}.join(u' ').trimmed(),
            Field::Measure};
    if (!Measurements::Meas_Exists(mdb, row.meas))
        return {QCoreApplication::translate("RecipeStore", "Invalid measure: ") + row.meas,
                Field::Measure};
    if (!mdb.Pantry_Exists(row.ingredient))
        return {QCoreApplication::translate("RecipeStore", "Invalid ingredient: ") + row.ingredient,
                Field::Ingredient};
    if (row.ingredient.trimmed().isEmpty())
        return {QCoreApplication::translate("RecipeStore", "Ingredient can not be blank"),
                Field::Ingredient};
    return {};
}

} // namespace Recipes

namespace Recipes {

QList<IngredientRow> scaledRows(const QList<IngredientRow>& rows, int oldServings,
                                int newServings) {
    QList<IngredientRow> scaled = rows;
    // Guards the division below; the rows come back unchanged.
    if (oldServings <= 0)
        return scaled;
    // Only the amount text changes; measure, item and pantry id stay. An amount of 1 for 4
    // servings scaled to 6 is 1 x 6 / 4 = 1.5, written "1 1/2".
    for (IngredientRow& row : scaled) {
        double amount = 0;
        // Multiplied before dividing: 3/4 x 4/6 stays as near its fraction as it can.
        if (!row.amount.isEmpty() && Str_To_Amount(row.amount, amount))
            row.amount = kitchenAmountText(amount * newServings / oldServings);
    }
    return scaled;
}

// Compares the lists by position, so scaled must be the result of scaledRows() on the same rows,
// in the same order. The answer counts from 0.
int vanishedRow(const QList<IngredientRow>& rows, const QList<IngredientRow>& scaled) {
    for (int row = 0; row < rows.size() && row < scaled.size(); ++row) {
        double before = 0;
        double after = 0;
        // A line that was 0 before the scaling is not reported, nor is one whose amount can't be
        // read. An amount of 0.001 taken from 4 servings to 1 becomes 0.00025, which three
        // decimals can't show, so that line is.
        if (Str_To_Amount(rows.at(row).amount, before) && before != 0 &&
            Str_To_Amount(scaled.at(row).amount, after) && after == 0)
            return int(row);
    }
    return -1;
}

} // namespace Recipes
