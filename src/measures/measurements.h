#pragma once

#include <QString>
#include <QStringList>

class TMDB;

// The measurement list's work on T_Meas and T_Meas_Conv, without widgets.
namespace Measurements {
constexpr int kNameLength = 16;

// Whether a measurement of exactly this name (trimmed, letter case
// included) is stored.
bool Meas_Exists(TMDB& mdb, const QString& text);

// The message that refuses a new name, or empty when it may be used.
QString nameProblem(TMDB& mdb, const QString& trimmedName);

// A new measurement, on My List. False when it could not be written.
bool create(TMDB& mdb, const QString& name, QString* error = nullptr);

// A new measurement, on My List, with every conversion of the source (found
// without regard to case), in one transaction.
bool clone(TMDB& mdb, const QString& source, const QString& name, QString* error = nullptr);

// Deletes only the T_Meas row of the name (found without regard to case).
bool remove(TMDB& mdb, const QString& name);
} // namespace Measurements
