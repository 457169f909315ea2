// The USDA food search on the full SR21 release as the user waits for it:
// from the click on Find to the window repainted with the new list and
// count, each round a different text; beside it the same search as a SQL
// query on T_DESC (filter and count) and in the in-memory index alone, a
// plain full scan of T_DESC, and the list's first fill to its repaint.
// Needs the SR21 files: NORVANE_USDA_SR21_DIR or build/cache/usda.
// NORVANE_BENCH_USDA_TIMES=k makes the file hold k times SR21's foods
// (60: about 450,000), each copy with a barcode.
#include "bench_data.h"
#include "data/password_session.h"
#include "data/db_names.h"
#include "data/tmdb.h"
#include "nutrition/nutrient_catalogue.h"
#include "ui/run_context.h"
#include "usda/frm_usda_detail.h"
#include "usda/frm_usda_list.h"
#include "usda/usda_import.h"
#include "usda/usda_food_index.h"
#include "usda/usda_search.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

TMDB* g_mdb = nullptr;
RunContext* g_run = nullptr;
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

// The search as one SQL query on the table, as the list ran it before it
// held an index: the filter and the count of what it lets through.
void sqlQuery(benchmark::State& state, const QStringList& texts) {
    int round = 0;
    for (auto _ : state) {
        g_mdb->T_DESC->setFilter(TableFilter::likeIgnoringCase(
            DbNames::kLongDesc, UsdaSearch::likePattern(texts.at(round++ % texts.size()))));
        benchmark::DoNotOptimize(g_mdb->T_DESC->count());
    }
    g_mdb->T_DESC->clearFilter();
}

// The same search in the in-memory index alone, without the window.
void indexMatch(benchmark::State& state, const QStringList& texts) {
    UsdaFoodIndex index(*g_mdb->T_DESC);
    index.readAll();
    int round = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(index.match(texts.at(round++ % texts.size())).size());
}

void BM_PrefixSearchToRepaint(benchmark::State& state) {
    searchInWindow(state, kPrefixTexts);
}
void BM_ExtendedSearchToRepaint(benchmark::State& state) {
    searchInWindow(state, kExtendedTexts);
}
void BM_PrefixSqlQuery(benchmark::State& state) {
    sqlQuery(state, kPrefixTexts);
}
void BM_ExtendedSqlQuery(benchmark::State& state) {
    sqlQuery(state, kExtendedTexts);
}
void BM_PrefixIndexMatch(benchmark::State& state) {
    indexMatch(state, kPrefixTexts);
}
void BM_ExtendedIndexMatch(benchmark::State& state) {
    indexMatch(state, kExtendedTexts);
}

// A barcode typed into the find box, to the repaint: the barcodes of the
// copied foods (none in SR21 alone, where it finds nothing and falls back
// to the description search).
void BM_BarcodeSearchToRepaint(benchmark::State& state) {
    QStringList barcodes;
    for (const char* ndbNo : {"09003", "01001", "11090", "05006", "20044", "15076"})
        barcodes << QStringLiteral("00%1%2").arg(QStringLiteral("1").rightJustified(7, QLatin1Char('0')),
                                                 QLatin1String(ndbNo));
    searchInWindow(state, barcodes);
}

// The list's first fill in a window of its own, to the repaint: the foods
// counted, the first read and shown (the index's first piece read; the
// rest of it follows after the repaint, while the window waits).
void BM_ListFirstFillToRepaint(benchmark::State& state) {
    for (auto _ : state) {
        Tfrm_usda_list window(*g_run, *g_mdb);
        window.show();
        Process_Repaint();
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}

// The food detail on show follows the list's cursor: one step down the
// list, the detail refilled and repainted.
void BM_DetailFollowsCursor(benchmark::State& state) {
    g_window->findChild<QLineEdit*>(QStringLiteral("Edit_Find"))->clear();
    g_window->findChild<QPushButton*>(QStringLiteral("btn_find"))->click();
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
BENCHMARK(BM_PrefixSqlQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefixIndexMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtendedSearchToRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtendedSqlQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtendedIndexMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarcodeSearchToRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFirstFillToRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailFollowsCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScanOfDescriptions)->Unit(benchmark::kMillisecond);

void saveShots(Tfrm_usda_list& window, const QString& prefix) {
    Process_Repaint();
    QTest::qWait(300); // the window manager's frame and the index's last pieces
    window.grab().save(prefix + "-list.png");
    auto* find = window.findChild<QLineEdit*>(QStringLiteral("Edit_Find"));
    QTest::keyClicks(find, QStringLiteral("000000109003"));
    QTest::keyClick(find, Qt::Key_Return);
    window.Menu_DetailsClick();
    Process_Repaint();
    QTest::qWait(300);
    window.grab().save(prefix + "-barcode.png");
    if (QWidget* detail = g_run->screens().existing(QStringLiteral("frm_usda_detail")))
        detail->grab().save(prefix + "-detail.png");
    find->clear();
    QTest::keyClicks(find, QStringLiteral("*apple"));
    QTest::keyClick(find, Qt::Key_Return);
    Process_Repaint();
    window.grab().save(prefix + "-extended.png");
}

} // namespace

int main(int argc, char** argv) {
    Use_Offscreen_Unless_Chosen();
    QApplication app(argc, argv);
    QString source = qEnvironmentVariable("NORVANE_USDA_SR21_DIR");
    if (source.isEmpty())
        source = QStringLiteral(NORVANE_BUILD_DIR "/cache/usda");
    BenchFolder folder;
    const UsdaImportResult usda =
        UsdaImport::build(source, folder.path("NORVANE_USDA.mdb"), PasswordSession().password());
    if (!usda.ok)
        qFatal("cannot build the USDA database: %s", qPrintable(usda.error));
    const int times = qMax(1, qEnvironmentVariableIntValue("NORVANE_BENCH_USDA_TIMES"));
    if (times > 1) {
        SqlDatabase file;
        QString error;
        if (!file.open(folder.path("NORVANE_USDA.mdb"), PasswordSession().password(),
                       SqlDatabase::OpenMode::ExistingFile) ||
            !growUsdaFoods(file, times, &error))
            qFatal("cannot grow the USDA database: %s", qPrintable(error + file.lastError()));
    }
    folder.createMissing();
    g_mdb = &folder.open();
    RunContext run;
    run.screens().add(QStringLiteral("frm_usda_detail"),
                      [](QWidget* owner) { return new Tfrm_usda_detail(*g_mdb, owner); });
    g_run = &run;
    Tfrm_usda_list window(run, *g_mdb);
    window.show();
    g_window = &window;
    // NORVANE_BENCH_SHOTS=prefix: pictures of the list, of a barcode find
    // and of its food's detail, for a look at them (then no benchmark runs).
    const QString shots = qEnvironmentVariable("NORVANE_BENCH_SHOTS");
    if (!shots.isEmpty()) {
        saveShots(window, shots);
        run.screens().reset();
        return 0;
    }
    const int result = Run_Registered_Benchmarks(argc, argv);
    run.screens().reset();
    return result;
}
