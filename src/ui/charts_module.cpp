// The charts module: the overviews' chart panel behind plain entry points.
#include "ui/charts_module.h"

#include "ui/dish_charts_panel.h"

extern "C" {

Q_DECL_EXPORT QWidget* norvaneMakeDishCharts(QWidget* parent) {
    return new DishChartsPanel(parent);
}

Q_DECL_EXPORT void norvaneShowDishCharts(QWidget* panel, const DishCharts* charts) {
    if (auto* charted = qobject_cast<DishChartsPanel*>(panel))
        charted->show(*charts);
}

} // extern "C"

// The entry points keep the types the module's header names.
static_assert(std::is_same_v<decltype(&norvaneMakeDishCharts), ChartsModule::Make>);
static_assert(std::is_same_v<decltype(&norvaneShowDishCharts), ChartsModule::Show>);
