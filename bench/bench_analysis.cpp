// The nutrient engine at its worst case: a group of 50 recipes of 99
// ingredient lines each, all 45 nutrients, against the floor of one SQL
// statement that reads the same ingredient, pantry and conversion rows; and
// the recipe analysis window of a 99-line recipe, filled to its repaint;
// the shopping list window of the group, filled to its repaint.
#include "bench_windows.h"
#include "data/cust_settings.h"
#include "data/tmdb.h"
#include "nutrition/figure_table.h"
#include "nutrition/nutrient_selection.h"
#include "recipes/frm_rcpe_analysis.h"
#include "recipes/frm_shopping_list.h"
#include "recipes/recipe_store.h"
#include "ui/run_context.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRecipes = 50;
TMDB* g_mdb = nullptr;
qint64 g_group = 0;
qint64 g_meal = 0;
QList<qint64> g_recipes;

void addWorstCaseGroup() {
    g_mdb->Nutrient_Selection = defaultNutrientSelection();
    g_mdb->Cust_Settings.Grid_Width = defaultGridWidth();
    g_recipes = Add_Long_Recipes(*g_mdb, kRecipes);
    for (const QString& kind : {QStringLiteral("Group"), QStringLiteral("Meal")}) {
        g_mdb->ADO_MAIN.exec(QStringLiteral("INSERT INTO T_%1 (%2_NAME) VALUES ('Worst case')")
                                 .arg(kind, kind.toUpper()));
        const qint64 id = g_mdb->ADO_MAIN.lastInsertRowId();
        (kind == QLatin1String("Group") ? g_group : g_meal) = id;
        for (qint64 recipe : g_recipes)
            g_mdb->ADO_MAIN.query(QStringLiteral("INSERT INTO T_%1_Child VALUES (?, ?)").arg(kind))
                .bind(1, id)
                .bind(2, recipe)
                .exec();
    }
}

void BM_GroupAnalysis50x99(benchmark::State& state) {
    const QList<int> all = shownNutrients(g_mdb->Nutrient_Selection, true);
    for (auto _ : state) {
        const auto table = AnalysisEngine::groupTable(*g_mdb, g_group, all, 2);
        benchmark::DoNotOptimize(table->last.figures);
    }
}

void BM_MealAnalysis50x99(benchmark::State& state) {
    const QList<int> all = shownNutrients(g_mdb->Nutrient_Selection, true);
    for (auto _ : state) {
        const auto table = AnalysisEngine::mealTable(*g_mdb, g_meal, all, 2);
        benchmark::DoNotOptimize(table->last.figures);
    }
}

// The floor: the same rows in one statement, every value read.
void BM_GroupRowsInOneStatement(benchmark::State& state) {
    QStringList columns;
    for (const QString& column : nutrientFields())
        columns << QStringLiteral("p.\"%1\"").arg(column);
    const QString sql =
        QStringLiteral(
            "SELECT i.INDG_AMNT, i.INDG_MEAS, p.PANTRY_NAME, p.PANTRY_MEAS, p.PANTRY_AMNT,"
            " p.PANTRY_COST, c.MEAS_CONV_FACTOR, %1 FROM T_Group_Child g"
            " JOIN T_Indg i ON i.INDG_RCPE_ID = g.GROUP_CHILD_RCPE_ID"
            " LEFT JOIN T_Pantry p ON p.PANTRY_ID = i.INDG_PANTRY_ID"
            " LEFT JOIN T_Meas m ON m.MEAS_NAME_KEY = i.INDG_MEAS_KEY"
            " LEFT JOIN T_Meas_Conv c ON c.MEAS_CONV_MEAS_ID = m.MEAS_ID"
            " AND c.MEAS_CONV_MEAS = p.PANTRY_MEAS"
            " WHERE g.GROUP_CHILD_PARENT_ID = ? ORDER BY g.rowid, i.rowid")
            .arg(columns.join(QLatin1Char(',')));
    for (auto _ : state) {
        SqlQuery q = g_mdb->ADO_MAIN.query(sql);
        q.bind(1, g_group);
        double sum = 0;
        int rows = 0;
        while (q.next()) {
            for (int c = 0; c < q.columnCount(); ++c)
                sum += q.value(c).toDouble();
            ++rows;
        }
        if (rows != kRecipes * Recipes::kGridRows)
            state.SkipWithError("the floor read the wrong rows");
        benchmark::DoNotOptimize(sum);
    }
}

void BM_RecipeAnalysisWindow99(benchmark::State& state) {
    RunContext run;
    Tfrm_rcpe_analysis window(run, *g_mdb);
    int round = 0;
    for (auto _ : state) {
        window.open(QString::number(g_recipes.at(round++ % 2)));
        Process_Repaint();
    }
}

// The list of the whole group, 4,950 lines summed per item, to the repaint;
// argument 1 with lines weighed through their food, for what that costs.
void BM_ShoppingListWindow50x99(benchmark::State& state) {
    g_mdb->Cust_Settings.weighThroughFood = state.range(0) != 0;
    ShoppingListWindow window(*g_mdb);
    window.show();
    for (auto _ : state) {
        if (!window.openList(ShoppingLists::Source::Group, g_group))
            state.SkipWithError("the group's list did not open");
        Process_Repaint();
    }
    g_mdb->Cust_Settings.weighThroughFood = false;
}

BENCHMARK(BM_GroupAnalysis50x99)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MealAnalysis50x99)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupRowsInOneStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecipeAnalysisWindow99)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShoppingListWindow50x99)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchCollection size;
    // Only the pantry keeps its default of 5,000 items, which the long recipes need: they refer to
    // items 1 to 5000.
    size.recipes = size.meals = size.groups = 0;
    return Run_Window_Benchmarks(argc, argv, size, g_mdb, addWorstCaseGroup);
}
