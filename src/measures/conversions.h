#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TMDB;

// The conversion factors of the measurements, and the My List flags,
// read and written without widgets.
namespace Conversions {

// One measurement's conversions as the editor lists them: the factor with
// six decimals, a blank, the target ("3.000000 teaspoon"), sorted by text.
QStringList Entries(TMDB& mdb, const QString& measurement);

// Adds one conversion of the measurement (found without regard to case).
// The factor may be a fraction, stored as its value. Answers the message
// that refuses it, or empty when it was stored.
QString Add(TMDB& mdb, const QString& measurement, const QString& factorText,
            const QString& target);

// Deletes the measurement's conversions to exactly that target.
bool Remove(TMDB& mdb, const QString& measurement, const QString& target);

// The conversion table: every conversion of the measurements (all, or those
// on My List), measurements in name order, as measurement, factor, target.
QList<QStringList> tableRows(TMDB& mdb, bool myListOnly);

// Every measurement in name order with its My List flag.
QList<QPair<QString, bool>> myListFlags(TMDB& mdb);
// Writes every flag in one transaction: all or nothing.
bool saveMyList(TMDB& mdb, const QList<QPair<QString, bool>>& flags);

} // namespace Conversions
