// The recipe screens as the user waits for them: opening a recipe of 99
// ingredient lines in the editor to its repaint (two recipes in turn, so
// every open loads afresh), saving it with the recipe list open (and, in
// the service alone, with and without the check of its row version), and filling
// the recipe list of 20,000 recipes to its repaint.
#include "bench_windows.h"
#include "data/db_names.h"
#include "data/tmdb.h"
#include "recipes/frm_rcpe_edit.h"
#include "recipes/frm_rcpe_list.h"
#include "recipes/recipe_store.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"

#include <QLineEdit>
#include <QListWidget>
#include <benchmark/benchmark.h>

namespace {

TMDB* g_mdb = nullptr;

// Two recipes of 99 lines over the generated pantry.
void addLongRecipes() {
    for (const QString& name : {QStringLiteral("Long A"), QStringLiteral("Long B")}) {
        RecipeRecord recipe;
        recipe.name = name;
        recipe.servings = QStringLiteral("8");
        for (int i = 1; i <= Recipes::kGridRows; ++i)
            recipe.rows << IngredientRow{QStringLiteral("1 1/2"), QStringLiteral("cup"),
                                         QStringLiteral("Pantry item %1").arg(i),
                                         QString::number(i)};
        if (Recipes::save(*g_mdb, true, 0, recipe) == 0)
            qFatal("cannot add the long recipes");
    }
}

void BM_OpenRecipeOf99Lines(benchmark::State& state) {
    RunContext run;
    Tfrm_rcpe_edit editor(run, *g_mdb);
    int round = 0;
    for (auto _ : state) {
        editor.setAltered(false);
        editor.Open_Recipe_Editor(RecipeEditorMode::Edit, round++ % 2 ? QStringLiteral("Long A")
                                                                      : QStringLiteral("Long B"));
        Process_Repaint();
    }
}

// As a user saves: with the recipe list of 20,000 open beside the editor,
// which the save brings up to date, to the repaint of both.
void BM_SaveRecipeOf99Lines(benchmark::State& state) {
    RunContext run;
    run.screens().add(ScreenName::frm_rcpe_list,
                      [&run](QWidget* owner) { return new Tfrm_rcpe_list(run, *g_mdb, owner); });
    auto* list = run.screens().screen<Tfrm_rcpe_list>(ScreenName::frm_rcpe_list);
    list->show();
    Tfrm_rcpe_edit editor(run, *g_mdb);
    editor.Open_Recipe_Editor(RecipeEditorMode::Edit, QStringLiteral("Long A"));
    Process_Repaint();
    int round = 0;
    for (auto _ : state) {
        // A different servings count each round, so each save writes a change.
        editor.findChild<QLineEdit*>(QStringLiteral("Edit_Serv"))
            ->setText(QString::number(2 + round++ % 50));
        editor.Menu_Recipe_SaveClick();
        Process_Repaint();
    }
    if (list->ListBox->count() != 20002)
        state.SkipWithError("the list lost or gained entries");
}

// The service's save of the 99-line recipe over itself, as the editor
// saves it: checked at the version it was opened at. Without a check the
// version is still raised for the editors that have it open.
void saveRecipeOf99Lines(benchmark::State& state, bool checked) {
    RecipeRecord recipe = *Recipes::load(*g_mdb, QStringLiteral("Long B"));
    int round = 0;
    for (auto _ : state) {
        recipe.servings = QString::number(2 + round++ % 50);
        RowVersions::Stamp stamp{recipe.version};
        if (Recipes::save(*g_mdb, false, recipe.id, recipe, nullptr, recipe.name,
                          checked ? &stamp : nullptr) == 0)
            state.SkipWithError("the save was refused");
        recipe.version = checked ? stamp.saved : recipe.version + 1;
    }
}
void BM_SaveRecipeVersionChecked(benchmark::State& state) {
    saveRecipeOf99Lines(state, true);
}
void BM_SaveRecipeVersionUnchecked(benchmark::State& state) {
    saveRecipeOf99Lines(state, false);
}

// The check alone, as a save runs it in its transaction: what it adds.
void BM_VersionCheck(benchmark::State& state) {
    const RecipeRecord recipe = *Recipes::load(*g_mdb, QStringLiteral("Long B"));
    SqlTransaction transaction(g_mdb->ADO_MAIN); // rolled back: the stored version stays
    qint64 version = recipe.version;
    for (auto _ : state) {
        if (RowVersions::claim(g_mdb->ADO_MAIN, DbNames::kRecipe, DbNames::kRcpeId, recipe.id,
                               version++) != RowVersions::Conflict::None)
            state.SkipWithError("the check failed");
    }
}

void BM_RecipeListFill(benchmark::State& state) {
    RunContext run;
    for (auto _ : state) {
        Tfrm_rcpe_list list(run, *g_mdb);
        list.show();
        Process_Repaint();
        state.PauseTiming();
        list.hide();
        state.ResumeTiming();
    }
}

void BM_OpenRecipeFirstFill(benchmark::State& state) {
    Run_First_Fill(state, [] {
        auto* editor = new Tfrm_rcpe_edit(*new RunContext, *g_mdb); // kept, as the editor
        editor->Open_Recipe_Editor(RecipeEditorMode::Edit, QStringLiteral("Long A"));
        Process_Repaint();
    });
}

void BM_RecipeListFirstFill(benchmark::State& state) {
    Run_First_Fill(state, [] {
        auto* list = new Tfrm_rcpe_list(*new RunContext, *g_mdb); // kept, as the list
        list->show();
        Process_Repaint();
    });
}

BENCHMARK(BM_OpenRecipeOf99Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRecipeOf99Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRecipeVersionChecked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRecipeVersionUnchecked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VersionCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecipeListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRecipeFirstFill)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecipeListFirstFill)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchCollection size;
    size.pantryItems = 5000;
    size.recipes = 20000;
    size.meals = size.groups = 0;
    return Run_Window_Benchmarks(argc, argv, size, g_mdb, addLongRecipes);
}
