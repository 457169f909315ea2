/*
 * Adds up the ingredients of a recipe, or of all the recipes in a meal or group, into one list
 * with costs. The recipes are first counted, then each is read once and its lines multiplied by
 * its count and the batches. The collector sums lines of the same pantry item in the item's own
 * measure where a conversion exists, and prices and sorts them at the end. A result can be none, a
 * list carrying just a read failure, or a full list, so callers look at readFailure before using
 * the lines.
 */
#include "recipes/shopping_list.h"

#include "data/db_names.h"
#include "data/number_text.h"
#include "data/tmdb.h"
#include "nutrition/amount_text.h"
#include "nutrition/food_weighing.h"
#include "text/plain_table.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>

QString ShoppingList::heading() const {
    if (batches == 1)
        return caption;
    return QCoreApplication::translate("ShoppingList", "%1, %2 batches")
        .arg(caption, QString::number(batches));
}

double ShoppingList::totalCost() const {
    // Lines without a cost add nothing, so the total is a lower figure than the real one whenever
    // unpricedLines() is above 0.
    double sum = 0;
    for (const Line& line : lines)
        sum += line.cost.value_or(0);
    return sum;
}

int ShoppingList::unpricedLines() const {
    return int(std::count_if(lines.cbegin(), lines.cend(),
                             [](const Line& line) { return !line.cost.has_value(); }));
}

// The first row is the heading and the last the total, so a list of 5 lines gives 7 rows.
QList<QStringList> ShoppingList::cells(int decimals) const {
    const auto money = [decimals](double value) { return formatNumber(value, decimals).trimmed(); };
    QList<QStringList> cells{{QStringLiteral("Amount"), QStringLiteral("Measure"),
                              QStringLiteral("Item"), QStringLiteral("Cost")}};
    for (const Line& line : lines)
        cells << QStringList{kitchenAmountText(line.quantity), line.measure, line.item,
                             line.cost ? money(*line.cost) : ShoppingLists::kNotPriced};
    // Formatted from the unrounded sum, so it can differ in the last place from the shown costs
    // added up.
    cells << QStringList{QString(), QString(), ShoppingLists::kTotalLabel, money(totalCost())};
    return cells;
}

namespace ShoppingLists {

namespace {

// Everything but a meal gets the group columns, so a recipe must not come here; of() deals with
// that source first.
const DbNames::CollectionColumns& parentOf(Source source) {
    return source == Source::Meal ? DbNames::kMealColumns : DbNames::kGroupColumns;
}

// One summed line on its way: where it stands and what one unit costs.
struct Sum {
    // The cost stays empty while amounts are being added; lines() fills it in from the final
    // quantity.
    ShoppingList::Line line;
    std::optional<double> unitCost; // the cost of one unit of the item's measure
};

// Gathers lines recipe by recipe. m_sums holds the sums in order of first appearance, and m_index
// maps an item and measure to a position in it. Lost recipes and lost items are appended without
// an index entry, so no later line is added to them. Call lines() after the last recipe.
class Collector {
public:
    explicit Collector(TMDB& mdb)
        : m_mdb(mdb), m_conversions(mdb, mdb.Cust_Settings.weighThroughFood) {}

    // Adds a recipe's lines, cooked times times.
    void addRecipe(qint64 recipeId, double times) {
        // The item's id is taken from the pantry side of the join, so it is NULL when the item is
        // gone; addLine() relies on that.
        SqlQuery q = m_mdb.ADO_MAIN.query(
            QStringLiteral("SELECT i.%1, i.%2, p.%3, p.%4, p.%5, p.%6, p.%7, p.%8, p.%9 FROM %10 i"
                           " LEFT JOIN %11 p ON p.%3 = i.%12 WHERE i.%13 = ? ORDER BY i.%14")
                .arg(DbNames::kIndgAmnt, DbNames::kIndgMeas, DbNames::kPantryId,
                     DbNames::kPantryName, DbNames::kPantryMeas, DbNames::kPantryAmnt,
                     DbNames::kPantryCost, DbNames::kPantryNdbNo, DbNames::kPantryFactor,
                     DbNames::kIngredient, DbNames::kPantry, DbNames::kIndgPantryId,
                     DbNames::kIndgRcpeId, postingOrder(DbNames::kIngredient)));
        q.bind(1, recipeId);
        while (q.next())
            addLine(q, times);
    }

    void addLostRecipe(double times) {
        // The quantity is how many times the missing recipe would be cooked, with no measure and
        // no cost.
        m_sums.append(Sum{{times, QString(), DbNames::kLostRecipe, std::nullopt}, std::nullopt});
    }

    QList<ShoppingList::Line> lines() const {
        QList<ShoppingList::Line> lines;
        for (const Sum& sum : m_sums) {
            ShoppingList::Line line = sum.line;
            if (sum.unitCost)
                line.cost = *sum.unitCost * line.quantity;
            lines << line;
        }
        // Being stable, the sort leaves entries with the same item and measure, such as several
        // lost items, in the order they were met.
        std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
            const int byItem = a.item.compare(b.item, Qt::CaseInsensitive);
            if (byItem != 0)
                return byItem < 0;
            return a.measure.compare(b.measure, Qt::CaseInsensitive) < 0;
        });
        return lines;
    }

private:
    static double amountOf(const QString& text) {
        double value = 0;
        // An unreadable amount counts as 0, so its item still appears on the list.
        return Str_To_Amount(text, value) ? value : 0;
    }

    void addLine(SqlQuery& q, double times) {
        const double amount = amountOf(q.value(0).toString()) * times;
        const QString measure = q.value(1).toString();
        if (q.isNull(2)) { // a lost item: nothing to sum it with
            m_sums.append(Sum{{amount, measure, DbNames::kLostPantry, std::nullopt}, std::nullopt});
            return;
        }
        const QString pantryId = q.value(2).toString();
        const QString itemMeasure = q.value(4).toString();
        const std::optional<LineConversion> conversion = m_conversions.convert(
            measure, {itemMeasure, q.value(7).toString(), q.value(8).toString()});
        const std::optional<double> factor =
            conversion ? std::optional<double>(conversion->factor) : std::nullopt;
        // A line that cannot reach the item's measure is kept in its own.
        const QString key = (factor ? QStringLiteral("p") : QStringLiteral("u")) + pantryId +
                            QChar(0) + (factor ? itemMeasure : measure);
        // The key's first letter keeps converted and unconverted lines apart, and the null
        // character separates the id from the measure. All convertible lines of an item share one
        // key, whatever measure they were written in; the others share one only if their measure
        // text is the same.
        auto found = m_index.constFind(key);
        if (found == m_index.constEnd()) {
            // Starts at 0 because the addition at the end runs for the first line as well.
            Sum sum{{0, factor ? itemMeasure : measure, q.value(3).toString(), std::nullopt},
                    std::nullopt};
            // The stored amount may come back as a number or as text; a number is turned into
            // plain text first so that both go through the same reader.
            const QVariant stored = q.value(5);
            const double perAmount =
                amountOf(stored.typeId() == QMetaType::Double ? plainNumberText(stored.toDouble())
                                                              : stored.toString());
            // An item costing 2.00 for 5 cups has a unit cost of 0.40, so 3 cups on the list cost
            // 1.20. Without a factor the quantity isn't in the item's measure, and an amount of 0
            // can't be divided by, so both stay unpriced.
            if (factor && perAmount != 0)
                sum.unitCost = q.value(6).toDouble() / perAmount;
            found = m_index.insert(key, int(m_sums.size()));
            m_sums.append(sum);
        }
        // With a factor of 0.0625 from tablespoons to cups, 2 tablespoons add 0.125 to the sum in
        // cups.
        m_sums[*found].line.quantity += factor ? amount * *factor : amount;
    }

    TMDB& m_mdb;
    LineConverter m_conversions;
    // m_index stores positions in this list, so sums may be appended but not removed or reordered;
    // lines() sorts a copy.
    QList<Sum> m_sums;
    QHash<QString, int> m_index;
};

ShoppingList unread(const SqlFailureWatch& watch) {
    ShoppingList list;
    list.readFailure = watch.readFailureText();
    return list;
}

} // namespace

QString goneText(Source source) {
    switch (source) {
    case Source::Meal:
        return QCoreApplication::translate("ShoppingList", "This meal no longer exists.");
    case Source::Group:
        return QCoreApplication::translate("ShoppingList", "This group no longer exists.");
    case Source::Recipe:
        break;
    }
    return QCoreApplication::translate("ShoppingList", "This recipe no longer exists.");
}

// The words must match exactly, including letter case.
std::optional<Source> sourceNamed(const QString& word) {
    if (word == QLatin1String("recipe"))
        return Source::Recipe;
    if (word == QLatin1String("meal"))
        return Source::Meal;
    if (word == QLatin1String("group"))
        return Source::Group;
    return std::nullopt;
}

std::optional<int> batchCount(const QString& text) {
    const QString trimmed = text.trimmed();
    // The digits are checked first because toInt() would also take a sign, as in "+3". A number
    // too large for int passes this test and is caught by ok below.
    if (trimmed.isEmpty() ||
        !std::all_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool ok = false;
    const int count = trimmed.toInt(&ok);
    if (!ok || count < 1 || count > kMaxBatches)
        return std::nullopt;
    return count;
}

std::optional<ShoppingList> of(TMDB& mdb, Source source, qint64 id, int batches) {
    SqlReadScope scope(mdb.ADO_MAIN);
    const SqlFailureWatch watch(mdb.ADO_MAIN);
    ShoppingList list;
    list.batches = batches;
    // Each recipe in the order it first appears, with how often it does.
    QList<qint64> recipes;
    QHash<qint64, int> counts;
    if (source == Source::Recipe) {
        const QVariant name =
            mdb.ADO_MAIN.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                    .arg(DbNames::kRcpeName, DbNames::kRecipe, DbNames::kRcpeId),
                                {id});
        // An invalid value means either no such row or a failed read: the first is answered with
        // none, the second with a list that carries the failure.
        if (!name.isValid())
            return watch.failed() ? std::optional(unread(watch)) : std::nullopt;
        list.caption = name.toString();
        recipes << id;
        counts[id] = 1;
    } else {
        const DbNames::CollectionColumns& parent = parentOf(source);
        const QVariant name = mdb.ADO_MAIN.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                                      .arg(parent.name, parent.table, parent.id),
                                                  {id});
        if (!name.isValid())
            return watch.failed() ? std::optional(unread(watch)) : std::nullopt;
        list.caption = name.toString();
        SqlQuery q =
            mdb.ADO_MAIN.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                                   .arg(parent.childRcpeId, parent.childTable, parent.childParentId,
                                        postingOrder(parent.childTable)));
        q.bind(1, id);
        while (q.next()) {
            const qint64 recipe = q.value(0).toLongLong();
            // A new key starts at 0, so a recipe is queued at its first appearance and merely
            // counted after that: 7, 9, 7 gives the queue 7, 9 with counts 2 and 1.
            if (counts[recipe]++ == 0)
                recipes << recipe;
        }
    }
    Collector collector(mdb);
    for (qint64 recipe : recipes) {
        // A recipe that is in the meal twice, shopped for 3 batches, is multiplied by 6.
        const double times = double(counts.value(recipe)) * batches;
        // A recipe deleted from under a meal would yield no lines and vanish unnoticed, so it gets
        // a line of its own. A failed read looks like a missing recipe here, but the check after
        // the loop then discards the whole list.
        const bool exists = mdb.ADO_MAIN
                                .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                                            .arg(DbNames::kRecipe, DbNames::kRcpeId),
                                        {recipe})
                                .isValid();
        if (exists)
            collector.addRecipe(recipe, times);
        else
            collector.addLostRecipe(times);
    }
    if (watch.failed()) // never a list from a part of the lines
        return unread(watch);
    list.lines = collector.lines();
    return list;
}

std::optional<ShoppingList> named(TMDB& mdb, Source source, const QString& name, int batches) {
    const QString id = source == Source::Recipe ? mdb.Get_Rcpe_ID(name)
                       : source == Source::Meal ? mdb.Get_Meal_ID(name)
                                                : mdb.Get_Group_ID(name);
    // The lookups answer "-1" for a name they don't find.
    if (id == QLatin1String("-1"))
        return std::nullopt;
    return of(mdb, source, id.toLongLong(), batches);
}

QString plainText(const ShoppingList& list, int decimals) {
    return list.heading() + QStringLiteral("\n\n") + tableText(list.cells(decimals));
}

} // namespace ShoppingLists
