#pragma once

#include "ui/analysis_window.h"

class RunContext;
class TMDB;

// The recipe nutrient analysis: each ingredient's cost and nutrients per
// serving, and their totals.
class Tfrm_rcpe_analysis : public AnalysisWindow {
    Q_OBJECT
public:
    Tfrm_rcpe_analysis(RunContext& context, TMDB& mdb, QWidget* parent = nullptr);

    // Fills the window for the recipe and shows it; false (and an error box)
    // when no recipe has the id.
    bool open(const QString& recipeId);
    QString recipeId() const { return m_recipeId; }

protected:
    std::optional<FigureTable> compute(const QList<int>& nutrients) override;

private:
    RunContext& m_context;
    QString m_recipeId;
};
