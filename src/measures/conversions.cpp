/*
 * Reads and changes the conversion rows in T_Meas_Conv and the My List flags in T_Meas. A
 * conversion belongs to its measurement by id but holds its target as a plain name, so the target
 * need not be a stored measurement. Add and remove hand their write to saveOfMeasurement, which
 * finds the id, claims the measurement's version, runs the write and commits.
 * addReverseConversions and saveMyList use transactions of their own and no stamp. The changes to
 * conversions report failure as text for the user, saveMyList as a bool.
 */
#include "measures/conversions.h"

#include "data/db_names.h"
#include "data/db_table.h"
#include "data/folded_keys.h"
#include "data/number_text.h"
#include "data/tmdb.h"
#include "nutrition/amount_text.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace Conversions {

namespace {
// The rounding in addReverseConversions uses 1e6 for the same six decimals; change both together.
constexpr int kFactorDecimals = 6;

// A double takes its own path because QVariant's conversion to text can write an exponent. A
// stored 3 comes out as "3.000000".
QString factorText(const QVariant& stored) {
    const QString text = stored.typeId() == QMetaType::Double ? plainNumberText(stored.toDouble())
                                                              : stored.toString();
    return Format_Decimals(text, kFactorDecimals).trimmed();
}

// Matches the folded key, so case does not matter, and takes the lowest id if several rows share
// it. Invalid when there is no such measurement.
QVariant measurementId(TMDB& mdb, const QString& name) {
    return mdb.ADO_MAIN.scalar(
        QStringLiteral(
            "SELECT MEAS_ID FROM T_Meas WHERE MEAS_NAME_KEY = ? ORDER BY MEAS_ID LIMIT 1"),
        {foldKey(name)});
}
} // namespace

QStringList entries(TMDB& mdb, const QString& measurement) {
    QStringList entries;
    SqlQuery q =
        mdb.ADO_MAIN.query(QStringLiteral("SELECT MEAS_CONV_FACTOR, MEAS_CONV_MEAS FROM T_Meas_Conv"
                                          " WHERE MEAS_CONV_MEAS_ID = ? ORDER BY %1")
                               .arg(postingOrder(DbNames::kMeasConv)));
    q.bind(1, measurementId(mdb, measurement));
    // The first blank separates factor from target, and the conversions window cuts the entry
    // there to learn what to delete. Keep the two in step.
    while (q.next())
        entries << factorText(q.value(0)) + QLatin1Char(' ') + q.value(1).toString();
    // Compares as text, not by value: "10.000000 cup" comes before "2.000000 cup".
    std::sort(entries.begin(), entries.end(), lessIgnoringCase);
    return entries;
}

namespace {
// Runs write, in one transaction with the claim of the measurement's row,
// so the conversions change only at the version the stamp opened.
// Answers failedText and the reason, or empty when it was done.
template <typename Write>
QString saveOfMeasurement(TMDB& mdb, const QString& measurement, RowVersions::Stamp* stamp,
                          const QString& failedText, Write write) {
    // An invalid id ends the save before a transaction is opened.
    const QVariant id = measurementId(mdb, measurement);
    QString why;
    if (!id.isValid()) {
        // With a stamp, a measurement that can't be found counts as deleted elsewhere, and the
        // conflict set below tells the window to reload. Without one, only the database's last
        // error is available.
        why = stamp ? RowVersions::conflictText(RowVersions::Conflict::Deleted, measurement)
                    : mdb.ADO_MAIN.lastError();
        if (stamp)
            stamp->conflict = RowVersions::Conflict::Deleted;
        return failedText + why;
    }
    SqlTransaction transaction(mdb.ADO_MAIN);
    // The order matters: the claim must succeed before write runs, and the commit is reached only
    // when write returned true. A write callback therefore reports failure by returning false.
    const bool done = transaction.isActive() &&
                      RowVersions::claimForSave(mdb.ADO_MAIN, DbNames::kMeas, DbNames::kMeasId,
                                                id.toLongLong(), measurement, stamp, &why) &&
                      write(id) && transaction.commit();
    if (done)
        return QString();
    // The claim is what fills why, so an empty one means that another step failed and the database
    // has the reason.
    return failedText + (why.isEmpty() ? mdb.ADO_MAIN.lastError() : why);
}
} // namespace

QString Add(TMDB& mdb, const QString& measurement, const QString& factor, const QString& target,
            RowVersions::Stamp* stamp) {
    // Blank and unreadable input is refused before the database is touched, with the factor
    // checked for blank before the target.
    if (factor.isEmpty())
        return QCoreApplication::translate("Conversions", "Conversion factor can not be blank");
    if (target.isEmpty())
        return QCoreApplication::translate("Conversions", "Measurement can not be blank");
    double value = 0;
    // The parsed value is stored, not the typed text: "1/2" is written as 0.5.
    if (!Str_To_Amount(factor, value))
        return QCoreApplication::translate("Conversions", "Invalid conversion factor: ") + factor;
    return saveOfMeasurement(
        mdb, measurement, stamp,
        QCoreApplication::translate("Conversions", "The conversion could not be saved.\n"),
        [&](const QVariant& id) {
            // Capturing by reference works because saveOfMeasurement calls this before it returns.
            DbTable conversions(mdb.ADO_MAIN,
                                {DbNames::kMeasConv, postingOrder(DbNames::kMeasConv), QString()});
            conversions.insert();
            return conversions.setValue(DbNames::kMeasConvMeasId, id) &&
                   conversions.setValue(DbNames::kMeasConvFactor, value) &&
                   conversions.setValue(DbNames::kMeasConvMeas, target) && conversions.post();
        });
}

QString remove(TMDB& mdb, const QString& measurement, const QString& target,
               RowVersions::Stamp* stamp) {
    return saveOfMeasurement(
        mdb, measurement, stamp,
        QCoreApplication::translate("Conversions", "The conversion could not be deleted.\n"),
        [&](const QVariant& id) {
            // The factor is not part of the condition, so two conversions to the same target with
            // different factors are deleted together.
            return mdb.ADO_MAIN
                .query(QStringLiteral(
                    "DELETE FROM T_Meas_Conv WHERE MEAS_CONV_MEAS_ID = ? AND MEAS_CONV_MEAS = ?"))
                .bind(1, id)
                .bind(2, target)
                .exec();
        });
}

std::optional<qint64> versionOf(TMDB& mdb, const QString& measurement) {
    const QVariant id = measurementId(mdb, measurement);
    if (!id.isValid())
        return std::nullopt;
    return RowVersions::versionOf(mdb.ADO_MAIN, DbNames::kMeas, DbNames::kMeasId, id.toLongLong());
}

QList<QStringList> tableRows(TMDB& mdb, bool myListOnly) {
    QList<QStringList> rows;
    // The inner join leaves out measurements without conversions. Ordering by id after the name
    // key keeps the rows of measurements with equal keys apart, and within each the stored order
    // holds.
    SqlQuery q = mdb.ADO_MAIN.query(
        QStringLiteral("SELECT m.MEAS_NAME, c.MEAS_CONV_FACTOR, c.MEAS_CONV_MEAS FROM T_Meas m"
                       " JOIN T_Meas_Conv c ON c.MEAS_CONV_MEAS_ID = m.MEAS_ID%1"
                       " ORDER BY m.MEAS_NAME_KEY, m.MEAS_ID, c.%2")
            .arg(myListOnly ? QStringLiteral(" WHERE m.MEAS_MY_LIST = 1") : QString(),
                 postingOrder(DbNames::kMeasConv)));
    while (q.next())
        rows << QStringList{q.value(0).toString(), factorText(q.value(1)), q.value(2).toString()};
    return rows;
}

// All rows are read into memory before the first insert, so the loop visits only conversions that
// were there at the start and never reverses one it has just added.
std::optional<QStringList> addReverseConversions(TMDB& mdb, QString* error) {
    struct Stored {
        qint64 owner;
        QString from;
        double factor;
        QString to;
    };
    const auto failed = [&mdb, error] {
        if (error)
            *error = QCoreApplication::translate("Conversions",
                                                 "The conversions could not be saved.\n") +
                     mdb.ADO_MAIN.lastError();
        return std::nullopt;
    };
    SqlTransaction transaction(mdb.ADO_MAIN);
    if (!transaction.isActive())
        return failed();
    // Covers every read and insert below, so the loop needs no error reporting of its own.
    const SqlFailureWatch watch(mdb.ADO_MAIN);
    QList<Stored> rows;
    QSet<QString> pairs; // owner id and exact target of every row
    {
        SqlQuery q = mdb.ADO_MAIN.query(
            QStringLiteral("SELECT m.MEAS_ID, m.MEAS_NAME, c.MEAS_CONV_FACTOR, c.MEAS_CONV_MEAS"
                           " FROM T_Meas m JOIN T_Meas_Conv c ON c.MEAS_CONV_MEAS_ID = m.MEAS_ID"
                           " ORDER BY m.MEAS_NAME_KEY, m.MEAS_ID, c.%1")
                .arg(postingOrder(DbNames::kMeasConv)));
        while (q.next()) {
            rows << Stored{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble(),
                           q.value(3).toString()};
            // The zero character keeps id and name apart: without it, id 1 with target "2x" and id
            // 12 with target "x" would both give "12x".
            pairs.insert(q.value(0).toString() + QChar(0) + q.value(3).toString());
        }
    }
    QStringList added;
    for (const Stored& row : rows) {
        // A zero factor can't be inverted, and a conversion to its own name would only repeat
        // itself.
        if (row.factor == 0 || row.from == row.to)
            continue;
        // The reverse belongs to the one measurement the rules find by that name.
        SqlQuery owner = mdb.ADO_MAIN.query(
            QStringLiteral("SELECT MEAS_ID FROM T_Meas WHERE MEAS_NAME_KEY = ? LIMIT 2"));
        // Two rows are enough to tell a unique name from an ambiguous one. measurementId would
        // settle for the lowest id, but here an ambiguous target is skipped.
        owner.bind(1, foldKey(row.to));
        if (!owner.next())
            continue;
        const qint64 ownerId = owner.value(0).toLongLong();
        if (owner.next())
            continue;
        const QString pair = QString::number(ownerId) + QChar(0) + row.from;
        // Added pairs are entered in the set too, so only the first of several conversions between
        // the same names is reversed. With dozen to each stored as 12 and again as 13, the 12
        // decides.
        if (pairs.contains(pair))
            continue;
        // Six decimals, as the conversions editor writes a factor.
        const double reverse = std::round(1e6 / row.factor) / 1e6;
        const bool stored =
            mdb.ADO_MAIN
                .query(QStringLiteral("INSERT INTO T_Meas_Conv (MEAS_CONV_MEAS_ID, MEAS_CONV_MEAS,"
                                      " MEAS_CONV_FACTOR) VALUES (?, ?, ?)"))
                .bind(1, ownerId)
                .bind(2, row.from)
                .bind(3, reverse)
                .exec();
        // Leaving the loop is enough: the watch has the failure, and the test below then returns
        // none without committing.
        if (!stored)
            break;
        pairs.insert(pair);
        // For 1 dozen = 12 each, 1e6 / 12 is 83333.33, rounded to 83333, which gives "1 each =
        // 0.083333 dozen".
        added << QStringLiteral("1 %1 = %2 %3").arg(row.to, factorText(reverse), row.from);
    }
    if (watch.failed() || !transaction.commit())
        return failed();
    return added;
}

QList<QPair<QString, bool>> myListFlags(TMDB& mdb) {
    QList<QPair<QString, bool>> flags;
    SqlQuery q = mdb.ADO_MAIN.query(QStringLiteral(
        "SELECT MEAS_NAME, MEAS_MY_LIST FROM T_Meas ORDER BY MEAS_NAME_KEY, MEAS_ID"));
    // Any number other than 0 counts as on; a null flag reads as 0 and so as off.
    while (q.next())
        flags.append({q.value(0).toString(), q.value(1).toLongLong() != 0});
    return flags;
}

bool saveMyList(TMDB& mdb, const QList<QPair<QString, bool>>& flags) {
    SqlTransaction transaction(mdb.ADO_MAIN);
    bool ok = transaction.isActive();
    for (const auto& flag : flags) {
        if (!ok)
            break;
        // The first row of that name, as every lookup by name finds it.
        ok = mdb.ADO_MAIN
                 .query(QStringLiteral("UPDATE T_Meas SET MEAS_MY_LIST = ? WHERE MEAS_ID ="
                                       " (SELECT MEAS_ID FROM T_Meas WHERE MEAS_NAME_KEY = ?"
                                       " ORDER BY MEAS_ID LIMIT 1)"))
                 .bind(1, flag.second ? 1 : 0)
                 .bind(2, foldKey(flag.first))
                 .exec();
    }
    // One failed update ends the loop and skips the commit, so the earlier updates are not kept
    // either.
    return ok && transaction.commit();
}

} // namespace Conversions
