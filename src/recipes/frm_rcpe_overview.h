#pragma once

#include "ui/dish_overview_window.h"

// The recipe nutrient overview: a recipe's per-serving totals, one nutrient
// per row.
class Tfrm_rcpe_overview : public DishOverviewWindow {
    Q_OBJECT
public:
    explicit Tfrm_rcpe_overview(TMDB& mdb, QWidget* parent = nullptr);

protected:
    std::optional<QString> dishName(qint64 id) override;
    Analysis_Type dishTotals(qint64 id, QString* readFailure) override;
    std::optional<DishCharts> dishCharts(qint64 id) override;
};
