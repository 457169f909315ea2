#pragma once

#include "nutrition/nutrition_label.h"

#include <QList>
#include <QString>
#include <optional>

class TMDB;

// What a printed recipe card says: the recipe as written, what each line
// costs, the totals and the label.
struct RecipeCard {
    struct Line {
        QString text; // "2 cup Flour"
        QString cost; // of the line in the whole recipe, "1.00"; empty without a figure
    };
    QString name;
    QString servings;
    QList<Line> lines;
    QString totalCost;
    QString servingCost; // empty without servings
    QString menuPrice;   // per serving; empty when none is set
    QString foodCost;    // "31.2%" of the menu price; empty without a price above 0
    QString notes;       // the recipe's own notes, as written
    NutritionLabel label;

    // None when no recipe has the id (readFailure says when the file could
    // not be read).
    static std::optional<RecipeCard> of(TMDB& mdb, qint64 recipeId, QString* readFailure);
};
