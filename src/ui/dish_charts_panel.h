#pragma once

#include "nutrition/dish_charts.h"
#include "ui/charts_module.h"

#include <QWidget>

class QChart;
class QChartView;

// Beside an overview: where a serving's calories come from (a donut with
// percentages) and what each line costs (bars, largest first). Built into
// the charts module (charts_module.h), which the overviews load.
class DishChartsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = ChartsModule::kPanelWidth;

    explicit DishChartsPanel(QWidget* parent = nullptr);
    void show(const DishCharts& charts);

    QChart* calorieChart() const;
    QChart* costChart() const;

private:
    QChartView* m_calories;
    QChartView* m_costs;
};
