// The data module's record services: look-ups by name and key, usage
// checks before a delete, and the main database's list queries.
#include "data/db_names.h"
#include "data/row_versions.h"
#include "data/folded_keys.h"
#include "data/tmdb.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {
// The id a look-up answers for a name no row holds.
const QString kNotFound = QStringLiteral("-1");
} // namespace

// The record services read through statements of their own, so they never
// move a table cursor that an open screen stands on.
QVariant TMDB::firstValue(const QString& sql, const QVariant& value) {
    return ADO_MAIN.scalar(sql, {value});
}

// The first row in posting order whose name equals the text without regard to case.
QVariant TMDB::byName(const QString& table, const QString& nameColumn, const QString& name,
                      const QString& wanted) {
    return firstValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4 LIMIT 1")
                          .arg(wanted, table, foldedKeyColumn(table, nameColumn),
                               ADO_MAIN.rowKeyColumn(table)),
                      foldKey(name));
}

QString TMDB::idOf(const QString& table, const QString& nameColumn, const QString& name,
                   const QString& keyColumn) {
    const QVariant id = byName(table, nameColumn, name, keyColumn);
    return id.isValid() ? id.toString() : kNotFound;
}

QString TMDB::nameOrLost(const QString& table, const QString& keyColumn, qint64 key,
                         const QString& nameColumn, const QString& lost) {
    const QVariant name = firstValue(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(nameColumn, table, keyColumn), key);
    return name.isValid() ? name.toString() : lost;
}

QString TMDB::Get_Pantry_ID(const QString& name) {
    return idOf(DbNames::kPantry, DbNames::kPantryName, name, DbNames::kPantryId);
}

QString TMDB::Get_Pantry_Name(qint64 pantryId) {
    return nameOrLost(DbNames::kPantry, DbNames::kPantryId, pantryId, DbNames::kPantryName,
                      DbNames::kLostPantry);
}

bool TMDB::Pantry_Exists(const QString& name) {
    return Get_Pantry_ID(name) != kNotFound;
}

QString TMDB::Get_Pantry_Meas(const QString& name) {
    return byName(DbNames::kPantry, DbNames::kPantryName, name, DbNames::kPantryMeas).toString();
}

bool TMDB::Rcpe_ID_Exists(const QString& recipeId) {
    bool isNumber = false;
    const qint64 id = recipeId.trimmed().toLongLong(&isNumber);
    return isNumber &&
           firstValue(QStringLiteral("SELECT 1 FROM T_Recipe WHERE RCPE_ID = ?"), id).isValid();
}

QString TMDB::Get_Rcpe_ID(const QString& name) {
    return idOf(DbNames::kRecipe, DbNames::kRcpeName, name, DbNames::kRcpeId);
}

QString TMDB::Get_Rcpe_Name(qint64 recipeId) {
    return nameOrLost(DbNames::kRecipe, DbNames::kRcpeId, recipeId, DbNames::kRcpeName,
                      DbNames::kLostRecipe);
}

bool TMDB::Rcpe_Exists(const QString& name) {
    return Get_Rcpe_ID(name) != kNotFound;
}

QString TMDB::Get_Meal_ID(const QString& name) {
    return idOf(DbNames::kMeal, DbNames::kMealName, name, DbNames::kMealId);
}

QString TMDB::Get_Meal_Name(qint64 mealId) {
    return nameOrLost(DbNames::kMeal, DbNames::kMealId, mealId, DbNames::kMealName,
                      DbNames::kLostMeal);
}

bool TMDB::Meal_Exists(const QString& name) {
    return Get_Meal_ID(name) != kNotFound;
}

QString TMDB::Get_Group_ID(const QString& name) {
    return idOf(DbNames::kGroup, DbNames::kGroupName, name, DbNames::kGroupId);
}

QString TMDB::Get_Group_Name(qint64 groupId) {
    return nameOrLost(DbNames::kGroup, DbNames::kGroupId, groupId, DbNames::kGroupName,
                      DbNames::kLostGroup);
}

// Searches every row of the child table, in its own order (by parent, then
// posting order), whatever row its master stands on.
std::optional<qint64> TMDB::firstParentUsing(const QString& childTable, const QString& column,
                                             const QVariant& value, const QString& parentColumn) {
    const QString key = foldedKeyColumn(childTable, column);
    const QVariant parent =
        firstValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1, %4 LIMIT 1")
                       .arg(parentColumn, childTable, key.isEmpty() ? column : key,
                            ADO_MAIN.rowKeyColumn(childTable)),
                   key.isEmpty() ? value : QVariant(foldKey(value.toString())));
    if (!parent.isValid())
        return std::nullopt;
    return parent.toLongLong();
}

bool TMDB::Pantry_In_Recipe(const QString& pantryId, QString& recipeName) {
    const auto recipeId = firstParentUsing(DbNames::kIngredient, DbNames::kIndgPantryId,
                                           pantryId.trimmed().toLongLong(), DbNames::kIndgRcpeId);
    if (!recipeId)
        return false;
    recipeName = Get_Rcpe_Name(*recipeId);
    return true;
}

QString TMDB::Meas_In_Recipe(const QString& measName) {
    const auto recipeId =
        firstParentUsing(DbNames::kIngredient, DbNames::kIndgMeas, measName, DbNames::kIndgRcpeId);
    return recipeId ? Get_Rcpe_Name(*recipeId) : QString();
}

bool TMDB::Rcpe_In_Group(const QString& recipeId, QString& groupName) {
    const auto groupId =
        firstParentUsing(DbNames::kGroupChild, DbNames::kGroupChildRcpeId,
                         recipeId.trimmed().toLongLong(), DbNames::kGroupChildParentId);
    if (!groupId)
        return false;
    groupName = Get_Group_Name(*groupId);
    return true;
}

bool TMDB::Rcpe_In_Meal(const QString& recipeId, QString& mealName) {
    const auto mealId =
        firstParentUsing(DbNames::kMealChild, DbNames::kMealChildRcpeId,
                         recipeId.trimmed().toLongLong(), DbNames::kMealChildParentId);
    if (!mealId)
        return false;
    mealName = Get_Meal_Name(*mealId);
    return true;
}

QStringList TMDB::queryMeasNames(bool myListOnly) {
    return ADO_MAIN.texts(
        QStringLiteral("SELECT Meas_Name FROM T_Meas%1 ORDER BY MEAS_NAME_KEY, %2")
            .arg(myListOnly ? QStringLiteral(" WHERE MEAS_MY_LIST = 1") : QString(),
                 ADO_MAIN.rowKeyColumn(DbNames::kMeas)));
}

QList<TMDB::PantryCostRow> TMDB::queryPantryCosts() {
    // In the folded names' order, ties in posting order. The table is read
    // once in posting order and sorted in memory: walking the names' index
    // would fetch the table's pages out of order, each many times over.
    SqlQuery q =
        ADO_MAIN.query(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %8 FROM %7 ORDER BY %5")
                           .arg(DbNames::kPantryName, DbNames::kPantryMeas, DbNames::kPantryCost,
                                DbNames::kPantryCostLastTouched, DbNames::kPantryId,
                                DbNames::kPantryNameKey, DbNames::kPantry, RowVersions::kColumn));
    QList<PantryCostRow> rows;
    // The keys are compared as their stored bytes, in the order of the
    // names' index, kept end to end in one buffer rather than one string each.
    std::string keyBytes;
    std::vector<size_t> keyEnds;
    while (q.next()) {
        PantryCostRow& row = rows.emplaceBack();
        row.name = q.value(0).toString();
        row.meas = q.value(1).toString();
        row.cost = q.value(2).toDouble();
        row.costLastTouched = QDateTime::fromString(q.value(3).toString(), Qt::ISODate);
        row.id = q.value(4).toLongLong();
        row.version = q.value(6).toLongLong();
        const QByteArrayView key = q.utf8(5);
        keyBytes.append(key.data(), size_t(key.size()));
        keyEnds.push_back(keyBytes.size());
    }
    const auto keyOf = [&](qsizetype at) {
        const size_t begin = at == 0 ? 0 : keyEnds[size_t(at - 1)];
        return std::string_view(keyBytes).substr(begin, keyEnds[size_t(at)] - begin);
    };
    std::vector<qsizetype> order(size_t(rows.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return keyOf(a) < keyOf(b); });
    // The rows move into their places cycle by cycle, without a second list.
    for (qsizetype start = 0; start < rows.size(); ++start) {
        if (order[size_t(start)] < 0 || order[size_t(start)] == start)
            continue;
        PantryCostRow held = std::move(rows[start]);
        for (qsizetype at = start;;) {
            const qsizetype from = std::exchange(order[size_t(at)], -1);
            if (from == start) {
                rows[at] = std::move(held);
                break;
            }
            rows[at] = std::move(rows[from]);
            at = from;
        }
    }
    return rows;
}
