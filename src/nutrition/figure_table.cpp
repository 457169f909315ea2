/*
 * Builds the analysis tables of recipes, meals and groups, and reduces them to serving totals. A
 * recipe gets a row per line from the engine's figures; a meal or group gets a row per member,
 * taken from the last row of that member's own recipe table. Figures pass between these steps as
 * formatted text, so sums add the cut numbers on display. An empty optional means no table, while
 * a failed read gives a table with readFailure set, so callers must check both.
 */
#include "nutrition/figure_table.h"

#include "data/db_names.h"
#include "data/number_text.h"
#include "data/tmdb.h"
#include "nutrition/amount_text.h"
#include "nutrition/nutrient_selection.h"
#include "nutrition/serving_figures.h"

// The label goes in front of each row's figures, so figures[0] falls under "Cost" and figures[j +
// 1] under nutrient j.
QList<QStringList> Figure_Table::Cells() const {
    QList<QStringList> cells{header};
    for (const Row& row : members)
        cells << (QStringList{row.label} + row.figures);
    cells << (QStringList{last.label} + last.figures);
    return cells;
}

namespace Analysis_Engine {

namespace {

QStringList headerOf(const QList<int>& nutrients) {
    QStringList header{QStringLiteral("Ingredient"), QStringLiteral("Cost")};
    for (int number : nutrients)
        header << Nutrient_Label(number);
    return header;
}

// The last row: the sum of the figures shown in each column (empty cells
// skipped), divided by divisor for an average, as a figure text.
Figure_Table::Row sumRow(const QString& label, const QList<Figure_Table::Row>& rows, int columns,
                         int divisor, int decimals) {
    Figure_Table::Row last{label, {}};
    for (int column = 0; column < columns; ++column) {
        double sum = 0;
        for (const Figure_Table::Row& row : rows) {
            // A row with fewer figures than columns gives an empty cell here and is skipped like
            // one left empty on purpose.
            const QString cell = row.figures.value(column);
            if (!cell.isEmpty())
                sum += Figure_Value(cell);
        }
        // The average of a group without members arrives with divisor 0 and becomes 0; totals pass
        // 1.
        const double value = divisor > 0 ? sum / divisor : 0;
        last.figures << Format_Number(value, decimals);
    }
    return last;
}

QStringList emptyFigures(int columns) {
    return QStringList(columns, QString());
}

// Caption, header and rows stay empty, so a partly read table is not shown as a whole one.
Figure_Table unreadTable(const SqlFailureWatch& watch) {
    Figure_Table table;
    table.readFailure = watch.readFailureText();
    return table;
}
} // namespace

std::optional<Figure_Table> Recipe_Table(TMDB& mdb, qint64 recipeId, const QList<int>& nutrients,
                                         int decimals) {
    const std::optional<ServingFigures> figures = recipeFigures(mdb, recipeId, nutrients);
    if (!figures)
        return std::nullopt;
    Figure_Table table;
    table.readFailure = figures->readFailure;
    if (!table.readFailure.isEmpty())
        return table;
    table.caption = figures->caption;
    table.header = headerOf(nutrients);
    // Cost plus one column per nutrient; the label is not counted.
    const int columns = int(nutrients.size()) + 1;
    for (const LineFigures& line : figures->lines) {
        Figure_Table::Row row{line.label, emptyFigures(columns)};
        // A line that is not counted keeps empty cells, which sumRow skips, so it stays visible
        // without adding to the total.
        if (line.counted) {
            row.figures[0] = Format_Number(line.cost, decimals);
            // The grid has always shown a value the item lacks as 0.
            for (int j = 0; j < nutrients.size(); ++j)
                row.figures[j + 1] = Format_Real(line.values[j].value_or(0), decimals);
        }
        table.members << row;
    }
    table.last = sumRow(Total_Label, table.members, columns, 1, decimals);
    return table;
}

namespace {

// No table or a failed read gives a default record.
Analysis_Type recordOf(const std::optional<Figure_Table>& table, const QList<int>& nutrients) {
    Analysis_Type record;
    if (!table || !table->readFailure.isEmpty())
        return record;
    record.Cost = table->last.figures.value(0);
    // Column positions turn into catalogue numbers: with nutrients {3, 6}, figures[1] goes to
    // Values[3] and figures[2] to Values[6]. Nutrients not asked for keep their default, and texts
    // are cut at 25 characters.
    for (int j = 0; j < nutrients.size(); ++j)
        record.Values[size_t(nutrients.at(j))] = table->last.figures.value(j + 1).left(25);
    return record;
}

// Meal and group rows: one per member recipe, from its per-serving totals.
std::optional<Figure_Table> membersTable(TMDB& mdb, const QString& parentTable,
                                         const QString& prefix, qint64 id,
                                         const QList<int>& nutrients, int decimals, bool average) {
    Figure_Table table;
    QList<qint64> recipes;
    // Created before the first query, so it covers the name, the member list and the recipe reads
    // in the loop below.
    const SqlFailureWatch watch(mdb.ADO_MAIN);
    {
        // Covers the name and the member list together and ends before the recipes are analysed.
        SqlReadScope scope(mdb.ADO_MAIN);
        // For a meal this reads SELECT MEAL_NAME FROM T_Meal WHERE MEAL_ID = ?. Table and prefix
        // come from the two callers below, and the id is bound.
        const QVariant name = mdb.ADO_MAIN.scalar(
            QStringLiteral("SELECT %1_NAME FROM %2 WHERE %1_ID = ?").arg(prefix, parentTable),
            {id});
        // No value can mean a failed query or an unknown id; the watch tells them apart.
        if (!name.isValid())
            return watch.failed() ? std::optional(unreadTable(watch)) : std::nullopt;
        table.caption = name.toString();
        SqlQuery q = mdb.ADO_MAIN.query(
            QStringLiteral("SELECT %1_CHILD_RCPE_ID FROM %2_Child WHERE %1_CHILD_PARENT_ID = ?"
                           " ORDER BY rowid")
                .arg(prefix, parentTable));
        q.bind(1, id);
        while (q.next())
            recipes << q.value(0).toLongLong();
    }
    table.header = headerOf(nutrients);
    const int columns = int(nutrients.size()) + 1;
    for (qint64 recipe : recipes) {
        // Starts as a lost recipe with empty cells and is overwritten once the recipe is found, so
        // a dangling member still has its row.
        Figure_Table::Row row{DbNames::Lost_Recipe, emptyFigures(columns)};
        // A member's figures are its recipe's per-serving totals.
        const std::optional<Figure_Table> member = Recipe_Table(mdb, recipe, nutrients, decimals);
        // Tested before member is used, since a failed read could otherwise pass for a lost
        // recipe.
        if (watch.failed())
            return unreadTable(watch);
        if (member) {
            row.label = member->caption;
            const Analysis_Type totals = recordOf(member, nutrients);
            row.figures[0] = Format_Decimals(totals.Cost, decimals);
            for (int j = 0; j < nutrients.size(); ++j)
                row.figures[j + 1] =
                    Format_Decimals(totals.Values[size_t(nutrients.at(j))], decimals);
        }
        table.members << row;
    }
    // The average divides by all member rows, lost ones included: 10, 20 and a lost recipe give 30
    // / 3 = 10.
    table.last =
        average ? sumRow(Average_Label, table.members, columns, int(table.members.size()), decimals)
                : sumRow(Total_Label, table.members, columns, 1, decimals);
    return table;
}

} // namespace

std::optional<Figure_Table> Meal_Table(TMDB& mdb, qint64 mealId, const QList<int>& nutrients,
                                       int decimals) {
    return membersTable(mdb, QStringLiteral("T_Meal"), QStringLiteral("MEAL"), mealId, nutrients,
                        decimals, false);
}

// The last row is the average over the members, where a meal has their total.
std::optional<Figure_Table> Group_Table(TMDB& mdb, qint64 groupId, const QList<int>& nutrients,
                                        int decimals) {
    return membersTable(mdb, QStringLiteral("T_Group"), QStringLiteral("GROUP"), groupId, nutrients,
                        decimals, true);
}

} // namespace Analysis_Engine

namespace {
Analysis_Type totalsOf(const std::optional<Figure_Table>& table, const QList<int>& nutrients,
                       QString* readFailure) {
    // Written on each call, so a text from an earlier failure does not linger.
    if (readFailure)
        *readFailure = table ? table->readFailure : QString();
    return Analysis_Engine::recordOf(table, nutrients);
}
} // namespace

Analysis_Type Recipe_Serving_Totals(TMDB& mdb, qint64 recipeId, int decimals,
                                    QString* readFailure) {
    // The same list must go to the table and to totalsOf, because recordOf matches columns to
    // nutrients by position.
    const QList<int> all = shownNutrients(mdb.Nutrient_Selection, true);
    return totalsOf(Analysis_Engine::Recipe_Table(mdb, recipeId, all, decimals), all, readFailure);
}

Analysis_Type Meal_Serving_Totals(TMDB& mdb, qint64 mealId, int decimals, QString* readFailure) {
    const QList<int> all = shownNutrients(mdb.Nutrient_Selection, true);
    return totalsOf(Analysis_Engine::Meal_Table(mdb, mealId, all, decimals), all, readFailure);
}
