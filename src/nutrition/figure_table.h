#pragma once

#include "nutrition/nutrient_catalogue.h"

#include <QList>
#include <QStringList>
#include <optional>

class LineConverter;
class TMDB;

// What an analysis grid shows: the header, one row per member (ingredient
// of a recipe, recipe of a meal or group) and the total or average row.
// Figure cells hold figure texts, or nothing where no figure exists.
struct FigureTable {
    struct Row {
        QString label;
        QStringList figures; // the cost, then one per nutrient of the set; empty = no figure
        // The same figures unrounded, none where a cell is empty: totals and
        // averages are computed from these and only then cut like a cell.
        QList<std::optional<double>> values;
    };
    QString caption; // the recipe's, meal's or group's name
    QStringList header;
    QList<Row> members;
    Row last;
    // Set when the tables could not be read whole: the table then holds no
    // figures at all, only this text for the user.
    QString readFailure;
    // Lines converted through their item's USDA food, in member recipes too.
    int weighedLines = 0;

    // Every cell as the grid shows it, the header first and the last row last.
    QList<QStringList> Cells() const;
};

// The nutrient computation engine: figures computed afresh from the tables at
// every call, read through statements of its own (no table cursor moves).
// nutrients: the catalogue numbers of the set, in display order; decimals: N.
namespace AnalysisEngine {

inline const QString kTotalLabel = QStringLiteral("            Total - per serving");
inline const QString kAverageLabel = QStringLiteral("            Average - per serving");

// None when no recipe (meal, group) has the id; a table with only its
// readFailure set when the file could not be read.
std::optional<FigureTable> recipeTable(TMDB& mdb, qint64 recipeId, const QList<int>& nutrients,
                                         int decimals);
// The same with the conversions of the recipes a meal or group read before.
std::optional<FigureTable> recipeTable(TMDB& mdb, qint64 recipeId, const QList<int>& nutrients,
                                         int decimals, LineConverter& conversions);
std::optional<FigureTable> mealTable(TMDB& mdb, qint64 mealId, const QList<int>& nutrients,
                                       int decimals);
std::optional<FigureTable> groupTable(TMDB& mdb, qint64 groupId, const QList<int>& nutrients,
                                        int decimals);

} // namespace AnalysisEngine

// The per-serving totals of a recipe (a meal) over all 45 nutrients: the
// total row as a record. Empty texts when no recipe (meal) has the id, or
// when the file could not be read (readFailure then says so).
Analysis_Type Recipe_Serving_Totals(TMDB& mdb, qint64 recipeId, int decimals,
                                    QString* readFailure = nullptr);
Analysis_Type Meal_Serving_Totals(TMDB& mdb, qint64 mealId, int decimals,
                                  QString* readFailure = nullptr);
