#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "data/row_versions.h"

class TMDB;

// The pantry cost window's rows and their save.
namespace PantryCosts {

struct Row {
    qint64 id = 0;
    QString name;
    QString meas;
    QString costText; // four decimals, as the grid shows it
    QDate lastTouched;
    qint64 version = 0; // the stored row's version when it was read
};

// Every item in name order (0.0000 for an item without a cost); none, with
// readError set for the user, when the file could not be read whole.
QList<Row> load(TMDB& mdb, QString* readError = nullptr);

// Rows written by one statement: a server's round trip per row would be
// most of a large price list's import. Seven values a row stay below the
// files' 999 bound values a statement.
constexpr int kRowsPerWrite = 100;

// Writes the cost and date of the given rows in one transaction: all or
// nothing. Only changed rows are handed in: rewriting the others from their
// four-decimal texts would cut their stored costs.
// With a stamp (checked), every row is written only at the version it was
// read at: one saved or deleted elsewhere since stops the whole save, the
// stamp saying which and error naming the item.
bool save(TMDB& mdb, const QList<Row>& changed, QString* error = nullptr,
          RowVersions::Stamp* stamp = nullptr);

} // namespace PantryCosts
