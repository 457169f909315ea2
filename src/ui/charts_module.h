#pragma once

#include <QtPlugin>

struct DishCharts;
class QWidget;

// What the charts module (libnorvane_charts.so, with Qt Charts and the
// OpenGL libraries behind it) offers the overviews: loaded when an overview
// first shows charts, so that no start of the program pays for them.
namespace ChartsModule {
constexpr const char* kFileName = "libnorvane_charts.so";
// The panel's width beside an overview's grid.
constexpr int kPanelWidth = 320;
} // namespace ChartsModule

class ChartsInterface {
public:
    virtual ~ChartsInterface() = default;
    // A new, empty panel of the two charts, owned by parent.
    virtual QWidget* makePanel(QWidget* parent) = 0;
    // Draws the charts of a dish on a panel that makePanel gave.
    virtual void show(QWidget* panel, const DishCharts& charts) = 0;
};

#define NORVANE_CHARTS_IID "org.norvane.NutrientCalculator.Charts/1"
Q_DECLARE_INTERFACE(ChartsInterface, NORVANE_CHARTS_IID)
