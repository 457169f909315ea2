/*
 * Builds the tables behind the analysis grids and the total records taken from them. A recipe's
 * table has one row per line from recipeFigures; meal and group tables call recipeTable for each
 * member and take over its last row. Every row carries unrounded values beside its texts, and
 * sumRow adds up the values, so rounding does not pile up from level to level. A failed read
 * replaces the whole table with a failure text, which callers must check before using any figure.
 */
#include "nutrition/figure_table.h"

#include "data/db_names.h"
#include "data/number_text.h"
#include "data/tmdb.h"
#include "nutrition/amount_text.h"
#include "nutrition/food_weighing.h"
#include "nutrition/nutrient_selection.h"
#include "nutrition/serving_figures.h"

QList<QStringList> FigureTable::Cells() const {
    QList<QStringList> cells{header};
    for (const Row& row : members)
        cells << (QStringList{row.label} + row.figures);
    cells << (QStringList{last.label} + last.figures);
    return cells;
}

namespace AnalysisEngine {

namespace {

// Two fixed columns come before the nutrients. The rows hold their label apart, so the cost is
// figure 0 and nutrient j is figure j + 1.
QStringList headerOf(const QList<int>& nutrients) {
    QStringList header{QStringLiteral("Ingredient"), QStringLiteral("Cost")};
    for (int number : nutrients)
        header << nutrientLabel(number);
    return header;
}

// A figure cell's text: a cost as a computed number, a nutrient as the
// product rounded to 8 decimals first, both then cut to the decimals.
QString cellText(int column, double value, int decimals) {
    return column == 0 ? formatNumber(value, decimals) : formatReal(value, decimals);
}

FigureTable::Row figureRow(const QString& label, const QList<std::optional<double>>& values,
                            int decimals) {
    FigureTable::Row row{label, {}, values};
    // A missing value still adds an empty text, which keeps the figures lined up with the header.
    for (int column = 0; column < values.size(); ++column)
        row.figures << (values.at(column) ? cellText(column, *values.at(column), decimals)
                                          : QString());
    return row;
}

// The last row: the unrounded sum of each column (empty cells skipped),
// divided by divisor for an average, then cut as a cell is. Summing the cut
// cells instead would lose up to a unit of the last decimal per row.
FigureTable::Row sumRow(const QString& label, const QList<FigureTable::Row>& rows, int columns,
                         int divisor, int decimals) {
    QList<std::optional<double>> values;
    for (int column = 0; column < columns; ++column) {
        double sum = 0;
        for (const FigureTable::Row& row : rows)
            sum += row.values.value(column).value_or(0);
        // At two decimals, rows of 1.006 and 1.006 sum to 2.012 and show 2.01, while their cut
        // cells would add up to 2.00. A divisor of 0, as in the average of an empty group, gives 0
        // instead of a division by zero.
        values << (divisor > 0 ? sum / divisor : 0);
    }
    return figureRow(label, values, decimals);
}

FigureTable unreadTable(const SqlFailureWatch& watch) {
    FigureTable table;
    table.readFailure = watch.readFailureText();
    return table;
}
} // namespace

std::optional<FigureTable> recipeTable(TMDB& mdb, qint64 recipeId, const QList<int>& nutrients,
                                         int decimals) {
    // This converter serves a single recipe; membersTable passes one of its own to the other
    // overload, so that all its members share it.
    LineConverter conversions(mdb, mdb.Cust_Settings.weighThroughFood);
    return recipeTable(mdb, recipeId, nutrients, decimals, conversions);
}

std::optional<FigureTable> recipeTable(TMDB& mdb, qint64 recipeId, const QList<int>& nutrients,
                                         int decimals, LineConverter& conversions) {
    const std::optional<ServingFigures> figures =
        recipeFigures(mdb, recipeId, nutrients, conversions);
    if (!figures)
        return std::nullopt;
    FigureTable table;
    table.readFailure = figures->readFailure;
    // Returned before anything else is filled in, so an unread table carries no caption, header or
    // rows that could pass for real ones.
    if (!table.readFailure.isEmpty())
        return table;
    table.caption = figures->caption;
    table.weighedLines = figures->weighedLines();
    table.header = headerOf(nutrients);
    const int columns = int(nutrients.size()) + 1;
    for (const LineFigures& line : figures->lines) {
        // All cells start without a value. A line that is not counted keeps them so: it shows its
        // label with blank cells and adds nothing to the total.
        QList<std::optional<double>> values(columns);
        if (line.counted) {
            values[0] = line.cost;
            // The grid has always shown a value the item lacks as 0.
            for (int j = 0; j < nutrients.size(); ++j)
                values[j + 1] = line.values[j].value_or(0);
        }
        table.members << figureRow(line.label, values, decimals);
    }
    table.last = sumRow(kTotalLabel, table.members, columns, 1, decimals);
    return table;
}

namespace {

Analysis_Type recordOf(const std::optional<FigureTable>& table, const QList<int>& nutrients) {
    Analysis_Type record;
    // No table and an unread one both give the default record, so only the failure text tells them
    // apart.
    if (!table || !table->readFailure.isEmpty())
        return record;
    record.Cost = table->last.figures.value(0);
    // Values is indexed by catalogue number, not by display position: if the set starts with
    // number 6, figure 1 goes to Values[6]. Each number must therefore be a valid index of Values.
    // The text is limited to 25 characters.
    for (int j = 0; j < nutrients.size(); ++j)
        record.Values[size_t(nutrients.at(j))] = table->last.figures.value(j + 1).left(25);
    return record;
}

// Meal and group rows: one per member recipe, from its per-serving totals.
std::optional<FigureTable> membersTable(TMDB& mdb, const DbNames::CollectionColumns& parent,
                                        qint64 id, const QList<int>& nutrients, int decimals,
                                        bool average) {
    FigureTable table;
    QList<qint64> recipes;
    // Created ahead of the first query, since it is asked about failures both after the name is
    // read and after each member.
    const SqlFailureWatch watch(mdb.ADO_MAIN);
    {
        SqlReadScope scope(mdb.ADO_MAIN);
        const QVariant name = mdb.ADO_MAIN.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                                      .arg(parent.name, parent.table, parent.id),
                                                  {id});
        // No name can mean a failed read or an id that does not exist; the watch decides between a
        // failure table and none.
        if (!name.isValid())
            return watch.failed() ? std::optional(unreadTable(watch)) : std::nullopt;
        table.caption = name.toString();
        SqlQuery q =
            mdb.ADO_MAIN.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                                   .arg(parent.childRcpeId, parent.childTable, parent.childParentId,
                                        postingOrder(parent.childTable)));
        q.bind(1, id);
        // The ids are gathered first, so that this query and its read scope have ended before
        // recipeTable starts reading. A recipe listed twice is kept twice and counts twice.
        while (q.next())
            recipes << q.value(0).toLongLong();
    }
    table.header = headerOf(nutrients);
    const int columns = int(nutrients.size()) + 1;
    LineConverter conversions(mdb, mdb.Cust_Settings.weighThroughFood);
    for (qint64 recipe : recipes) {
        // A member's figures are its recipe's per-serving totals, unrounded,
        // so that the meal adds what the recipes hold, not what they show.
        const std::optional<FigureTable> member =
            recipeTable(mdb, recipe, nutrients, decimals, conversions);
        // Must come before the member is looked at, or a recipe that could not be read might be
        // listed as a lost one.
        if (watch.failed())
            return unreadTable(watch);
        if (member) {
            // The texts are copied as the recipe shows them, and the unrounded values go along for
            // sumRow.
            table.members << FigureTable::Row{member->caption, member->last.figures,
                                               member->last.values};
            table.weighedLines += member->weighedLines;
        } else
            table.members << figureRow(DbNames::kLostRecipe,
                                       QList<std::optional<double>>(columns), decimals);
    }
    // A lost recipe adds nothing to the sums, but its row counts in the divisor: two recipes
    // costing 3 and 6 beside a lost one average 3.
    table.last =
        average ? sumRow(kAverageLabel, table.members, columns, int(table.members.size()), decimals)
                : sumRow(kTotalLabel, table.members, columns, 1, decimals);
    return table;
}

} // namespace

// The members of a meal are added together, so its last row is a total.
std::optional<FigureTable> mealTable(TMDB& mdb, qint64 mealId, const QList<int>& nutrients,
                                       int decimals) {
    return membersTable(mdb, DbNames::kMealColumns, mealId, nutrients, decimals, false);
}

// The members of a group are averaged, so its last row is a figure per member recipe.
std::optional<FigureTable> groupTable(TMDB& mdb, qint64 groupId, const QList<int>& nutrients,
                                        int decimals) {
    return membersTable(mdb, DbNames::kGroupColumns, groupId, nutrients, decimals, true);
}

} // namespace AnalysisEngine

namespace {
Analysis_Type totalsOf(const std::optional<FigureTable>& table, const QList<int>& nutrients,
                       QString* readFailure) {
    // Written on every call, which clears a text left from an earlier one. An empty record with an
    // empty failure text thus means that the id was not found.
    if (readFailure)
        *readFailure = table ? table->readFailure : QString();
    return AnalysisEngine::recordOf(table, nutrients);
}
} // namespace

Analysis_Type Recipe_Serving_Totals(TMDB& mdb, qint64 recipeId, int decimals,
                                    QString* readFailure) {
    // The same list goes to the table and to totalsOf, because recordOf matches figures to
    // catalogue numbers by their position in it.
    const QList<int> all = shownNutrients(mdb.Nutrient_Selection, true);
    return totalsOf(AnalysisEngine::recipeTable(mdb, recipeId, all, decimals), all, readFailure);
}

Analysis_Type Meal_Serving_Totals(TMDB& mdb, qint64 mealId, int decimals, QString* readFailure) {
    const QList<int> all = shownNutrients(mdb.Nutrient_Selection, true);
    return totalsOf(AnalysisEngine::mealTable(mdb, mealId, all, decimals), all, readFailure);
}
