/*
 * Reads, checks, writes and deletes single pantry items, and forms the texts shown for their costs
 * and dates. load() and loadById() both go through loadWhere(), which fills a PantryItem from one
 * row by column position. Before a save, check() judges the editor's texts and reports problems
 * with the field to focus. save() then repeats the duplicate name test inside its own transaction,
 * inserts or locates the row, claims an existing row's version, sets the columns and commits; a
 * failure at any step returns before the commit.
 */
#include "pantry/pantry_item.h"

#include "data/db_names.h"
#include "data/db_table.h"
#include "data/folded_keys.h"
#include "data/number_text.h"
#include "data/tmdb.h"
#include "measures/measurements.h"
#include "nutrition/amount_text.h"

#include <QCoreApplication>
#include <QDateTime>

namespace Pantry {

namespace {

// loadWhere() reads these columns by position, 0 for the name up to 8 for the food's name, so a
// column moved or added here must be matched there.
const QStringList& itemColumns() {
    static const QStringList kColumns = {DbNames::kPantryName,     DbNames::kPantryMeas,
                                         DbNames::kPantryCost,     DbNames::kPantryCostLastTouched,
                                         DbNames::kPantryGmwtConv, DbNames::kPantryFactor,
                                         DbNames::kPantryMemo,     DbNames::kPantryNdbNo,
                                         DbNames::kPantryNdbName};
    return kColumns;
}

// The nutrient columns are made quoted (one holds a "+"), so they are named
// quoted, and with the same letter case, wherever they are read.
QString quotedList(const QStringList& names) {
    QStringList quoted;
    for (const QString& name : names)
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    return quoted.join(QLatin1Char(','));
}

// A stored real as a person would write it; other values as they are.
QString storedText(const QVariant& value) {
    return value.typeId() == QMetaType::Double ? plainNumberText(value.toDouble())
                                               : value.toString();
}

// The value starts at 0, so a text from which no amount is written counts as 0.
double amountOf(const QString& text) {
    double value = 0;
    Str_To_Amount(text, value);
    return value;
}

// The item's own name is let through before the database is asked: with "Milk" loaded, "MILK" is a
// change of letter case and not a duplicate of itself.
bool nameTaken(TMDB& mdb, const QString& loadedName, const QString& trimmed) {
    return trimmed.toUpper() != loadedName.toUpper() && mdb.Pantry_Exists(trimmed);
}

} // namespace

bool isTiedToUsdaFood(const QString& ndbNo) {
    bool isNumber = false;
    const qint64 number = ndbNo.trimmed().toLongLong(&isNumber);
    // The limit itself is not tied: "1000" gives false and "1001" true.
    return isNumber && number > 1000;
}

namespace {
std::optional<PantryItem> loadWhere(TMDB& mdb, const QString& column, const QVariant& value,
                                    QString* readError) {
    // Set up before the query so that it covers the read. A missing row and a failed read both
    // return nullopt; readError is what tells them apart.
    const SqlFailureWatch watch(mdb.ADO_MAIN);
    // Should several rows match, the lowest key wins. The key and the version are selected after
    // the nutrients, which fixes their positions below.
    SqlQuery q = mdb.ADO_MAIN.query(
        QStringLiteral("SELECT %1, %2, %5, %6 FROM %3 WHERE %4 = ? ORDER BY %5 LIMIT 1")
            .arg(itemColumns().join(QLatin1Char(',')), quotedList(nutrientFields()),
                 DbNames::kPantry, column, DbNames::kPantryId, RowVersions::kColumn));
    q.bind(1, value);
    if (!q.next()) {
        if (readError)
            *readError = watch.readFailureText();
        return std::nullopt;
    }
    PantryItem item;
    item.name = q.value(0).toString();
    item.meas = q.value(1).toString();
    item.costText = storedText(q.value(2));
    // A null or unreadable stored date becomes an invalid QDate, which dateText() shows as an
    // empty text.
    item.costLastTouched = QDateTime::fromString(q.value(3).toString(), Qt::ISODate).date();
    item.gmwtConv = q.value(4).toString();
    item.factorText = storedText(q.value(5));
    item.memo = q.value(6).toString();
    item.ndbNo = storedText(q.value(7));
    item.ndbName = q.value(8).toString();
    // With nine item columns and 45 nutrients, nutrient 1 is at position 9, nutrient 45 at 53, the
    // key at 54 and the version at 55. Entry 0 of values is not read from the row and keeps its
    // "0".
    const int first = int(itemColumns().size());
    for (int n = 1; n <= kNutrientCount; ++n)
        item.values[size_t(n)] = storedText(q.value(first + n - 1)).left(kValueLength);
    item.id = q.value(first + kNutrientCount).toLongLong();
    item.version = q.value(first + kNutrientCount + 1).toLongLong();
    return item;
}
} // namespace

std::optional<PantryItem> load(TMDB& mdb, const QString& name, QString* readError) {
    // The name is folded the same way as the key column it is compared with, which is what makes
    // the search ignore letter case.
    return loadWhere(mdb, DbNames::kPantryNameKey, foldKey(name), readError);
}

std::optional<PantryItem> loadById(TMDB& mdb, qint64 id, QString* readError) {
    return loadWhere(mdb, DbNames::kPantryId, id, readError);
}

QStringList names(TMDB& mdb) {
    return mdb.ADO_MAIN.texts(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                  .arg(DbNames::kPantryName, DbNames::kPantry, DbNames::kPantryId));
}

bool remove(TMDB& mdb, const QString& name) {
    // An id that does not convert to a number becomes 0, and the test below then stops before any
    // delete is run. The count of changes is asked last because a delete also succeeds when the
    // row went after the lookup, and that must return false.
    const qint64 id = mdb.Get_Pantry_ID(name).toLongLong();
    return id > 0 &&
           mdb.ADO_MAIN
               .query(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                          .arg(DbNames::kPantry, DbNames::kPantryId))
               .bind(1, id)
               .exec() &&
           mdb.ADO_MAIN.changes() > 0;
}

QString nameForSave(const QString& typed) {
    QString name = typed.trimmed();
    // The empty test has to come first, since at(0) needs a character. Only a to z are raised: "
    // milk" is stored as "Milk", while a name starting with "é" stays as typed.
    if (!name.isEmpty() && name.at(0) >= QLatin1Char('a') && name.at(0) <= QLatin1Char('z'))
        name[0] = name.at(0).toUpper();
    return name;
}

QString typedCostText(const QString& typed) {
    QString text = typed.trimmed();
    // "1,50" becomes "1.50"; "1,234.50" has a point and "1,234,567" two commas, so both are left
    // as they are.
    if (text.count(QLatin1Char(',')) == 1 && !text.contains(QLatin1Char('.')))
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

QString costBoxText(const QString& costText) {
    return QLatin1Char(' ') + Format_Decimals(costText, 4);
}

QString dateText(const QDate& date) {
    if (!date.isValid())
        return QString();
    // Always "/": a Linux locale has no date separator of its own (its short
    // format gives " " in C and "." in German), and the cost grid lines its
    // dates up on their first "/". Built piece by piece: chained arg() would
    // let the day's digits join the next placeholder ("%4" then "15" reads "%41").
    const QChar separator = QLatin1Char('/');
    // Pads to two digits, so 5 March 2024 reads " 03/05/2024", with the leading blank.
    const auto twoDigits = [](int n) {
        return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    };
    return QLatin1Char(' ') + twoDigits(date.month()) + separator + twoDigits(date.day()) +
           separator + QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QList<Problem> check(TMDB& mdb, const QString& loadedName, const QString& name,
                     const QString& costText, const QString& measure,
                     const QStringList& gridValues) {
    const QString trimmed = name.trimmed();
    // Receives each parsed number, but only the cost's is looked at afterwards.
    double value = 0;
    if (nameTaken(mdb, loadedName, trimmed))
        return {
            {QCoreApplication::translate("PantryItem", "Duplicate Common Names are not allowed"),
             Field::Name}};
    if (trimmed.isEmpty())
        return {{QCoreApplication::translate("PantryItem", "Common name can not be blank"),
                 Field::Name}};
    // A price is never below nothing; the price list import refuses one too.
    if (!strToEntryNumber(costText, value) || value < 0)
        return {{QCoreApplication::translate("PantryItem", "Invalid number"), Field::Cost}};
    if (measure.isEmpty())
        return {{QCoreApplication::translate("PantryItem", "Measure can not be blank"),
                 Field::Measure}};
    if (!Measurements::Meas_Exists(mdb, measure))
        return {{QCoreApplication::translate("PantryItem", "Invalid Measure"), Field::Measure}};
    QList<Problem> problems;
    // Unlike the checks above, this one goes on after a failure, so the user sees all bad values
    // at once. Each problem carries the value's index in gridValues, counted from 0.
    for (int row = 0; row < gridValues.size(); ++row)
        if (!strToEntryNumber(gridValues.at(row), value))
            problems << Problem{QCoreApplication::translate("PantryItem", "Invalid Number: ") +
                                    gridValues.at(row),
                                Field::Grid, row};
    return problems;
}

bool save(TMDB& mdb, bool isNew, const QString& loadedName, const PantryItem& item,
          QString* error, RowVersions::Stamp* stamp) {
    // Opened before anything is read, so the name test, the version claim and the write belong to
    // one transaction.
    SqlTransaction transaction(mdb.ADO_MAIN);
    // A table of its own: the shared one may be what a screen stands on.
    DbTable pantry(mdb.ADO_MAIN, {DbNames::kPantry, DbNames::kPantryId, QString()});
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!transaction.isActive())
        return fail(mdb.ADO_MAIN.lastError());
    // Asked again under the write lock: another program may have saved the
    // name since the window's check.
    const QString duplicate =
        QCoreApplication::translate("PantryItem", "Duplicate Common Names are not allowed");
    if (nameTaken(mdb, loadedName, item.name.trimmed()))
        return fail(duplicate);
    // Compared and stored as a number, so a cost retyped as "2.5" for "2.50" does not count as
    // changed and keeps its date.
    const double cost = amountOf(item.costText);
    bool costChanged = isNew;
    if (isNew) {
        pantry.insert();
    } else {
        // Checked by its key: another station may have renamed it.
        const bool byId = stamp && item.id > 0;
        QString why;
        if (!(byId ? pantry.locate(DbNames::kPantryId, item.id)
                   : pantry.locate(DbNames::kPantryName, loadedName))) {
            if (byId) // the claim tells the stamp it went
                RowVersions::claimForSave(mdb.ADO_MAIN, DbNames::kPantry, DbNames::kPantryId,
                                          item.id, loadedName, stamp, &why);
            return fail(byId ? why
                             : QCoreApplication::translate(
                                   "PantryItem", "The pantry item %1 no longer exists.")
                                   .arg(loadedName));
        }
        // The claim goes by the key of the row just located, whichever way it was found. If it
        // passes and edit() is what fails, why is normally still empty and the table's own error
        // is given instead.
        if (!RowVersions::claimForSave(mdb.ADO_MAIN, DbNames::kPantry, DbNames::kPantryId,
                                       pantry.integer(DbNames::kPantryId), loadedName, stamp,
                                       &why) ||
            !pantry.edit())
            return fail(why.isEmpty() ? pantry.lastError() : why);
        // Read before set() puts the new cost in the row; afterwards the two would always match.
        costChanged = pantry.real(DbNames::kPantryCost) != cost;
    }
    bool ok = true;
    auto set = [&](const QString& column, const QVariant& value) {
        // setValue() stands before "&& ok" so that it runs for each column even after a failure,
        // while one failure keeps ok false to the end.
        ok = pantry.setValue(column, value) && ok;
    };
    if (costChanged)
        set(DbNames::kPantryCostLastTouched, QDate::currentDate());
    set(DbNames::kPantryName, nameForSave(item.name));
    set(DbNames::kPantryAmnt, 1);
    set(DbNames::kPantryMeas, item.meas);
    set(DbNames::kPantryCost, cost);
    set(DbNames::kPantryCreateDate, QDateTime::currentDateTime());
    set(DbNames::kPantryGmwtConv, item.gmwtConv);
    set(DbNames::kPantryFactor, item.factorText);
    set(DbNames::kPantryMemo, item.memo);
    set(DbNames::kPantryNdbNo, item.ndbNo);
    set(DbNames::kPantryNdbName, item.ndbName);
    // Entry n goes to nutrientColumn(n), starting at 1, and its text is stored as a number.
    for (int n = 1; n <= kNutrientCount; ++n)
        set(nutrientColumn(n), amountOf(item.values[size_t(n)]));
    // A column that could not be set stops the row from being posted at all.
    if (!ok || !pantry.post())
        // A server lets two stations ask at once: the name's unique index answers the second.
        return fail(mdb.ADO_MAIN.lastFailureDuplicate() ? duplicate : pantry.lastError());
    if (!transaction.commit())
        return fail(mdb.ADO_MAIN.lastError());
    // Done only after the commit, so the stamp never describes a new row that was not stored.
    if (isNew)
        RowVersions::stampNew(stamp);
    return true;
}

} // namespace Pantry
