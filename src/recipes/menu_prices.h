#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class CsvTable;
class TMDB;

// What a dish costs against what the menu asks for it: each recipe's cost
// per serving (the analysis's figure), its menu price per serving, the food
// cost (cost / price) and the margin (price - cost).
namespace MenuPrices {

struct Row {
    qint64 id = 0;
    QString name;
    double cost = 0;                 // per serving, unrounded
    std::optional<double> price;     // none until the user sets one
    std::optional<double> foodCostPercent() const; // none without a price above 0
    std::optional<double> margin() const;          // none without a price
};

inline const QStringList kHeader{QStringLiteral("Recipe"), QStringLiteral("Cost/Serving"),
                                 QStringLiteral("Menu Price"), QStringLiteral("Food Cost %"),
                                 QStringLiteral("Margin")};
inline const QString kBadPrice =
    QStringLiteral("A menu price is a decimal number of 0 or more, or empty for none");

// Every recipe in the list's order; none, with readError set for the user,
// when the file could not be read whole.
QList<Row> load(TMDB& mdb, QString* readError = nullptr);
// The recipe's row (for the card); none when no recipe has the id.
std::optional<Row> of(TMDB& mdb, qint64 recipeId);

// The cells as the window, the CSV and the command line show them: costs,
// prices and margins at the given decimals, the food cost to one decimal
// with "%"; empty where there is no price.
QStringList cells(const Row& row, int decimals);
QString priceText(std::optional<double> price, int decimals);
QString percentText(std::optional<double> percent);

// A price as typed: a decimal number of 0 or more (empty is none); false
// for anything else.
bool parsePrice(const QString& text, std::optional<double>* price);

// Sets the prices of the given recipes in one transaction: all or nothing.
struct Change {
    qint64 id = 0;
    QString name;
    std::optional<double> price;
};
bool write(TMDB& mdb, const QList<Change>& changes, QString* error);

// A price file ("name,price"; a header naming both, other columns
// ignored) checked whole: every row names a recipe (letter case ignored),
// once, and holds a price as parsePrice takes it. Refusals are
// "file line N: reason"; changes are only good when nothing was refused.
struct Checked {
    QList<Change> changes;
    QStringList refused;
    QString fileFailure; // the file is no price list: nothing else is set
};
Checked check(TMDB& mdb, const CsvTable& file);

} // namespace MenuPrices
