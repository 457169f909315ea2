#include "ui/dish_charts_panel.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {

// Bars shown at most; the rest are the smallest costs.
constexpr int kMostBars = 12;
// Characters of a bar's name shown before its cost.
constexpr int kNameLength = 18;

QFont smallFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QChartView* chartView(const QString& objectName, const QString& title, QWidget* parent) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(smallFont(11, true));
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 2, 2, 2));
    // Below the donut there is room for the whole names and their shares.
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(smallFont(10));
    auto* view = new QChartView(chart, parent);
    view->setObjectName(objectName);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void clear(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

} // namespace

DishChartsPanel::DishChartsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dishCharts"));
    setFixedWidth(kWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_calories = chartView(QStringLiteral("calorieChart"),
                           tr("Calories from protein, carbohydrate, fat"), this);
    m_costs = chartView(QStringLiteral("costChart"), tr("Cost per serving"), this);
    m_calories->chart()->legend()->setShowToolTips(true);
    m_costs->chart()->legend()->hide();
    // The bars need the room: a recipe has many lines, the donut three slices.
    layout->addWidget(m_calories, 2);
    layout->addWidget(m_costs, 3);
}

QChart* DishChartsPanel::calorieChart() const {
    return m_calories->chart();
}

QChart* DishChartsPanel::costChart() const {
    return m_costs->chart();
}

void DishChartsPanel::show(const DishCharts& charts) {
    QChart* calories = calorieChart();
    clear(calories);
    auto* donut = new QPieSeries;
    donut->setHoleSize(0.45);
    for (const DishCharts::Slice& slice : charts.calorieSources) {
        QPieSlice* piece = donut->append(
            QStringLiteral("%1 %2%").arg(slice.name).arg(qRound(slice.percent)), slice.kcal);
        piece->setLabelVisible(false);
    }
    calories->addSeries(donut);
    calories->setTitle(charts.calorieSources.isEmpty()
                           ? tr("Calories: no protein, carbohydrate or fat")
                           : tr("Calories from protein, carbohydrate, fat"));

    QChart* costs = costChart();
    clear(costs);
    const QList<DishCharts::Bar> bars = charts.costs.mid(0, kMostBars);
    auto* set = new QBarSet(tr("Cost"));
    QStringList names;
    double largest = 0;
    // The chart draws the first category at the bottom: the largest goes
    // last. Each name carries its cost as the analysis shows it, so no
    // figure is clipped beside a short bar.
    for (auto bar = bars.crbegin(); bar != bars.crend(); ++bar) {
        *set << bar->cost;
        names << QStringLiteral("%1  %2").arg(bar->name.left(kNameLength), bar->costText);
        largest = qMax(largest, bar->cost);
    }
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    costs->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(names);
    categories->setLabelsFont(smallFont(10));
    categories->setTruncateLabels(false);
    costs->addAxis(categories, Qt::AlignLeft);
    series->attachAxis(categories);
    auto* values = new QValueAxis;
    // A little room past the longest bar, which would otherwise touch the
    // chart's edge; the scale itself is not drawn: the names carry the
    // figures, and its ticks would hang below the plot.
    values->setRange(0, largest > 0 ? largest * 1.05 : 1);
    values->setVisible(false);
    costs->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);
}
