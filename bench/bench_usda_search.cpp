// The USDA food search on the full SR21 release as the user waits for it:
// from the click on Find to the window repainted with the new list and
// count, each round a different text; beside it the bare query (filter and
// count) with the same texts, and a plain full scan of T_DESC.
// Needs the SR21 files: NORVANE_USDA_SR21_DIR or build/cache/usda.
#include "bench_data.h"
#include "data/tmdb.h"
#include "nutrition/nutrient_catalogue.h"
#include "ui/run_context.h"
#include "usda/frm_usda_detail.h"
#include "usda/frm_usda_list.h"
#include "usda/usda_import.h"
#include "usda/usda_search.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

TMDB* g_mdb = nullptr;
Tfrm_usda_list* g_window = nullptr;

const QStringList kPrefixTexts = {"apple", "beef", "cheese", "milk",
                                  "bread", "egg",  "rice",   "soup"};
const QStringList kExtendedTexts = {"*apple", "*beef", "*cheese", "*milk",
                                    "*bread", "*egg",  "*rice",   "*soup"};

void searchInWindow(benchmark::State& state, const QStringList& texts) {
    auto* find = g_window->findChild<QLineEdit*>(QStringLiteral("Edit_Find"));
    auto* button = g_window->findChild<QPushButton*>(QStringLiteral("btn_find"));
    auto* status = g_window->findChild<QStatusBar*>(QStringLiteral("StatusBar"));
    int round = 0;
    for (auto _ : state) {
        find->setText(texts.at(round++ % texts.size()));
        button->click();
        // The repaint the user waits for: the grid, the count, the window.
        Process_Repaint();
        benchmark::DoNotOptimize(status->currentMessage());
    }
}

void bareQuery(benchmark::State& state, const QStringList& texts) {
    int round = 0;
    for (auto _ : state) {
        UsdaSearch::apply(*g_mdb, texts.at(round++ % texts.size()));
        benchmark::DoNotOptimize(g_mdb->T_DESC->count());
    }
}

void BM_PrefixSearchToRepaint(benchmark::State& state) {
    searchInWindow(state, kPrefixTexts);
}
void BM_ExtendedSearchToRepaint(benchmark::State& state) {
    searchInWindow(state, kExtendedTexts);
}
void BM_PrefixBareQuery(benchmark::State& state) {
    bareQuery(state, kPrefixTexts);
}
void BM_ExtendedBareQuery(benchmark::State& state) {
    bareQuery(state, kExtendedTexts);
}

// The food detail on show follows the list's cursor: one step down the
// list, the detail refilled and repainted.
void BM_DetailFollowsCursor(benchmark::State& state) {
    UsdaSearch::apply(*g_mdb, QString());
    auto* grid = g_window->findChild<QTableView*>(QStringLiteral("DBGrid"));
    g_window->Menu_DetailsClick();
    Process_Repaint();
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % grid->model()->rowCount();
        grid->setCurrentIndex(grid->model()->index(row, 0));
        Process_Repaint();
    }
}

void BM_FullScanOfDescriptions(benchmark::State& state) {
    for (auto _ : state) {
        SqlQuery q = g_mdb->ADO_USDA.query(QStringLiteral("SELECT rowid, Long_Desc FROM T_DESC"));
        qsizetype characters = 0;
        while (q.next())
            characters += q.value(1).toString().size();
        benchmark::DoNotOptimize(characters);
    }
}

BENCHMARK(BM_PrefixSearchToRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefixBareQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtendedSearchToRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtendedBareQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailFollowsCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScanOfDescriptions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Use_Offscreen_Unless_Chosen();
    QApplication app(argc, argv);
    QString source = qEnvironmentVariable("NORVANE_USDA_SR21_DIR");
    if (source.isEmpty())
        source = QStringLiteral(NORVANE_BUILD_DIR "/cache/usda");
    BenchFolder folder;
    const UsdaImportResult usda =
        UsdaImport::build(source, folder.path("NORVANE_USDA.mdb"), databasePassword());
    if (!usda.ok)
        qFatal("cannot build the USDA database: %s", qPrintable(usda.error));
    folder.createMissing();
    g_mdb = &folder.open();
    RunContext run;
    run.screens().add(QStringLiteral("frm_usda_detail"),
                      [](QWidget* owner) { return new Tfrm_usda_detail(*g_mdb, owner); });
    Tfrm_usda_list window(run, *g_mdb);
    window.show();
    g_window = &window;
    const int result = Run_Registered_Benchmarks(argc, argv);
    run.screens().reset();
    return result;
}
