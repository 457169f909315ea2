/*
 * Puts a recipe's cost per serving beside its stored menu price and derives the food cost and
 * margin from the two. The listing reads the stored prices in one query, then asks the analysis
 * engine for each recipe's cost; the row for a single recipe takes the same two steps. A price
 * file goes the other way: its rows are checked into changes and refusals, and changes are written
 * in a separate step. A missing price travels as an empty optional from NULL in the database to an
 * empty cell, distinct from a price of 0.
 */
#include "recipes/menu_prices.h"

#include "data/folded_keys.h"
#include "data/sql_database.h"
#include "data/tmdb.h"
#include "nutrition/amount_text.h"
#include "nutrition/serving_figures.h"
#include "recipes/recipe_store.h"
#include "text/csv_table.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace MenuPrices {

std::optional<double> Row::foodCostPercent() const {
    // A price of 0 has a margin but no percentage, since dividing by it gives no usable figure. A
    // cost of 2.50 against a price of 10 gives 25.
    if (!price || *price <= 0)
        return std::nullopt;
    return cost / *price * 100;
}

std::optional<double> Row::margin() const {
    if (!price)
        return std::nullopt;
    return *price - cost;
}

namespace {

std::optional<double> storedPrice(const QVariant& value) {
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

double costPerServing(TMDB& mdb, qint64 id) {
    const std::optional<ServingFigures> figures = AnalysisEngine::recipeFigures(mdb, id, {});
    return figures ? figures->totalCost() : 0;
}

} // namespace

QList<Row> load(TMDB& mdb, QString* readError) {
    QList<Row> rows;
    QHash<QString, Row> byName;
    {
        // The loop below ends the same way at the last row and at a broken read; the watch tells
        // the two apart.
        const SqlFailureWatch watch(mdb.ADO_MAIN);
        // In posting order, so that of two recipes of one name the later
        // one's price is shown, whichever engine reads them.
        SqlQuery q = mdb.ADO_MAIN.query(QStringLiteral(
            "SELECT RCPE_ID, RCPE_NAME, RCPE_MENU_PRICE FROM T_Recipe ORDER BY RCPE_ID"));
        while (q.next())
            byName.insert(q.value(1).toString(),
                          Row{q.value(0).toLongLong(), q.value(1).toString(), 0,
                              storedPrice(q.value(2))});
        if (watch.failed()) {
            if (readError)
                *readError = watch.readFailureText();
            return {};
        }
    }
    // The hash has no order, so the rows follow the sorted names. A name held by two recipes comes
    // up twice, each time with the row of the higher id.
    for (const QString& name : Recipes::names(mdb)) {
        Row row = byName.value(name);
        row.cost = costPerServing(mdb, row.id);
        rows << row;
    }
    return rows;
}

std::optional<Row> of(TMDB& mdb, qint64 recipeId) {
    SqlQuery q = mdb.ADO_MAIN.query(
        QStringLiteral("SELECT RCPE_NAME, RCPE_MENU_PRICE FROM T_Recipe WHERE RCPE_ID = ?"));
    q.bind(1, recipeId);
    if (!q.next())
        return std::nullopt;
    Row row{recipeId, q.value(0).toString(), 0, storedPrice(q.value(1))};
    row.cost = costPerServing(mdb, recipeId);
    return row;
}

QString priceText(std::optional<double> price, int decimals) {
    return price ? formatNumber(*price, decimals).trimmed() : QString();
}

QString percentText(std::optional<double> percent) {
    return percent ? QString::number(*percent, 'f', 1) + QLatin1Char('%') : QString();
}

QStringList cells(const Row& row, int decimals) {
    return {row.name, priceText(row.cost, decimals), priceText(row.price, decimals),
            percentText(row.foodCostPercent()), priceText(row.margin(), decimals)};
}

// On false the caller's price is left as it was; an empty text succeeds and sets it to none.
bool parsePrice(const QString& text, std::optional<double>* price) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        *price = std::nullopt;
        return true;
    }
    // Narrows what reaches the number reader: "12", "12." and ".5" pass, while "-1", "1e3" and
    // "1/2" are refused here.
    static const QRegularExpression kDecimal(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    double value = 0;
    if (!kDecimal.match(trimmed).hasMatch() || !strToEntryNumber(trimmed, value))
        return false;
    *price = value;
    return true;
}

bool write(TMDB& mdb, const QList<Change>& changes, QString* error) {
    SqlTransaction transaction(mdb.ADO_MAIN);
    const auto fail = [&] {
        if (error)
            *error = mdb.ADO_MAIN.lastError();
        return false;
    };
    if (!transaction.isActive())
        return fail();
    for (const Change& change : changes) {
        SqlQuery q = mdb.ADO_MAIN.query(
            QStringLiteral("UPDATE T_Recipe SET RCPE_MENU_PRICE = ? WHERE RCPE_ID = ?"));
        // An empty QVariant is bound as NULL, which is how a change without a price clears the
        // stored one.
        q.bind(1, change.price ? QVariant(*change.price) : QVariant());
        q.bind(2, change.id);
        if (!q.exec())
            return fail();
    }
    return transaction.commit() || fail();
}

Checked check(TMDB& mdb, const CsvTable& file) {
    Checked checked;
    const QString nameColumn = QStringLiteral("name");
    const QString priceColumn = QStringLiteral("price");
    if (!file.requireColumns({nameColumn, priceColumn}, &checked.fileFailure))
        return checked;
    const int nameAt = file.column(nameColumn);
    const int priceAt = file.column(priceColumn);
    QSet<QString> seen;
    for (int r = 0; r < file.rowCount(); ++r) {
        const QString name = file.field(r, nameAt).trimmed();
        // Compared in folded form, so "Soup" and "soup" count as the same recipe named twice.
        const QString key = foldKey(name);
        const QString id = mdb.Get_Rcpe_ID(name);
        Change change;
        QString reason;
        if (id.isEmpty() || id == QLatin1String("-1"))
            reason =
                QCoreApplication::translate("MenuPrices", "no recipe is called \"%1\"").arg(name);
        else if (seen.contains(key))
            reason = QCoreApplication::translate("MenuPrices", "\"%1\" is named twice").arg(name);
        else if (!parsePrice(file.field(r, priceAt), &change.price))
            reason = QCoreApplication::translate("MenuPrices", "\"%1\" is no price")
                         .arg(file.field(r, priceAt));
        // Recorded even when the row was refused: a second row for a recipe whose first price was
        // bad is refused as well.
        seen.insert(key);
        if (!reason.isEmpty()) {
            checked.refused << file.where(r) + QStringLiteral(": ") + reason;
            continue;
        }
        change.id = id.toLongLong();
        change.name = name;
        checked.changes << change;
    }
    return checked;
}

} // namespace MenuPrices
