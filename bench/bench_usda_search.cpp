// The USDA food search on the full SR21 release, from the click to the count
// shown, against a plain full scan of T_DESC in the same run.
// Needs the SR21 files: NORVANE_USDA_SR21_DIR or build/cache/usda.
#include "bench_data.h"
#include "data/tmdb.h"
#include "usda/frm_usda_list.h"
#include "usda/usda_import.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <benchmark/benchmark.h>

namespace {

TMDB* g_mdb = nullptr;
Tfrm_usda_list* g_window = nullptr;

void search(benchmark::State& state, const QString& text) {
    for (auto _ : state) {
        g_window->Edit_Find->setText(text);
        g_window->btn_find->click();
        benchmark::DoNotOptimize(g_window->StatusBar->currentMessage());
    }
    state.SetLabel(g_window->StatusBar->currentMessage().toStdString());
}

void BM_PrefixSearch(benchmark::State& state) {
    search(state, QStringLiteral("apple"));
}
void BM_ExtendedSearch(benchmark::State& state) {
    search(state, QStringLiteral("*apple"));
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

BENCHMARK(BM_PrefixSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtendedSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScanOfDescriptions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QString source = qEnvironmentVariable("NORVANE_USDA_SR21_DIR");
    if (source.isEmpty())
        source = QStringLiteral(NORVANE_BUILD_DIR "/cache/usda");
    BenchFolder folder;
    const UsdaImportResult usda =
        UsdaImport::build(source, folder.path("NORVANE_USDA.mdb"), Database_Password());
    if (!usda.ok)
        qFatal("cannot build the USDA database: %s", qPrintable(usda.error));
    folder.createMissing();
    g_mdb = &folder.open();
    Tfrm_usda_list window;
    window.show();
    g_window = &window;
    return Run_Registered_Benchmarks(argc, argv);
}
