#pragma once

#include "bench_data.h"

#include <QApplication>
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

// A near-empty collection, for windows whose own data is added by prepare.
inline BenchCollection Small_Collection() {
    BenchCollection size;
    size.pantryItems = 10;
    size.recipes = size.meals = size.groups = 0;
    return size;
}
