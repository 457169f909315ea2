#pragma once

#include "bench_data.h"

#include <QApplication>
#include <QTableWidget>
#include <functional>

// The main of a benchmark of windows over generated data: an application
// (headless unless a platform is chosen), a folder generated to size and
// opened into mdb, then prepare, then the registered benchmarks.
inline int Run_Window_Benchmarks(int argc, char** argv, const BenchCollection& size, TMDB*& mdb,
                                 const std::function<void()>& prepare = {}) {
    Note_First_Fill_Filter(argc, argv);
    Use_Offscreen_Unless_Chosen();
    QApplication app(argc, argv);
    BenchFolder folder;
    mdb = &folder.openGenerated(size);
    if (prepare)
        prepare();
    return Run_Registered_Benchmarks(argc, argv);
}

// A change of recipe in an import window (its recipe grid DBGrid1), from the
// click to the repaint of the ingredient lines, a different recipe each round.
inline void Bench_Recipe_Changes(benchmark::State& state, QWidget* window) {
    auto* recipes = window->findChild<QTableWidget*>(QStringLiteral("DBGrid1"));
    if (!recipes || recipes->rowCount() == 0) {
        state.SkipWithError("no recipes are listed");
        return;
    }
    int row = 0;
    for (auto _ : state) {
        row = (row + 37) % recipes->rowCount();
        recipes->setCurrentCell(row, 0);
        Process_Repaint();
    }
}

// A near-empty collection, for windows whose own data is added by prepare.
inline BenchCollection Small_Collection() {
    BenchCollection size;
    size.pantryItems = 10;
    size.recipes = size.meals = size.groups = 0;
    return size;
}
