#pragma once

#include "data/db_names.h"
#include "data/row_versions.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

class TMDB;

using NutrientValueTexts = std::array<QString, kNutrientCount + 1>;

// Every nutrient value "0": what a new item holds until it is typed or linked.
inline NutrientValueTexts zeroNutrientValues() {
    NutrientValueTexts values;
    values.fill(QStringLiteral("0"));
    return values;
}

// One pantry item as the editor shows and saves it: texts as the controls
// hold them, and its 45 nutrient values (entries 1 to 45) as texts.
struct PantryItem {
    QString name;
    QString meas;
    QString costText;
    QDate costLastTouched;
    QString gmwtConv;
    QString factorText = QStringLiteral("1.0");
    QString memo;
    QString ndbNo = QStringLiteral("0");
    QString ndbName;
    NutrientValueTexts values = zeroNutrientValues();
    qint64 id = 0;      // the stored row's key, once read
    qint64 version = 0; // and its version then
};

namespace Pantry {

constexpr int kNameLength = 60;
constexpr int kMemoLength = 255;
constexpr int kValueLength = 25;

// An item is tied to a USDA food when its food number is above 1000; an
// empty or garbled number counts as not tied.
bool isTiedToUsdaFood(const QString& ndbNo);

// The row whose name equals this one without regard to case, read through a
// statement of its own; none when no row holds it.
// None with readError set when the file could not be read.
std::optional<PantryItem> load(TMDB& mdb, const QString& name, QString* readError = nullptr);
// The item stored under that key, as load() reads it.
std::optional<PantryItem> loadById(TMDB& mdb, qint64 id, QString* readError = nullptr);

// Every item's name, in the order the items were added.
QStringList names(TMDB& mdb);

// Deletes the item of this name (any case); false when none went.
bool remove(TMDB& mdb, const QString& name);

// The name as stored: trimmed, its first character upper-cased when it is a to z.
QString nameForSave(const QString& typed);

// The cost as typed into the editor, with a lone comma read as the decimal
// point (it is one in much of the world): "0,40" is 0.40.
QString typedCostText(const QString& typed);

// The cost box's text: one blank and the cost with four decimals.
QString costBoxText(const QString& costText);
// A date as the pantry screens show it: " mm/dd/yyyy".
QString dateText(const QDate& date);

enum class Field { None, Name, Cost, Measure, Grid };
struct Problem {
    QString message;
    Field focus = Field::None;
    int row = -1; // the grid row, for Field::Grid
};

// The checks before a save, in order. The first failure of the name, cost
// and measure checks ends them; otherwise every grid value that is not a
// valid amount gives its own problem, in row order. Empty when all pass.
QList<Problem> check(TMDB& mdb, const QString& loadedName, const QString& name,
                     const QString& costText, const QString& measure,
                     const QStringList& gridValues);

// Writes the item in one transaction: a new row, or the row of loadedName.
// The cost is stored as its value; the cost date becomes today only for a
// new row or a changed cost. False, and nothing written, on any failure.
// With a stamp, a stored item (by its id) is written only at the version it
// was opened at (see Recipes::save).
bool save(TMDB& mdb, bool isNew, const QString& loadedName, const PantryItem& item,
          QString* error = nullptr, RowVersions::Stamp* stamp = nullptr);

} // namespace kPantry
