#include "measures/measurements.h"

#include "data/tmdb.h"

namespace Measurements {

bool Meas_Exists(TMDB& mdb, const QString& text) {
    // The index finds the names equal without regard to case; the second
    // comparison keeps only the exact one.
    SqlQuery q = mdb.ADO_MAIN.query(QStringLiteral(
        "SELECT 1 FROM T_Meas WHERE MEAS_NAME = ?1 COLLATE UNICASE AND MEAS_NAME = ?1 LIMIT 1"));
    q.bind(1, text.trimmed());
    return q.next();
}

QString nameProblem(TMDB& mdb, const QString& trimmedName) {
    if (trimmedName.size() > Name_Length)
        return trimmedName +
               QStringLiteral(" is too long.\n\n16 is the maximum number of characters.");
    if (Meas_Exists(mdb, trimmedName))
        return trimmedName + QStringLiteral(" already exist");
    return QString();
}

namespace {
bool appendMeasurement(TMDB& mdb, const QString& name) {
    mdb.T_MEAS->insert();
    mdb.T_MEAS->setValue(QStringLiteral("MEAS_NAME"), name);
    mdb.T_MEAS->setValue(QStringLiteral("MEAS_MY_LIST"), true);
    return mdb.T_MEAS->post();
}
} // namespace

bool create(TMDB& mdb, const QString& name) {
    return appendMeasurement(mdb, name);
}

bool clone(TMDB& mdb, const QString& source, const QString& name) {
    struct Meas_Rec {
        QString Factor;
        QString Conv_Meas;
    };
    QList<Meas_Rec> conversions; // all of them, however many
    mdb.T_MEAS->first();
    if (mdb.T_MEAS->locate(QStringLiteral("MEAS_NAME"), source))
        for (bool more = mdb.T_MEAS_CONV->first(); more; more = mdb.T_MEAS_CONV->next())
            conversions.append({mdb.T_MEAS_CONV->text(QStringLiteral("MEAS_CONV_FACTOR")),
                                mdb.T_MEAS_CONV->text(QStringLiteral("MEAS_CONV_MEAS"))});

    SqlTransaction transaction(mdb.ADO_MAIN);
    if (!transaction.isActive() || !appendMeasurement(mdb, name))
        return false;
    const qint64 newId = mdb.T_MEAS->integer(QStringLiteral("MEAS_ID"));
    for (const Meas_Rec& conversion : conversions) {
        mdb.T_MEAS_CONV->insert();
        mdb.T_MEAS_CONV->setValue(QStringLiteral("MEAS_CONV_MEAS_ID"), newId);
        mdb.T_MEAS_CONV->setValue(QStringLiteral("MEAS_CONV_FACTOR"), conversion.Factor);
        mdb.T_MEAS_CONV->setValue(QStringLiteral("MEAS_CONV_MEAS"), conversion.Conv_Meas);
        if (!mdb.T_MEAS_CONV->post())
            return false;
    }
    if (transaction.commit())
        return true;
    // The rolled-back rows must not linger in the tables' positions.
    mdb.T_MEAS->first();
    return false;
}

bool remove(TMDB& mdb, const QString& name) {
    mdb.T_MEAS->first();
    return mdb.T_MEAS->locate(QStringLiteral("MEAS_NAME"), name) && mdb.T_MEAS->remove();
}

} // namespace Measurements
