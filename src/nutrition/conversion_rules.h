#pragma once

#include <QHash>
#include <QString>
#include <optional>

class TMDB;

// Conversions between measurements: only a row stored for exactly that pair
// and direction counts, plus a measurement with itself. The measurement is
// found without regard to case; the target must match letter for letter;
// the last of several matching rows wins. T_Meas is left unfiltered.
bool Can_Convert(TMDB& mdb, const QString& from, const QString& to);
double Conv_Factor(TMDB& mdb, const QString& from, const QString& to);

// The rules asked once per pair within one computation: the factor from one
// measurement to another, none where Can_Convert says no.
class ConversionCache {
public:
    explicit ConversionCache(TMDB& mdb) : m_mdb(mdb) {}
    std::optional<double> factor(const QString& from, const QString& to);

private:
    TMDB& m_mdb;
    QHash<QString, std::optional<double>> m_known;
};
