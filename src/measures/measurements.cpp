#include "measures/measurements.h"

#include "data/folded_keys.h"
#include "data/tmdb.h"

namespace Measurements {

bool Meas_Exists(TMDB& mdb, const QString& text) {
    // The folded twin finds the names equal without regard to case; the
    // second comparison keeps only the exact one.
    const QString name = text.trimmed();
    return mdb.ADO_MAIN
        .scalar(QStringLiteral(
                    "SELECT 1 FROM T_Meas WHERE MEAS_NAME_KEY = ? AND MEAS_NAME = ? LIMIT 1"),
                {foldKey(name), name})
        .isValid();
}

namespace {
// The conversion rules find a measurement without regard to case and give
// up when two names match, so such a pair would stop every conversion of both.
bool existsIgnoringCase(TMDB& mdb, const QString& name) {
    return mdb.ADO_MAIN
        .scalar(QStringLiteral("SELECT 1 FROM T_Meas WHERE MEAS_NAME_KEY = ? LIMIT 1"),
                {foldKey(name)})
        .isValid();
}

bool appendMeasurement(TMDB& mdb, const QString& name) {
    mdb.T_MEAS->insert();
    return mdb.T_MEAS->setValue(QStringLiteral("MEAS_NAME"), name) &&
           mdb.T_MEAS->setValue(QStringLiteral("MEAS_MY_LIST"), true) && mdb.T_MEAS->post();
}
} // namespace

QString nameProblem(TMDB& mdb, const QString& trimmedName) {
    if (trimmedName.size() > kNameLength)
        return trimmedName +
               QStringLiteral(" is too long.\n\n16 is the maximum number of characters.");
    if (existsIgnoringCase(mdb, trimmedName))
        return trimmedName + QStringLiteral(" already exist");
    return QString();
}

namespace {
// Under the write lock: another program may have saved the name since the
// window's check.
bool nameFree(TMDB& mdb, const QString& name, QString* error) {
    const QString problem = nameProblem(mdb, name.trimmed());
    if (error)
        *error = problem;
    return problem.isEmpty();
}
} // namespace

bool create(TMDB& mdb, const QString& name, QString* error) {
    SqlTransaction transaction(mdb.ADO_MAIN);
    return transaction.isActive() && nameFree(mdb, name, error) && appendMeasurement(mdb, name) &&
           transaction.commit();
}

bool clone(TMDB& mdb, const QString& source, const QString& name, QString* error) {
    struct Meas_Rec {
        QVariant Factor;
        QString Conv_Meas;
    };
    QList<Meas_Rec> conversions; // all of them, however many
    {
        SqlQuery q = mdb.ADO_MAIN.query(QStringLiteral(
            "SELECT c.MEAS_CONV_FACTOR, c.MEAS_CONV_MEAS FROM T_Meas_Conv c WHERE"
            " c.MEAS_CONV_MEAS_ID = (SELECT MEAS_ID FROM T_Meas WHERE MEAS_NAME_KEY = ?"
            " ORDER BY rowid LIMIT 1) ORDER BY c.rowid"));
        q.bind(1, foldKey(source));
        while (q.next())
            conversions.append({q.value(0), q.value(1).toString()});
    }

    SqlTransaction transaction(mdb.ADO_MAIN);
    if (!transaction.isActive() || !nameFree(mdb, name, error) || !appendMeasurement(mdb, name))
        return false;
    const qint64 newId = mdb.T_MEAS->integer(QStringLiteral("MEAS_ID"));
    for (const Meas_Rec& conversion : conversions) {
        DbTable* table = mdb.T_MEAS_CONV;
        table->insert();
        if (!table->setValue(QStringLiteral("MEAS_CONV_MEAS_ID"), newId) ||
            !table->setValue(QStringLiteral("MEAS_CONV_FACTOR"), conversion.Factor) ||
            !table->setValue(QStringLiteral("MEAS_CONV_MEAS"), conversion.Conv_Meas) ||
            !table->post()) {
            table->cancel();
            return false;
        }
    }
    return transaction.commit();
}

bool remove(TMDB& mdb, const QString& name) {
    return mdb.T_MEAS->locate(QStringLiteral("MEAS_NAME"), name) && mdb.T_MEAS->remove();
}

} // namespace Measurements
