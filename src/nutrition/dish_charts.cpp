/*
 * Derives the calorie shares and the cost bars of a recipe or meal from its serving figures. The
 * engine is asked for just the nutrients in kSources, and DishCharts::of then turns their totals
 * into slices and the counted lines into sorted bars.
 */
#include "nutrition/dish_charts.h"

#include "data/tmdb.h"
#include "nutrition/amount_text.h"

#include <algorithm>

namespace {
// Protein, carbohydrate, total fat (catalogue numbers) and their kcal per gram.
struct Source {
    const char* name;
    int nutrient;
    double kcalPerGram;
};
// The order matters: of() reads the totals by position in this table, so its figures must have
// been computed for nutrientsRead().
const Source kSources[] = {{"Protein", 3, 4}, {"Carbohydrate", 6, 4}, {"Fat", 4, 9}};
} // namespace

QList<int> DishCharts::nutrientsRead() {
    QList<int> numbers;
    for (const Source& source : kSources)
        numbers << source.nutrient;
    return numbers;
}

DishCharts DishCharts::of(const ServingFigures& figures, int decimals) {
    DishCharts charts;
    double sum = 0;
    for (int i = 0; i < int(std::size(kSources)); ++i) {
        const double grams = figures.total(i).value_or(0);
        // A missing or negative total becomes a slice of 0 kcal, which keeps the shares from going
        // negative.
        const double kcal = grams > 0 ? grams * kSources[i].kcalPerGram : 0;
        charts.calorieSources << Slice{QString::fromLatin1(kSources[i].name), kcal, 0};
        sum += kcal;
    }
    if (sum > 0) {
        // With 10 g protein, 20 g carbohydrate and 5 g fat the slices hold 40, 80 and 45 kcal of
        // 165, so protein gets about 24.2 percent.
        for (Slice& slice : charts.calorieSources)
            slice.percent = slice.kcal / sum * 100;
    } else {
        charts.calorieSources.clear();
    }
    for (const LineFigures& line : figures.lines)
        if (line.counted)
            charts.costs << Bar{line.label, line.cost, formatNumber(line.cost, decimals).trimmed()};
    // The stable sort keeps lines of equal cost in their original order.
    std::stable_sort(charts.costs.begin(), charts.costs.end(),
                     [](const Bar& a, const Bar& b) { return a.cost > b.cost; });
    return charts;
}

namespace {
std::optional<DishCharts> chartsOf(const std::optional<ServingFigures>& figures, int decimals) {
    if (!figures || !figures->readFailure.isEmpty())
        return std::nullopt;
    return DishCharts::of(*figures, decimals);
}
} // namespace

std::optional<DishCharts> recipeCharts(TMDB& mdb, qint64 recipeId) {
    return chartsOf(AnalysisEngine::recipeFigures(mdb, recipeId, DishCharts::nutrientsRead()),
                    mdb.Cust_Settings.Decimal_Pt);
}

std::optional<DishCharts> mealCharts(TMDB& mdb, qint64 mealId) {
    return chartsOf(AnalysisEngine::mealFigures(mdb, mealId, DishCharts::nutrientsRead()),
                    mdb.Cust_Settings.Decimal_Pt);
}
