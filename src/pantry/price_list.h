#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class CsvTable;
class TMDB;

// The pantry's prices as a CSV file: "name,measure,cost,date", written so
// that reading it back changes nothing.
namespace PriceList {

// The file of every item in name order: the stored cost as plain decimal
// text (empty for none), the date as yyyy-MM-dd. Empty with readError set
// when the file could not be read.
QString exportText(TMDB& mdb, QString* readError);

struct Change {
    qint64 id = 0;
    QString name;    // as stored
    QString oldCost; // plain decimal text, empty for none or when not asked for
    QString newCost; // as the file gives it
    QDate date;
};

struct Checked {
    QList<Change> changes; // the rows that passed and change their item, in file order
    // Rows that passed and leave their item as it is: no cost given, or the
    // cost and date stored already (known only when the old costs were read).
    int unchanged = 0;
    // "prices.csv line 7: reason", in file order: the first kRefusalsListed
    // only, however many there are (refusedCount).
    QStringList refused;
    int refusedCount = 0;
    // "prices.csv line 1: the header lacks the column ..." when the file is
    // no price list; nothing else is then set.
    QString fileFailure;
    // "NORVANE_MAIN.mdb could not be read: ..." when the pantry could not be
    // read whole; nothing else is then set.
    QString readFailure;
};

// A list larger than this is refused before it is read.
constexpr qint64 kLargestList = 50 * 1024 * 1024;
// No more refusals are kept: a list of a million bad rows is told in a page.
constexpr int kRefusalsListed = 100;
// A double holds this many decimal digits exactly; a longer cost would be
// stored as another number.
constexpr int kSignificantDigits = 15;

// Every row checked before anything is written: the header has a name and a
// cost column; the item named (letter case ignored), once only; the cost a
// decimal number with a point of at most kSignificantDigits significant
// digits, or empty only when the item has no cost either (as the export
// writes it, known only with the old costs read); a measure, if given, the
// item's own; a date, if given, exactly yyyy-mm-dd (else today). With the
// old costs read, a row that repeats the stored cost and date is no change;
// without them every row that passed is one.
Checked check(TMDB& mdb, const CsvTable& file, bool withOldCosts = true);

// One transaction for all the changes: all or nothing.
bool write(TMDB& mdb, const QList<Change>& changes, QString* error);

} // namespace PriceList
