#pragma once

#include "meals/recipe_collection.h"
#include "ui/analysis_window.h"

class RunContext;
class TMDB;

// The meal analysis (recipes of the meal and their total) and the group
// analysis (recipes of the group and their average).
class CollectionAnalysisWindow : public AnalysisWindow {
    Q_OBJECT
public:
    CollectionAnalysisWindow(RunContext& context, TMDB& mdb, const CollectionKind& kind,
                             const QString& objectName, QWidget* parent);

    // Fills the window for the meal (group) and shows it; false (and an
    // error box) when none has the id.
    bool open(const QString& id);

protected:
    std::optional<FigureTable> compute(const QList<int>& nutrients) override;

private:
    RunContext& m_context;
    const CollectionKind& m_kind;
    QString m_id;
};
