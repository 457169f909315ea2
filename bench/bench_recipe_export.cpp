// Export of 20,000 recipes of 10 lines each to MealMaster text, from
// reading them out of the encrypted main file to the file renamed into
// place: what a user waits for after naming the recipes.
#include "bench_data.h"
#include "data/tmdb.h"
#include "export/recipe_export.h"
#include "recipes/recipe_store.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

BenchFolder* g_folder = nullptr;
QStringList g_names;

void BM_ExportRecipesMealMaster(benchmark::State& state) {
    const QString path = g_folder->path(QStringLiteral("export.mmf"));
    for (auto _ : state) {
        const RecipeExport::Loaded loaded = RecipeExport::load(g_folder->mdb(), g_names);
        QString error;
        if (loaded.recipes.size() != g_names.size() ||
            !RecipeExport::write(path, loaded.recipes, RecipeExport::Format::MealMaster, &error))
            state.SkipWithError("the export failed");
    }
    state.counters["recipes"] = double(g_names.size());
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_ExportRecipesMealMaster)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    BenchCollection size;
    size.recipes = 20000;
    size.ingredientsPerRecipe = 10;
    folder.openGenerated(size);
    g_folder = &folder;
    g_names = Recipes::names(folder.mdb());
    return Run_Registered_Benchmarks(argc, argv);
}
