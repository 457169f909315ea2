// Name and key lookups of the data module in a small and a large pantry.
#include "bench_data.h"
#include "data/tmdb.h"

#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

TMDB& pantryOf(int items) {
    static std::map<int, std::unique_ptr<BenchFolder>> folders;
    auto& folder = folders[items];
    if (!folder) {
        folder = std::make_unique<BenchFolder>();
        BenchCollection size;
        size.pantryItems = items;
        size.recipes = size.meals = size.groups = 0;
        folder->openGenerated(size);
        // A lookup that finds nothing would time the easy path.
        if (folder->mdb().Get_Pantry_ID(QStringLiteral("PANTRY ITEM %1").arg(items)) ==
            QStringLiteral("-1"))
            qFatal("the generated pantry cannot be looked up by name");
    }
    return folder->mdb();
}

void BM_PantryNameLookup(benchmark::State& state) {
    const int items = int(state.range(0));
    TMDB& mdb = pantryOf(items);
    int i = 0;
    for (auto _ : state) {
        // Different letter case than stored, spread over the whole table.
        const QString name = QStringLiteral("PANTRY ITEM %1").arg(1 + (i++ * 7919) % items);
        benchmark::DoNotOptimize(mdb.Get_Pantry_ID(name));
    }
}

void BM_PantryKeyLookup(benchmark::State& state) {
    const int items = int(state.range(0));
    TMDB& mdb = pantryOf(items);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(mdb.Get_Pantry_Name(1 + (i++ * 7919) % items));
}

BENCHMARK(BM_PantryNameLookup)->Arg(50)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PantryKeyLookup)->Arg(50)->Arg(50000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return Run_Registered_Benchmarks(argc, argv);
}
