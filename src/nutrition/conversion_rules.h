#pragma once

#include <QString>

class TMDB;

// Conversions between measurements: only a row stored for exactly that pair
// and direction counts, plus a measurement with itself. The measurement is
// found without regard to case; the target must match letter for letter;
// the last of several matching rows wins. T_Meas is left unfiltered.
bool Can_Convert(TMDB& mdb, const QString& from, const QString& to);
double Conv_Factor(TMDB& mdb, const QString& from, const QString& to);
