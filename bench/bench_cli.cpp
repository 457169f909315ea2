// The command line as a user runs it, each a whole process from start to
// exit: norvane-db report of a group of 50 recipes x 99 lines against the same
// figures computed in-process, with the page caches warm and emptied (the
// overhead is the process start, opening three encrypted files, and the
// output); prices import of 50,000 rows; a
// backup of a large generated database (5,000 items, 20,000 recipes).
#include "bench_data.h"
#include "data/tmdb.h"
#include "text/csv_text.h"
#include "nutrition/figure_table.h"
#include "nutrition/nutrient_selection.h"
#include "recipes/recipe_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRecipes = 50;
constexpr int kPriceRows = 50000;
BenchFolder* g_analysis = nullptr; // 5,000 items and the 50 x 99 group
BenchFolder* g_large = nullptr;    // 50,000 items, 20,000 recipes
qint64 g_group = 0;
QStringList g_prices; // two price lists for every item, of other costs
int g_pricesRun = 0;  // across repetitions too

void addGroup(TMDB& mdb) {
    const QList<qint64> recipes = Add_Long_Recipes(mdb, kRecipes);
    mdb.ADO_MAIN.exec(QStringLiteral("INSERT INTO T_Group (GROUP_NAME, GROUP_NAME_KEY)"
                                     " VALUES ('Worst case', 'worst case')"));
    g_group = mdb.ADO_MAIN.lastInsertRowId();
    for (qint64 recipe : recipes)
        mdb.ADO_MAIN.query(QStringLiteral("INSERT INTO T_Group_Child VALUES (?, ?)"))
            .bind(1, g_group)
            .bind(2, recipe)
            .exec();
}

// The tool's own CPU is kept per run beside the benchmark's wall time;
// the benchmark fails on a non-zero exit.
void runTool(benchmark::State& state, const QStringList& arguments) {
    const ToolRun run = Run_Tool(arguments);
    benchmark::Counter& cpu = state.counters["tool_cpu_ms"];
    cpu.flags = benchmark::Counter::kAvgIterations;
    cpu.value += run.cpuMs;
    if (!run.ok)
        state.SkipWithError(run.errors.constData());
}

void BM_ReportGroupProcess(benchmark::State& state) {
    const QString dir = g_analysis->path(QString());
    for (auto _ : state)
        runTool(state, {"report", "group", "Worst case", "--dir", dir, "--nutrients", "all",
                        "--format", "csv"});
}

void BM_ReportGroupInProcess(benchmark::State& state) {
    const QList<int> all = shownNutrients(g_analysis->mdb().Nutrient_Selection, true);
    QFile sink(QProcess::nullDevice());
    sink.open(QIODevice::WriteOnly);
    for (auto _ : state) {
        const auto table = AnalysisEngine::groupTable(g_analysis->mdb(), g_group, all, 2);
        sink.write(CsvText::fromGrid(table->Cells()).toUtf8());
    }
}

// The same, each run reading its pages afresh: the files stay open, but the
// connections' page caches are emptied before every run, as the process
// finds them (the system's file cache is warm for both).
void BM_ReportGroupInProcessCold(benchmark::State& state) {
    const QList<int> all = shownNutrients(g_analysis->mdb().Nutrient_Selection, true);
    QFile sink(QProcess::nullDevice());
    sink.open(QIODevice::WriteOnly);
    for (auto _ : state) {
        state.PauseTiming();
        for (SqlDatabase* db : {&g_analysis->mdb().ADO_MAIN, &g_analysis->mdb().ADO_USDA,
                                &g_analysis->mdb().ADO_CUST})
            db->exec(QStringLiteral("PRAGMA shrink_memory"));
        state.ResumeTiming();
        const auto table = AnalysisEngine::groupTable(g_analysis->mdb(), g_group, all, 2);
        sink.write(CsvText::fromGrid(table->Cells()).toUtf8());
    }
}

// The two lists take turns, so every run changes every cost: a list that
// repeats the stored costs is left alone.
void BM_PricesImport50k(benchmark::State& state) {
    for (auto _ : state)
        runTool(state, {"prices", "import", g_prices.at(g_pricesRun++ % 2), "--dir",
                        g_large->path(QString())});
}

void BM_BackupLarge(benchmark::State& state) {
    const QString file = g_large->path(QStringLiteral("backup.json"));
    for (auto _ : state)
        runTool(state, {"backup", file, "--dir", g_large->path(QString())});
}

BENCHMARK(BM_ReportGroupProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReportGroupInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReportGroupInProcessCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PricesImport50k)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BackupLarge)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder analysis;
    BenchCollection small;
    small.recipes = small.meals = small.groups = 0;
    analysis.openGenerated(small);
    addGroup(analysis.mdb());
    analysis.mdb().Nutrient_Selection = defaultNutrientSelection();
    g_analysis = &analysis;

    BenchFolder large;
    BenchCollection big;
    big.pantryItems = kPriceRows;
    big.recipes = 20000;
    large.openGenerated(big);
    g_large = &large;
    // A supplier's list for every item, the cost changed.
    for (const char* cost : {"1.25", "1.5"}) {
        g_prices << large.path(QStringLiteral("prices-%1.csv").arg(QLatin1String(cost)));
        QFile prices(g_prices.last());
        prices.open(QIODevice::WriteOnly);
        prices.write("name,cost\n");
        SqlQuery names =
            large.mdb().ADO_MAIN.query(QStringLiteral("SELECT PANTRY_NAME FROM T_Pantry"));
        while (names.next())
            prices.write(QStringLiteral("\"%1\",%2\n")
                             .arg(names.value(0).toString(), QLatin1String(cost))
                             .toUtf8());
        prices.close();
    }
    return Run_Registered_Benchmarks(argc, argv);
}
