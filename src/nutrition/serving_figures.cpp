/*
 * Works out cost and nutrient amounts for one serving, of a recipe from its ingredient lines and
 * of a meal from its recipes. A recipe's lines are read joined to their pantry items, converted by
 * a LineConverter and scaled by one factor per line. A meal runs that calculation for its member
 * recipes with one shared converter and folds each result into a single line through the summing
 * methods. A failed read drops the lines gathered so far and hands back a result with just the
 * failure text.
 */
#include "nutrition/serving_figures.h"

#include "data/db_names.h"
#include "data/number_text.h"
#include "data/tmdb.h"
#include "nutrition/amount_text.h"
#include "nutrition/food_weighing.h"

// The sum starts as none, not zero, so having no counted line stays distinct from a true zero: 2
// and 3 give 5, 2 and an unknown give none. An index past the end of a line's values also gives
// none, as QList::value then returns an empty optional.
std::optional<double> ServingFigures::total(int nutrientIndex) const {
    std::optional<double> sum;
    for (const LineFigures& line : lines) {
        if (!line.counted)
            continue;
        const std::optional<double> value = line.values.value(nutrientIndex);
        if (!value)
            return std::nullopt; // a part unknown makes the whole unknown
        sum = sum.value_or(0) + *value;
    }
    return sum;
}

double ServingFigures::totalCost() const {
    double sum = 0;
    for (const LineFigures& line : lines)
        if (line.counted)
            sum += line.cost;
    return sum;
}

// A meal with one recipe that has two lines without figures and one lost recipe gives 2 + 1 = 3.
// mealFigures leaves uncountedParts at 0 on a line that is not counted, so such a recipe is not
// counted twice.
int ServingFigures::uncountedLines() const {
    int count = 0;
    for (const LineFigures& line : lines)
        count += (line.counted ? 0 : 1) + line.uncountedParts;
    return count;
}

int ServingFigures::weighedLines() const {
    int count = 0;
    for (const LineFigures& line : lines)
        count += line.weighedLines;
    return count;
}

namespace AnalysisEngine {

namespace {

double amountOf(const QString& text) {
    double value = 0;
    return Str_To_Amount(text, value) ? value : 0;
}

// A stored value as text, so that Str_To_Amount reads it as the user wrote it.
QString storedText(const QVariant& value) {
    return value.typeId() == QMetaType::Double ? plainNumberText(value.toDouble())
                                               : value.toString();
}

ServingFigures unread(const SqlFailureWatch& watch) {
    ServingFigures figures;
    figures.readFailure = watch.readFailureText();
    return figures;
}

} // namespace

std::optional<ServingFigures> recipeFigures(TMDB& mdb, qint64 recipeId,
                                            const QList<int>& nutrients) {
    LineConverter conversions(mdb, mdb.Cust_Settings.weighThroughFood);
    return recipeFigures(mdb, recipeId, nutrients, conversions);
}

std::optional<ServingFigures> recipeFigures(TMDB& mdb, qint64 recipeId,
                                            const QList<int>& nutrients,
                                            LineConverter& conversions) {
    SqlReadScope scope(mdb.ADO_MAIN);
    const SqlFailureWatch watch(mdb.ADO_MAIN);
    ServingFigures figures;
    {
        SqlQuery q = mdb.ADO_MAIN.query(
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                .arg(DbNames::kRcpeName, DbNames::kRcpeServ, DbNames::kRecipe, DbNames::kRcpeId));
        q.bind(1, recipeId);
        // No row means either an unknown id or a failed read, and the watch tells them apart.
        if (!q.next())
            return watch.failed() ? std::optional(unread(watch)) : std::nullopt;
        figures.caption = q.value(0).toString();
        figures.servings = int(q.value(1).toLongLong());
    }
    QStringList nutrientColumns;
    for (int number : nutrients)
        nutrientColumns << QStringLiteral("p.\"%1\"").arg(nutrientColumn(number));
    // The LEFT JOIN keeps an ingredient whose pantry item is gone, so it still appears as a line.
    // The order of the selected columns fixes the numbers used in the loop below.
    SqlQuery q = mdb.ADO_MAIN.query(
        QStringLiteral("SELECT i.%1, i.%2, p.%3, p.%4, p.%5, p.%6, p.%7, p.%8, p.%9%10 FROM %11 i"
                       " LEFT JOIN %12 p ON p.%3 = i.%13 WHERE i.%14 = ? ORDER BY i.%15")
            .arg(DbNames::kIndgAmnt, DbNames::kIndgMeas, DbNames::kPantryId, DbNames::kPantryName,
                 DbNames::kPantryMeas, DbNames::kPantryAmnt, DbNames::kPantryCost,
                 DbNames::kPantryNdbNo, DbNames::kPantryFactor,
                 nutrientColumns.isEmpty()
                     ? QString()
                     : QStringLiteral(", ") + nutrientColumns.join(QLatin1Char(',')),
                 DbNames::kIngredient, DbNames::kPantry, DbNames::kIndgPantryId,
                 DbNames::kIndgRcpeId, postingOrder(DbNames::kIngredient)));
    q.bind(1, recipeId);
    // Columns 0 to 8 are the fixed ones; a column added before the nutrients must move this too.
    constexpr int kFirstNutrient = 9;
    while (q.next()) {
        LineFigures line;
        const bool found = !q.isNull(2);
        line.label = found ? q.value(3).toString() : DbNames::kLostPantry;
        if (found) {
            const std::optional<LineConversion> conversion = conversions.convert(
                q.value(1).toString(),
                {q.value(4).toString(), q.value(7).toString(), q.value(8).toString()});
            const double divisor = double(figures.servings) * amountOf(storedText(q.value(5)));
            // No conversion, or nothing to divide by: the line gives no figures.
            if (conversion && divisor != 0) {
                // Scales the item's stored figures to this line's share of one serving. With a
                // conversion factor of 2, an amount of 3, 4 servings and an item amount of 1 this
                // is 2 * 3 / 4 = 1.5, and a cost of 0.40 becomes 0.60.
                const double factor =
                    (conversion->factor * amountOf(q.value(0).toString())) / divisor;
                line.counted = true;
                line.weighedLines = conversion->weighed ? 1 : 0;
                line.cost = q.value(6).toDouble() * factor;
                for (int j = 0; j < nutrients.size(); ++j) {
                    const int column = kFirstNutrient + j;
                    // A stored null stays unknown instead of turning into 0, so total() can refuse
                    // a sum that would leave it out.
                    if (q.isNull(column))
                        line.values << std::nullopt;
                    else
                        line.values << q.value(column).toDouble() * factor;
                }
            }
        }
        figures.lines << line;
    }
    if (watch.failed()) // no figures from a part of the lines
        return unread(watch);
    return figures;
}

std::optional<ServingFigures> mealFigures(TMDB& mdb, qint64 mealId, const QList<int>& nutrients) {
    const SqlFailureWatch watch(mdb.ADO_MAIN);
    ServingFigures figures;
    figures.servings = 1;
    QList<qint64> recipes;
    {
        SqlReadScope scope(mdb.ADO_MAIN);
        const QVariant name = mdb.ADO_MAIN.scalar(
            QStringLiteral("SELECT MEAL_NAME FROM T_Meal WHERE MEAL_ID = ?"), {mealId});
        if (!name.isValid())
            return watch.failed() ? std::optional(unread(watch)) : std::nullopt;
        figures.caption = name.toString();
        SqlQuery q = mdb.ADO_MAIN.query(
            QStringLiteral(
                "SELECT MEAL_CHILD_RCPE_ID FROM T_Meal_Child WHERE MEAL_CHILD_PARENT_ID = ?"
                " ORDER BY %1")
                .arg(postingOrder(DbNames::kMealChild)));
        q.bind(1, mealId);
        while (q.next())
            recipes << q.value(0).toLongLong();
    }
    LineConverter conversions(mdb, mdb.Cust_Settings.weighThroughFood);
    for (qint64 recipe : recipes) {
        const std::optional<ServingFigures> member =
            recipeFigures(mdb, recipe, nutrients, conversions);
        // Checked before the member is used: a failed read also comes back as a result, and would
        // pass for a recipe without lines.
        if (watch.failed())
            return unread(watch);
        LineFigures line;
        line.label = member ? member->caption : DbNames::kLostRecipe;
        if (member) {
            // One line with figures is enough: with 1 of 3 missing the recipe counts and reports 1
            // part; with 3 of 3 missing, or no lines at all, it does not count and reports 0.
            line.counted = member->uncountedLines() < member->lines.size();
            line.uncountedParts = line.counted ? member->uncountedLines() : 0;
            line.cost = member->totalCost();
            line.weighedLines = member->weighedLines();
            for (int j = 0; j < nutrients.size(); ++j)
                line.values << member->total(j);
        }
        figures.lines << line;
    }
    return figures;
}

} // namespace AnalysisEngine
