#pragma once

#include "nutrition/dish_charts.h"

#include <QWidget>

class QChart;
class QChartView;

// Beside an overview: where a serving's calories come from (a donut with
// percentages) and what each line costs (bars, largest first).
class DishChartsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 320;

    explicit DishChartsPanel(QWidget* parent = nullptr);
    void show(const DishCharts& charts);

    QChart* calorieChart() const;
    QChart* costChart() const;

private:
    QChartView* m_calories;
    QChartView* m_costs;
};
