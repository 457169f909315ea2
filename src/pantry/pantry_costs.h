#pragma once

#include <QDate>
#include <QList>
#include <QString>

class TMDB;

// The pantry cost window's rows and their save.
namespace PantryCosts {

struct Row {
    qint64 id = 0;
    QString name;
    QString meas;
    QString costText; // four decimals, as the grid shows it
    QDate lastTouched;
};

// Every item in name order (0.0000 for an item without a cost); none, with
// readError set for the user, when the file could not be read whole.
QList<Row> Load(TMDB& mdb, QString* readError = nullptr);

// Writes the cost and date of the given rows in one transaction: all or
// nothing. Only changed rows are handed in: rewriting the others from their
// four-decimal texts would cut their stored costs.
bool Save(TMDB& mdb, const QList<Row>& changed, QString* error = nullptr);

} // namespace Pantry_Costs
