#pragma once

#include <QList>
#include <QString>
#include <optional>

class LineConverter;
class TMDB;

// One line of an analysis (an ingredient, or a member recipe) per serving,
// at full precision: what the grids round, and what a label rounds by rules
// of its own.
struct LineFigures {
    QString label;
    // False for a line that gives no figures: a lost pantry item or recipe,
    // a measure without a conversion, nothing to divide by.
    bool counted = false;
    double cost = 0;
    // One per nutrient asked, in that order; none where the data holds no value.
    QList<std::optional<double>> values;
    // A meal's recipe line: how many of the recipe's own lines gave no figures.
    int uncountedParts = 0;
    // Lines converted through their item's USDA food: this one (0 or 1), or
    // for a meal's recipe line those of the recipe.
    int weighedLines = 0;
};

struct ServingFigures {
    QString caption;
    int servings = 0; // a recipe's stored servings; 1 for a meal
    QList<LineFigures> lines;
    // Set when the tables could not be read whole; then no lines are given.
    QString readFailure;

    // The sum of the counted lines; none for a nutrient no counted line holds
    // or some counted line lacks.
    std::optional<double> total(int nutrientIndex) const;
    double totalCost() const;
    // Lines that gave no figures, with those inside a meal's recipes.
    int uncountedLines() const;
    // Lines converted through their item's USDA food, inside a meal's recipes too.
    int weighedLines() const;
};

namespace AnalysisEngine {

// None when no recipe has the id. nutrients: catalogue numbers. Lines are
// weighed through their food when mdb's settings say so.
std::optional<ServingFigures> recipeFigures(TMDB& mdb, qint64 recipeId,
                                            const QList<int>& nutrients);
// The same with the conversions of recipes read before: a meal's or group's
// recipes look up each measure once, not once a recipe.
std::optional<ServingFigures> recipeFigures(TMDB& mdb, qint64 recipeId,
                                            const QList<int>& nutrients,
                                            LineConverter& conversions);

// A meal's lines are its recipes, one serving of each: a recipe's line is
// the total of its counted lines.
std::optional<ServingFigures> mealFigures(TMDB& mdb, qint64 mealId, const QList<int>& nutrients);

} // namespace AnalysisEngine
