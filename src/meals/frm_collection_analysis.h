#pragma once

#include "meals/recipe_collection.h"
#include "ui/analysis_window.h"

class TMDB;

// The meal analysis (recipes of the meal and their total) and the group
// analysis (recipes of the group and their average).
class Tfrm_collection_analysis : public AnalysisWindow {
    Q_OBJECT
public:
    Tfrm_collection_analysis(TMDB& mdb, const Collection_Kind& kind, const QString& objectName,
                             QWidget* parent);

    // Fills the window for the meal (group) and shows it; false (and an
    // error box) when none has the id.
    bool Open(const QString& id);

protected:
    std::optional<Figure_Table> Compute(const QList<int>& nutrients) override;

private:
    const Collection_Kind& m_kind;
    QString m_id;
};
