#include "nutrition/conversion_rules.h"

#include "data/db_names.h"
#include "data/folded_keys.h"
#include "data/tmdb.h"

#include <optional>

namespace {

// The one measurement named from, found without regard to case; none when
// no name or two names match. Asked directly, so T_Meas is never filtered.
std::optional<qint64> soleMeasurement(SqlDatabase& db, const QString& from) {
    SqlQuery q =
        db.query(QStringLiteral("SELECT MEAS_ID FROM T_Meas WHERE MEAS_NAME_KEY = ? LIMIT 2"));
    q.bind(1, foldKey(from));
    if (!q.next())
        return std::nullopt;
    const qint64 id = q.value(0).toLongLong();
    return q.next() ? std::nullopt : std::optional<qint64>(id);
}

// The factor of the last conversion row to exactly `to`, in the rows' order.
std::optional<double> storedFactor(SqlDatabase& db, qint64 measId, const QString& to) {
    SqlQuery q = db.query(QStringLiteral("SELECT MEAS_CONV_FACTOR FROM T_Meas_Conv WHERE "
                                         "MEAS_CONV_MEAS_ID = ? AND MEAS_CONV_MEAS = ?"
                                         " ORDER BY %1 DESC LIMIT 1")
                              .arg(postingOrder(DbNames::kMeasConv)));
    q.bind(1, measId).bind(2, to);
    if (!q.next())
        return std::nullopt;
    return q.value(0).toDouble();
}

} // namespace

bool Can_Convert(TMDB& mdb, const QString& from, const QString& to) {
    SqlReadScope scope(mdb.ADO_MAIN);
    const std::optional<qint64> measurement = soleMeasurement(mdb.ADO_MAIN, from);
    if (!measurement)
        return false;
    return from == to || storedFactor(mdb.ADO_MAIN, *measurement, to).has_value();
}

double Conv_Factor(TMDB& mdb, const QString& from, const QString& to) {
    if (from == to)
        return 1; // even for a name that is not stored
    SqlReadScope scope(mdb.ADO_MAIN);
    const std::optional<qint64> measurement = soleMeasurement(mdb.ADO_MAIN, from);
    if (!measurement)
        return 0;
    return storedFactor(mdb.ADO_MAIN, *measurement, to).value_or(0);
}

std::optional<double> ConversionCache::factor(const QString& from, const QString& to) {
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
