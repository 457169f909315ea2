#pragma once

#include "data/row_versions.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

class TMDB;

// The conversion factors of the measurements, and the My List flags,
// read and written without widgets.
namespace Conversions {

// One measurement's conversions as the editor lists them: the factor with
// six decimals, a blank, the target ("3.000000 teaspoon"), sorted by text.
QStringList entries(TMDB& mdb, const QString& measurement);

// Adds one conversion of the measurement (found without regard to case).
// The factor may be a fraction, stored as its value. Answers the message
// that refuses it, or empty when it was stored. Each change of a
// measurement's conversions is a save of the measurement: with a stamp, one
// saved or deleted elsewhere since it was opened refuses it, naming it.
QString Add(TMDB& mdb, const QString& measurement, const QString& factorText,
            const QString& target, RowVersions::Stamp* stamp = nullptr);

// Deletes the measurement's conversions to exactly that target. Answers
// the message that refuses it, or empty when it was done.
QString remove(TMDB& mdb, const QString& measurement, const QString& target,
               RowVersions::Stamp* stamp = nullptr);

// The stored version of the measurement, for a stamp as it is opened.
std::optional<qint64> versionOf(TMDB& mdb, const QString& measurement);

// The conversion table: every conversion of the measurements (all, or those
// on My List), measurements in name order, as measurement, factor, target.
QList<QStringList> tableRows(TMDB& mdb, bool myListOnly);

// For every stored conversion from F to T whose measurement T has no
// conversion back to F, stores that reverse (1 / factor, to six decimals),
// in one transaction: all or nothing. A conversion with factor 0, or to a
// name that is no single stored measurement, has no reverse. Answers what
// was added ("1 each = 0.083333 dozen"), in the table's order; none when it
// could not be written (error says why).
std::optional<QStringList> addReverseConversions(TMDB& mdb, QString* error = nullptr);

// Every measurement in name order with its My List flag.
QList<QPair<QString, bool>> myListFlags(TMDB& mdb);
// Writes every flag in one transaction: all or nothing.
bool saveMyList(TMDB& mdb, const QList<QPair<QString, bool>>& flags);

} // namespace Conversions
