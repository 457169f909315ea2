#include "nutrition/figure_table.h"

#include "data/db_names.h"
#include "data/number_text.h"
#include "data/tmdb.h"
#include "nutrition/amount_text.h"
#include "nutrition/conversion_rules.h"
#include "nutrition/nutrient_selection.h"

#include <QHash>
#include <cmath>

QList<QStringList> Figure_Table::Cells() const {
    QList<QStringList> cells{header};
    for (const Row& row : members)
        cells << (QStringList{row.label} + row.figures);
    cells << (QStringList{last.label} + last.figures);
    return cells;
}

namespace Analysis_Engine {

namespace {

double amountOf(const QString& text) {
    double value = 0;
    return Str_To_Amount(text, value) ? value : 0;
}

// A stored value as text, so that Str_To_Amount reads it as the user wrote it.
QString storedText(const QVariant& value) {
    return value.typeId() == QMetaType::Double ? Plain_Number_Text(value.toDouble())
                                               : value.toString();
}

QStringList headerOf(const QList<int>& nutrients) {
    QStringList header{QStringLiteral("Ingredient"), QStringLiteral("Cost")};
    for (int number : nutrients)
        header << Nutrient_Label(number);
    return header;
}

// The conversion rules asked once per pair within one computation.
class Conversions {
public:
    explicit Conversions(TMDB& mdb) : m_mdb(mdb) {}
    std::optional<double> factor(const QString& from, const QString& to) {
        const QString key = from + QChar(0) + to;
        auto found = m_known.constFind(key);
        if (found != m_known.constEnd())
            return *found;
        std::optional<double> factor;
        if (Can_Convert(m_mdb, from, to))
            factor = Conv_Factor(m_mdb, from, to);
        m_known.insert(key, factor);
        return factor;
    }

private:
    TMDB& m_mdb;
    QHash<QString, std::optional<double>> m_known;
};

// The last row: the sum of the figures shown in each column (empty cells
// skipped), divided by divisor for an average, as a figure text.
Figure_Table::Row sumRow(const QString& label, const QList<Figure_Table::Row>& rows, int columns,
                         int divisor, int decimals) {
    Figure_Table::Row last{label, {}};
    for (int column = 0; column < columns; ++column) {
        double sum = 0;
        for (const Figure_Table::Row& row : rows) {
            const QString cell = row.figures.value(column);
            if (!cell.isEmpty())
                sum += Figure_Value(cell);
        }
        const double value = divisor > 0 ? sum / divisor : 0;
        last.figures << Format_Number(value, decimals);
    }
    return last;
}

QStringList emptyFigures(int columns) {
    return QStringList(columns, QString());
}

} // namespace

QList<int> All_Nutrients() {
    QList<int> numbers;
    for (int number : Nutrient_Selection.Order)
        numbers << number;
    return numbers;
}

namespace {
Figure_Table unreadTable(const SqlFailureWatch& watch) {
    Figure_Table table;
    table.readFailure = watch.readFailureText();
    return table;
}
} // namespace

std::optional<Figure_Table> Recipe_Table(TMDB& mdb, qint64 recipeId, const QList<int>& nutrients,
                                         int decimals) {
    SqlReadScope scope(mdb.ADO_MAIN);
    const SqlFailureWatch watch(mdb.ADO_MAIN);
    Figure_Table table;
    double servings = 0;
    {
        SqlQuery q = mdb.ADO_MAIN.query(
            QStringLiteral("SELECT RCPE_NAME, RCPE_SERV FROM T_Recipe WHERE RCPE_ID = ?"));
        q.bind(1, recipeId);
        if (!q.next())
            return watch.failed() ? std::optional(unreadTable(watch)) : std::nullopt;
        table.caption = q.value(0).toString();
        servings = double(q.value(1).toLongLong());
    }
    table.header = headerOf(nutrients);
    const int columns = int(nutrients.size()) + 1;
    QStringList nutrientColumns;
    for (int number : nutrients)
        nutrientColumns << QStringLiteral("p.\"%1\"").arg(Nutrient_Column(number));
    SqlQuery q = mdb.ADO_MAIN.query(
        QStringLiteral("SELECT i.INDG_AMNT, i.INDG_MEAS, p.PANTRY_ID, p.PANTRY_NAME, p.PANTRY_MEAS,"
                       " p.PANTRY_AMNT, p.PANTRY_COST%1 FROM T_Indg i"
                       " LEFT JOIN T_Pantry p ON p.PANTRY_ID = i.INDG_PANTRY_ID"
                       " WHERE i.INDG_RCPE_ID = ? ORDER BY i.rowid")
            .arg(nutrientColumns.isEmpty()
                     ? QString()
                     : QStringLiteral(", ") + nutrientColumns.join(QLatin1Char(','))));
    q.bind(1, recipeId);
    Conversions conversions(mdb);
    constexpr int firstNutrient = 7;
    while (q.next()) {
        Figure_Table::Row row;
        const bool found = !q.isNull(2);
        row.label = found ? q.value(3).toString() : DbNames::Lost_Pantry;
        row.figures = emptyFigures(columns);
        if (found) {
            const std::optional<double> conversion =
                conversions.factor(q.value(1).toString(), q.value(4).toString());
            const double divisor = servings * amountOf(storedText(q.value(5)));
            // No conversion, or nothing to divide by: the row shows no figures.
            if (conversion && divisor != 0) {
                const double factor = (*conversion * amountOf(q.value(0).toString())) / divisor;
                row.figures[0] = Format_Number(q.value(6).toDouble() * factor, decimals);
                for (int j = 0; j < nutrients.size(); ++j)
                    row.figures[j + 1] =
                        Format_Real(q.value(firstNutrient + j).toDouble() * factor, decimals);
            }
        }
        table.members << row;
    }
    if (watch.failed()) // no figures from a part of the lines
        return unreadTable(watch);
    table.last = sumRow(Total_Label, table.members, columns, 1, decimals);
    return table;
}

namespace {

Analysis_Type recordOf(const std::optional<Figure_Table>& table, const QList<int>& nutrients) {
    Analysis_Type record;
    if (!table || !table->readFailure.isEmpty())
        return record;
    record.Cost = table->last.figures.value(0);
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
    const SqlFailureWatch watch(mdb.ADO_MAIN);
    {
        SqlReadScope scope(mdb.ADO_MAIN);
        const QVariant name = mdb.ADO_MAIN.scalar(
            QStringLiteral("SELECT %1_NAME FROM %2 WHERE %1_ID = ?").arg(prefix, parentTable),
            {id});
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
        Figure_Table::Row row{DbNames::Lost_Recipe, emptyFigures(columns)};
        // A member's figures are its recipe's per-serving totals.
        const std::optional<Figure_Table> member = Recipe_Table(mdb, recipe, nutrients, decimals);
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

std::optional<Figure_Table> Group_Table(TMDB& mdb, qint64 groupId, const QList<int>& nutrients,
                                        int decimals) {
    return membersTable(mdb, QStringLiteral("T_Group"), QStringLiteral("GROUP"), groupId, nutrients,
                        decimals, true);
}

} // namespace Analysis_Engine

namespace {
Analysis_Type totalsOf(const std::optional<Figure_Table>& table, const QList<int>& nutrients,
                       QString* readFailure) {
    if (readFailure)
        *readFailure = table ? table->readFailure : QString();
    return Analysis_Engine::recordOf(table, nutrients);
}
} // namespace

Analysis_Type Recipe_Serving_Totals(TMDB& mdb, qint64 recipeId, int decimals,
                                    QString* readFailure) {
    const QList<int> all = Analysis_Engine::All_Nutrients();
    return totalsOf(Analysis_Engine::Recipe_Table(mdb, recipeId, all, decimals), all, readFailure);
}

Analysis_Type Meal_Serving_Totals(TMDB& mdb, qint64 mealId, int decimals, QString* readFailure) {
    const QList<int> all = Analysis_Engine::All_Nutrients();
    return totalsOf(Analysis_Engine::Meal_Table(mdb, mealId, all, decimals), all, readFailure);
}
