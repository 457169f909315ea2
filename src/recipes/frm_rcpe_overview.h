#pragma once

#include "ui/overview_window.h"

// The recipe nutrient overview: a recipe's per-serving totals, one nutrient
// per row, from the record it was opened with.
class Tfrm_rcpe_overview : public Overview_Window {
    Q_OBJECT
public:
    explicit Tfrm_rcpe_overview(TMDB& mdb, QWidget* parent = nullptr);
};
