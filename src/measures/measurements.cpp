/*
 * Checks, creates, copies and deletes measurement rows for the list window. New names go through
 * one rule on length and uniqueness, which the window applies early for a quick answer and which
 * create and clone apply again inside their transaction. Nothing written there counts until the
 * final commit, and steps are chained so that the first failure stops the rest.
 */
#include "measures/measurements.h"

#include "data/db_names.h"
#include "data/folded_keys.h"
#include "data/tmdb.h"

#include <QCoreApplication>

namespace Measurements {

// Stricter than the rule for new names: with "Cup" stored, this answers false for "cup", while
// nameProblem refuses "cup" as taken.
bool Meas_Exists(TMDB& mdb, const QString& text) {
    // The folded twin finds the names equal without regard to case; the
    // second comparison keeps only the exact one.
    const QString name = text.trimmed();
    return mdb.ADO_MAIN
        .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 = ? LIMIT 1")
                    .arg(DbNames::kMeas, DbNames::kMeasNameKey, DbNames::kMeasName),
                {foldKey(name), name})
        .isValid();
}

namespace {
// The conversion rules find a measurement without regard to case and give
// up when two names match, so such a pair would stop every conversion of both.
bool existsIgnoringCase(TMDB& mdb, const QString& name) {
    return mdb.ADO_MAIN
        .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                    .arg(DbNames::kMeas, DbNames::kMeasNameKey),
                {foldKey(name)})
        .isValid();
}

// Writes the name as given, so it must come already trimmed. On success T_MEAS stands on the new
// row, which clone relies on to read its id.
bool appendMeasurement(TMDB& mdb, const QString& name) {
    mdb.T_MEAS->insert();
    return mdb.T_MEAS->setValue(DbNames::kMeasName, name) &&
           mdb.T_MEAS->setValue(DbNames::kMeasMyList, true) && mdb.T_MEAS->post();
}
} // namespace

QString nameProblem(TMDB& mdb, const QString& trimmedName) {
    // A name of 16 characters passes and one of 17 is refused, before any query is made.
    if (trimmedName.size() > kNameLength)
        return trimmedName +
               QCoreApplication::translate(
                   "Measurements", " is too long.\n\n16 is the maximum number of characters.");
    if (existsIgnoringCase(mdb, trimmedName))
        return trimmedName + QCoreApplication::translate("Measurements", " already exist");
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

// When the name is refused, error holds the message. When the write fails after that check, error
// is empty, which tells the caller to show the database error instead.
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
    // The source's conversions are read into memory first, and the inner block ends the query
    // before the transaction begins.
    QList<Meas_Rec> conversions; // all of them, however many
    {
        // If several names match without regard to case, the lowest id is taken. A name that
        // matches nothing gives a NULL id and so no rows.
        SqlQuery q = mdb.ADO_MAIN.query(
            QStringLiteral("SELECT c.%1, c.%2 FROM %3 c WHERE c.%4 ="
                           " (SELECT %5 FROM %6 WHERE %7 = ? ORDER BY %5 LIMIT 1) ORDER BY c.%8")
                .arg(DbNames::kMeasConvFactor, DbNames::kMeasConvMeas, DbNames::kMeasConv,
                     DbNames::kMeasConvMeasId, DbNames::kMeasId, DbNames::kMeas,
                     DbNames::kMeasNameKey, postingOrder(DbNames::kMeasConv)));
        q.bind(1, foldKey(source));
        // Parameters are bound from 1, but result columns are read from 0.
        while (q.next())
            conversions.append({q.value(0), q.value(1).toString()});
    }

    SqlTransaction transaction(mdb.ADO_MAIN);
    if (!transaction.isActive() || !nameFree(mdb, name, error) || !appendMeasurement(mdb, name))
        return false;
    // The id is known only after the measurement has been posted; each copied conversion points to
    // it.
    const qint64 newId = mdb.T_MEAS->integer(DbNames::kMeasId);
    for (const Meas_Rec& conversion : conversions) {
        DbTable* table = mdb.T_MEAS_CONV;
        table->insert();
        if (!table->setValue(DbNames::kMeasConvMeasId, newId) ||
            !table->setValue(DbNames::kMeasConvFactor, conversion.Factor) ||
            !table->setValue(DbNames::kMeasConvMeas, conversion.Conv_Meas) || !table->post()) {
            // Drops the half-filled row from the shared table object, so it is not left in insert
            // mode for its next user.
            table->cancel();
            return false;
        }
    }
    return transaction.commit();
}

bool remove(TMDB& mdb, const QString& name) {
    // The delete acts on the current row, so it must run only when locate has found the name.
    return mdb.T_MEAS->locate(DbNames::kMeasName, name) && mdb.T_MEAS->remove();
}

} // namespace Measurements
