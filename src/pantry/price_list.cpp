#include "pantry/price_list.h"

#include "data/db_names.h"
#include "data/db_table.h"
#include "data/folded_keys.h"
#include "data/number_text.h"
#include "data/tmdb.h"
#include "pantry/pantry_costs.h"
#include "text/csv_table.h"
#include "text/csv_text.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

QString costText(const QVariant& stored) {
    return stored.isNull() ? QString() : plainNumberText(stored.toDouble());
}

// Digits from the first that is not zero, trailing zeros after the point
// left out: they change nothing of the value.
int significantDigits(const QString& decimal) {
    QString digits = decimal;
    if (digits.contains(QLatin1Char('.'))) {
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        digits.remove(QLatin1Char('.'));
    }
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == QLatin1Char('0'))
        ++first;
    return int(digits.size() - first);
}

} // namespace

namespace PriceList {

QString exportText(TMDB& mdb, QString* readError) {
    const SqlFailureWatch watch(mdb.ADO_MAIN);
    SqlQuery q =
        mdb.ADO_MAIN.query(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 ORDER BY %6, %7")
                               .arg(DbNames::kPantryName, DbNames::kPantryMeas,
                                    DbNames::kPantryCost, DbNames::kPantryCostLastTouched,
                                    DbNames::kPantry, DbNames::kPantryNameKey, DbNames::kPantryId));
    QList<QStringList> rows{{QStringLiteral("name"), QStringLiteral("measure"),
                             QStringLiteral("cost"), QStringLiteral("date")}};
    while (q.next()) {
        const QDate touched = storedDate(q.value(3));
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), costText(q.value(2)),
                            touched.isValid() ? touched.toString(Qt::ISODate) : QString()};
    }
    if (watch.failed()) {
        *readError = watch.readFailureText();
        return QString();
    }
    return CsvText::fromGrid(rows);
}

namespace {

// Room for the pages of a pantry of several hundred thousand items.
constexpr qint64 kLargestCacheKiB = 512 * 1024;

struct Item {
    qint64 id = 0;
    QString name;
    QString measure;
    QString cost;
    QDate touched;
};

// Every item by its folded name, as the pantry list matches names (the
// first of the rows for a name), read in one statement. Without the old
// costs, from the index of names and measures alone.
QHash<QString, Item> itemsByKey(TMDB& mdb, bool withOldCosts, qsizetype expected) {
    QHash<QString, Item> items;
    items.reserve(expected);
    SqlQuery q = mdb.ADO_MAIN.query(
        withOldCosts ? QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 ORDER BY %1")
                           .arg(DbNames::kPantryId, DbNames::kPantryName, DbNames::kPantryMeas,
                                DbNames::kPantryNameKey, DbNames::kPantryCost,
                                DbNames::kPantryCostLastTouched, DbNames::kPantry)
                     : QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 ORDER BY %4, %2, %3")
                           .arg(DbNames::kPantryId, DbNames::kPantryName, DbNames::kPantryMeas,
                                DbNames::kPantryNameKey, DbNames::kPantry));
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        const QString key = q.value(3).toString();
        auto known = items.find(key);
        if (known == items.end())
            known = items.insert(key, Item{});
        else if (known->id < id)
            continue; // a later row of the same name
        *known = Item{id, q.value(1).toString(), q.value(2).toString(),
                      withOldCosts ? costText(q.value(4)) : QString(),
                      withOldCosts ? storedDate(q.value(5)) : QDate()};
    }
    return items;
}

} // namespace

Checked check(TMDB& mdb, const CsvTable& file, bool withOldCosts) {
    static const QRegularExpression kDecimal(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    static const QRegularExpression kIsoDate(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    Checked checked;
    if (!file.requireColumns({QStringLiteral("name"), QStringLiteral("cost")},
                             &checked.fileFailure))
        return checked;
    const int nameColumn = file.column(QStringLiteral("name"));
    const int costColumn = file.column(QStringLiteral("cost"));
    const int measureColumn = file.column(QStringLiteral("measure"));
    const int dateColumn = file.column(QStringLiteral("date"));
    const SqlFailureWatch watch(mdb.ADO_MAIN);
    // Every item is read here and most are rewritten by write: their pages
    // read once and kept until the commit.
    mdb.ADO_MAIN.cacheWholeFile(kLargestCacheKiB);
    // A supplier's list names about as many items as the pantry holds.
    const QHash<QString, Item> items = itemsByKey(mdb, withOldCosts, file.rowCount());
    if (watch.failed()) {
        checked.readFailure = watch.readFailureText();
        return checked;
    }
    QSet<qint64> seen;
    seen.reserve(file.rowCount());
    checked.changes.reserve(file.rowCount());
    const QDate today = QDate::currentDate(); // once: each asks the time zone's file again
    for (int row = 0; row < file.rowCount(); ++row) {
        const auto refuse = [&](const QString& reason) {
            if (++checked.refusedCount <= kRefusalsListed)
                checked.refused << file.where(row) + QStringLiteral(": ") + reason;
        };
        const QString name = file.field(row, nameColumn).trimmed();
        const QString cost = file.field(row, costColumn).trimmed();
        const auto item = items.constFind(foldKey(name));
        if (item == items.cend()) {
            refuse(QCoreApplication::translate("PriceList", "no pantry item is called \"%1\"")
                       .arg(name));
            continue;
        }
        if (seen.contains(item->id)) {
            refuse(QCoreApplication::translate("PriceList", "\"%1\" has a row already").arg(name));
            continue;
        }
        seen.insert(item->id);
        if (cost.isEmpty()) {
            // An item without a price, as exported, is left as it is; a price
            // left out for a priced item is a fault of the list.
            if (withOldCosts && item->cost.isEmpty())
                ++checked.unchanged;
            else
                refuse(QCoreApplication::translate("PriceList", "the cost is empty"));
            continue;
        }
        bool finite = false;
        const double value = cost.toDouble(&finite);
        // A number with a minus is refused for what it is, not as no number.
        if (cost.startsWith(QLatin1Char('-')) && finite &&
            kDecimal.match(cost.mid(1)).hasMatch()) {
            refuse(QCoreApplication::translate("PriceList", "the cost is below zero: \"%1\"")
                       .arg(cost));
            continue;
        }
        if (!kDecimal.match(cost).hasMatch() || !finite || !qIsFinite(value)) {
            refuse(QCoreApplication::translate(
                       "PriceList", "the cost is not a decimal number with a point: \"%1\"")
                       .arg(cost));
            continue;
        }
        if (significantDigits(cost) > kSignificantDigits) {
            refuse(QCoreApplication::translate(
                       "PriceList", "the cost has more than %1 significant digits: \"%2\"")
                       .arg(kSignificantDigits)
                       .arg(cost));
            continue;
        }
        if (measureColumn >= 0) {
            const QString measure = file.field(row, measureColumn).trimmed();
            if (!measure.isEmpty() && measure.compare(item->measure, Qt::CaseInsensitive) != 0) {
                refuse(QCoreApplication::translate(
                           "PriceList", "the price is per %1, but \"%2\" is priced per %3")
                           .arg(measure, name, item->measure));
                continue;
            }
        }
        QDate date = today;
        const QString dateText =
            dateColumn >= 0 ? file.field(row, dateColumn).trimmed() : QString();
        if (!dateText.isEmpty()) {
            // Exactly the date: ISO's times and week dates are no price's date.
            date = kIsoDate.match(dateText).hasMatch()
                       ? QDate::fromString(dateText, QStringLiteral("yyyy-MM-dd"))
                       : QDate();
            if (!date.isValid()) {
                refuse(
                    QCoreApplication::translate("PriceList", "the date is not yyyy-mm-dd: \"%1\"")
                        .arg(dateText));
                continue;
            }
        }
        if (withOldCosts && plainNumberText(value) == item->cost && date == item->touched) {
            ++checked.unchanged; // as stored: rewriting it would change nothing
            continue;
        }
        checked.changes << Change{item->id, item->name, item->cost, cost, date};
    }
    return checked;
}

bool write(TMDB& mdb, const QList<Change>& changes, QString* error) {
    QList<PantryCosts::Row> rows;
    rows.reserve(changes.size());
    for (const Change& change : changes)
        rows << PantryCosts::Row{change.id, change.name, QString(), change.newCost, change.date};
    return PantryCosts::save(mdb, rows, error);
}

} // namespace PriceList
