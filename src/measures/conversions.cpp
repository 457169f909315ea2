#include "measures/conversions.h"

#include "data/db_names.h"
#include "data/db_table.h"
#include "data/folded_keys.h"
#include "data/number_text.h"
#include "data/tmdb.h"
#include "nutrition/amount_text.h"

#include <algorithm>

namespace Conversions {

namespace {
constexpr int kFactorDecimals = 6;

QString factorText(const QVariant& stored) {
    const QString text = stored.typeId() == QMetaType::Double ? plainNumberText(stored.toDouble())
                                                              : stored.toString();
    return Format_Decimals(text, kFactorDecimals).trimmed();
}

QVariant measurementId(TMDB& mdb, const QString& name) {
    return mdb.ADO_MAIN.scalar(
        QStringLiteral("SELECT MEAS_ID FROM T_Meas WHERE MEAS_NAME_KEY = ? ORDER BY rowid LIMIT 1"),
        {foldKey(name)});
}
} // namespace

QStringList Entries(TMDB& mdb, const QString& measurement) {
    QStringList entries;
    SqlQuery q =
        mdb.ADO_MAIN.query(QStringLiteral("SELECT MEAS_CONV_FACTOR, MEAS_CONV_MEAS FROM T_Meas_Conv"
                                          " WHERE MEAS_CONV_MEAS_ID = ? ORDER BY rowid"));
    q.bind(1, measurementId(mdb, measurement));
    while (q.next())
        entries << factorText(q.value(0)) + QLatin1Char(' ') + q.value(1).toString();
    std::sort(entries.begin(), entries.end(), lessIgnoringCase);
    return entries;
}

QString Add(TMDB& mdb, const QString& measurement, const QString& factor, const QString& target) {
    if (factor.isEmpty())
        return QStringLiteral("Conversion factor can not be blank");
    if (target.isEmpty())
        return QStringLiteral("Measurement can not be blank");
    double value = 0;
    if (!Str_To_Amount(factor, value))
        return QStringLiteral("Invalid conversion factor: ") + factor;
    const QVariant id = measurementId(mdb, measurement);
    DbTable conversions(mdb.ADO_MAIN, {DbNames::kMeasConv, QStringLiteral("rowid"), QString()});
    conversions.insert();
    const bool stored =
        id.isValid() && conversions.setValue(QStringLiteral("MEAS_CONV_MEAS_ID"), id) &&
        conversions.setValue(QStringLiteral("MEAS_CONV_FACTOR"), value) &&
        conversions.setValue(QStringLiteral("MEAS_CONV_MEAS"), target) && conversions.post();
    return stored
               ? QString()
               : QStringLiteral("The conversion could not be saved.\n") + mdb.ADO_MAIN.lastError();
}

bool Remove(TMDB& mdb, const QString& measurement, const QString& target) {
    return mdb.ADO_MAIN
        .query(QStringLiteral(
            "DELETE FROM T_Meas_Conv WHERE MEAS_CONV_MEAS_ID = ? AND MEAS_CONV_MEAS = ?"))
        .bind(1, measurementId(mdb, measurement))
        .bind(2, target)
        .exec();
}

QList<QStringList> tableRows(TMDB& mdb, bool myListOnly) {
    QList<QStringList> rows;
    SqlQuery q = mdb.ADO_MAIN.query(
        QStringLiteral("SELECT m.MEAS_NAME, c.MEAS_CONV_FACTOR, c.MEAS_CONV_MEAS FROM T_Meas m"
                       " JOIN T_Meas_Conv c ON c.MEAS_CONV_MEAS_ID = m.MEAS_ID%1"
                       " ORDER BY m.MEAS_NAME_KEY, m.rowid, c.rowid")
            .arg(myListOnly ? QStringLiteral(" WHERE m.MEAS_MY_LIST = 1") : QString()));
    while (q.next())
        rows << QStringList{q.value(0).toString(), factorText(q.value(1)), q.value(2).toString()};
    return rows;
}

QList<QPair<QString, bool>> myListFlags(TMDB& mdb) {
    QList<QPair<QString, bool>> flags;
    SqlQuery q = mdb.ADO_MAIN.query(
        QStringLiteral("SELECT MEAS_NAME, MEAS_MY_LIST FROM T_Meas ORDER BY MEAS_NAME_KEY, rowid"));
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
                                       " ORDER BY rowid LIMIT 1)"))
                 .bind(1, flag.second ? 1 : 0)
                 .bind(2, foldKey(flag.first))
                 .exec();
    }
    return ok && transaction.commit();
}

} // namespace Conversions
