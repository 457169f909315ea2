// The recipe file import over a generated MealMaster archive of 10,000
// recipes in 40 categories. Listing runs from the file on disk to the
// window's repaint with its categories, recipes and first lines; a change of
// recipe from the click to the repaint of the lines, a different recipe each
// time.
#include "bench_windows.h"
#include "import/frm_recipe_file.h"
#include "ui/run_context.h"

#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

TMDB* g_mdb = nullptr;
QString g_archive;
constexpr int Recipes = 10000;
constexpr int Categories = 40;

QString ingredient(int line, int recipe) {
    static const char* const codes[] = {"c", "T", "t", "lb", "oz", "", "g", "pn"};
    return QStringLiteral("%1 %2 Ingredient %3 of recipe %4")
        .arg(QString::number(1 + line % 4).rightJustified(7))
        .arg(QString::fromLatin1(codes[line % 8]).leftJustified(2))
        .arg(line)
        .arg(recipe);
}

void writeArchive(const QString& path) {
    QString text;
    // Room for about 700 characters a recipe, so that appending need not keep regrowing the
    // string.
    text.reserve(Recipes * 700);
    for (int r = 0; r < Recipes; ++r) {
        text += QStringLiteral("MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n\r\n");
        text += QStringLiteral("      Title: Recipe %1\r\n").arg(r);
        // Recipe 3 falls in categories 3 and 21. When r is a multiple of 20 both numbers agree, as
        // 20 and 140 % 40 = 20, so the same category is named twice.
        text += QStringLiteral(" Categories: Category %1, Category %2\r\n")
                    .arg(r % Categories)
                    .arg((r * 7) % Categories);
        text += QStringLiteral("      Yield: %1 servings\r\n\r\n").arg(1 + r % 8);
        // Gives 4 to 15 lines: recipe 11 has 15, recipe 12 is back to 4.
        const int lines = 4 + r % 12;
        for (int l = 0; l < lines; ++l)
            text += ingredient(l, r) + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n  Mix and bake.\r\n\r\nMMMMM\r\n\r\n");
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(path));
}

void BM_ListMealMasterArchive(benchmark::State& state) {
    RunContext run;
    for (auto _ : state) {
        // A new window each round puts construction, reading and listing in the timing; the row
        // check and the deletion are paused out. SkipWithError does not leave the loop body, so
        // the window is deleted after a failure too.
        auto* window = new RecipeFileWindow(run, *g_mdb);
        if (!window->openFile(g_archive))
            state.SkipWithError("the archive did not open");
        Process_Repaint();
        state.PauseTiming();
        if (window->findChild<QTableWidget*>(QStringLiteral("DBGrid1"))->rowCount() == 0)
            state.SkipWithError("nothing was listed");
        delete window;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListMealMasterArchive)->Unit(benchmark::kMillisecond);

// Opening the archive and the first repaint come before the measured changes, so their cost is
// left out.
void BM_RecipeFileRecipeChange(benchmark::State& state) {
    RunContext run;
    RecipeFileWindow window(run, *g_mdb);
    window.openFile(g_archive);
    Process_Repaint();
    Bench_Recipe_Changes(state, &window);
}
BENCHMARK(BM_RecipeFileRecipeChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir folder;
    // The path must be set before the run starts, as the setup writes the archive there and the
    // benchmarks read it. The folder lives until main returns, then removes itself with the
    // archive.
    g_archive = folder.filePath(QStringLiteral("archive.mmf"));
    return Run_Window_Benchmarks(argc, argv, Small_Collection(), g_mdb,
                                 [] { writeArchive(g_archive); });
}
