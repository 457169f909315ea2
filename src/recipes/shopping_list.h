#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TMDB;

// What to buy for a recipe, a meal or a group cooked a number of times:
// the ingredient lines of every recipe summed per pantry item in the item's
// own measure, each with what it costs.
struct ShoppingList {
    struct Line {
        double quantity = 0;
        QString measure;
        QString item; // the pantry item's name, or the placeholder of a lost one
        // None for a line that could not be priced: no conversion to the
        // item's measure, or a lost item.
        std::optional<double> cost;
    };
    QString caption; // the recipe's, meal's or group's name
    int batches = 1;
    QList<Line> lines; // by item name, then measure
    // Set when the tables could not be read whole; then no lines are given.
    QString readFailure;

    // The caption, with the batches when more than one ("Butter Cake,
    // 2 batches"): how the window, the copy and the tool name the list.
    QString heading() const;
    double totalCost() const;
    int unpricedLines() const;
    // Header, one row per line, the total row: what the window, the CSV and
    // the text copy show. Costs carry the given number of decimals.
    QList<QStringList> cells(int decimals) const;
};

namespace ShoppingLists {

enum class Source { Recipe, Meal, Group };

constexpr int kMaxBatches = 1000;
inline const QString kNotPriced = QStringLiteral("not priced");
inline const QString kTotalLabel = QStringLiteral("Total cost");
inline const QString kBatchesRefused =
    QStringLiteral("Batches must be a whole number from 1 to 1,000");

// "This recipe no longer exists." (meal, group).
QString goneText(Source source);
// "recipe", "meal" or "group"; none for another word.
std::optional<Source> sourceNamed(const QString& word);
// The batch count a text holds: a whole number from 1 to kMaxBatches.
std::optional<int> batchCount(const QString& text);

// None when nothing of that kind has the id.
std::optional<ShoppingList> of(TMDB& mdb, Source source, qint64 id, int batches);
// The same found by name (letter case ignored).
std::optional<ShoppingList> named(TMDB& mdb, Source source, const QString& name, int batches);

// The list as plain text for the clipboard: aligned columns.
QString plainText(const ShoppingList& list, int decimals);

} // namespace ShoppingLists
