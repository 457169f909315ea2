// The pantry screens on a pantry of 50,000 items (NORVANE_BENCH_ITEMS sets
// another size, e.g. 200000), as the user waits for them: the list's fill to its first repaint, the
// find of one keystroke to the repaint (each round a different text, one matching none), the cost
// window's fill to the repaint, and a save of 500 changed costs.
#include "bench_windows.h"
#include "data/tmdb.h"
#include "pantry/frm_pantry_cost.h"
#include "pantry/frm_pantry_list.h"
#include "pantry/pantry_costs.h"
#include "ui/run_context.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDefaultItems = 50000;
TMDB* g_mdb = nullptr;

void BM_PantryListFill(benchmark::State& state) {
    RunContext run;
    for (auto _ : state) {
        Tfrm_pantry_list list(run, *g_mdb);
        list.show();
        Process_Repaint();
        benchmark::DoNotOptimize(list.selected());
        state.PauseTiming();
        list.hide();
        state.ResumeTiming();
    }
}

void BM_PantryListFirstFill(benchmark::State& state) {
    Run_First_Fill(state, [] {
        // kept: the process ends after it
        auto* list = new Tfrm_pantry_list(*new RunContext, *g_mdb);
        list->show();
        Process_Repaint();
        benchmark::DoNotOptimize(list->selected());
    });
}

void BM_PantryFindKeystroke(benchmark::State& state) {
    RunContext run;
    Tfrm_pantry_list list(run, *g_mdb);
    list.show();
    Process_Repaint();
    auto* find = list.findChild<QLineEdit*>(QStringLiteral("Edit_Find"));
    const QStringList texts = {"pantry item 4", "pantry item 49999", "pantry item 123",
                               "zucchini",      "pantry item 2",     "pantry item 37"};
    int round = 0;
    for (auto _ : state) {
        find->setText(texts.at(round++ % texts.size()));
        Process_Repaint();
        benchmark::DoNotOptimize(list.selected());
    }
}

void BM_CostWindowFill(benchmark::State& state) {
    Tfrm_pantry_cost window(*g_mdb);
    for (auto _ : state) {
        window.show(); // every showing reads the table afresh
        Process_Repaint();
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}

void BM_CostWindowFirstFill(benchmark::State& state) {
    Run_First_Fill(state, [] {
        auto* window = new Tfrm_pantry_cost(*g_mdb);
        window->show();
        Process_Repaint();
    });
}

void BM_CostSave500(benchmark::State& state) {
    QList<PantryCosts::Row> rows = PantryCosts::load(*g_mdb).mid(1000, 500);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < rows.size(); ++i) {
            rows[i].costText = QString::number(round + i * 0.01, 'f', 4);
            rows[i].lastTouched = QDate::currentDate();
        }
        if (!PantryCosts::save(*g_mdb, rows))
            state.SkipWithError("the save failed");
    }
}

BENCHMARK(BM_PantryListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PantryFindKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostWindowFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostSave500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PantryListFirstFill)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostWindowFirstFill)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchCollection size;
    const int items = qEnvironmentVariableIntValue("NORVANE_BENCH_ITEMS");
    size.pantryItems = items > 0 ? items : kDefaultItems;
    size.recipes = size.meals = size.groups = 0;
    return Run_Window_Benchmarks(argc, argv, size, g_mdb);
}
