#pragma once

#include "nutrition/serving_figures.h"

#include <QList>
#include <QString>
#include <optional>

class TMDB;

// What the overview charts show of a recipe or a meal, per serving.
struct DishCharts {
    struct Slice {
        QString name;
        double kcal = 0;
        double percent = 0; // of the three together
    };
    struct Bar {
        QString name;
        double cost = 0;
        QString costText; // as the analysis shows it, at the same decimals
    };
    // Protein, carbohydrate and fat at 4, 4 and 9 kcal per gram; empty when
    // none of them holds a value above 0.
    QList<Slice> calorieSources;
    // One bar per counted line, the largest cost first.
    QList<Bar> costs;

    static DishCharts of(const ServingFigures& figures, int decimals);
    static QList<int> nutrientsRead();
};

std::optional<DishCharts> recipeCharts(TMDB& mdb, qint64 recipeId);
std::optional<DishCharts> mealCharts(TMDB& mdb, qint64 mealId);
