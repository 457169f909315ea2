// The legacy import over a generated folder of the older program: 20
// cookbooks, 5,000 recipes with memo text. Open and first fill runs from
// closed tables to the window's repaint; a change of recipe from the click
// to the repaint of the ingredient list, a different recipe each time.
#include "bench_windows.h"
#include "data/password_session.h"
#include "data/db_files.h"
#include "data/tmdb.h"
#include "import/frm_legacy.h"
#include "legacy_fixture.h"
#include "ui/run_context.h"

#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

TMDB* g_mdb = nullptr;
QTemporaryDir* g_legacy = nullptr;
constexpr int Cookbooks = 20;
constexpr int Recipes = 5000;

void writeLegacyFolder() {
    QList<FixtureCookbook> books;
    for (int b = 1; b <= Cookbooks; ++b)
        books.append({b, QStringLiteral("Cookbook %1").arg(b)});
    QList<FixtureRecipe> recipes;
    for (int r = 0; r < Recipes; ++r) {
        QStringList lines;
        const int count =
            4 + r % 12 + (r % 97 == 0 ? 60 : 0); // a few long enough for blocks of their own
        for (int l = 0; l < count; ++l)
            lines << QStringLiteral("%1 %2 ingredient %3 of recipe %4")
                         .arg(1 + l % 3)
                         .arg(l % 2 ? QStringLiteral("cup") : QStringLiteral("tbsp"))
                         .arg(l)
                         .arg(r);
        recipes.append({1 + r % Cookbooks, QStringLiteral("Recipe %1").arg(r),
                        QString::number(1 + r % 8), lines.join(QStringLiteral("\r\n"))});
    }
    QString error;
    if (!LegacyFixture::write(g_legacy->path(), books, recipes, PasswordSession().password(), &error))
        qFatal("%s", qPrintable(error));
}

void BM_LegacyOpenAndFirstFill(benchmark::State& state) {
    RunContext run;
    for (auto _ : state) {
        auto* window = new Tfrm_legacy(run, *g_mdb); // closed tables, as at the first command
        g_mdb->Cust_Settings.Legacy_Path = g_legacy->path() + QLatin1Char('/');
        window->openLegacyImport();
        Process_Repaint();
        state.PauseTiming();
        if (window->findChild<QTableWidget*>(QStringLiteral("DBGrid1"))->rowCount() == 0)
            state.SkipWithError("nothing was filled");
        delete window;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LegacyOpenAndFirstFill)->Unit(benchmark::kMillisecond);

void BM_LegacyRecipeChange(benchmark::State& state) {
    RunContext run;
    Tfrm_legacy window(run, *g_mdb);
    g_mdb->Cust_Settings.Legacy_Path = g_legacy->path() + QLatin1Char('/');
    window.openLegacyImport();
    Process_Repaint();
    Bench_Recipe_Changes(state, &window);
}
BENCHMARK(BM_LegacyRecipeChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir legacy;
    g_legacy = &legacy;
    return Run_Window_Benchmarks(argc, argv, Small_Collection(), g_mdb, writeLegacyFolder);
}
