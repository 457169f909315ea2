#pragma once

struct DishCharts;
class QWidget;

// What the charts module (libnorvane_charts.so, with Qt Charts and the
// OpenGL libraries behind it) offers the overviews: loaded when an overview
// first shows charts, so that no start of the program pays for them.
namespace ChartsModule {

constexpr const char* FileName = "libnorvane_charts.so";
// The panel's width beside an overview's grid.
constexpr int PanelWidth = 320;

// A new, empty panel of the two charts, owned by parent.
using Make = QWidget* (*)(QWidget* parent);
// Draws the charts of a dish on a panel that Make gave.
using Show = void (*)(QWidget* panel, const DishCharts* charts);
constexpr const char* MakeSymbol = "norvaneMakeDishCharts";
constexpr const char* ShowSymbol = "norvaneShowDishCharts";

} // namespace ChartsModule
