/*
 * Shows one recipe's cost and nutrient table in the shared analysis window: open sets the recipe
 * id, and compute builds the table from it.
 */
#include "recipes/frm_rcpe_analysis.h"

#include "data/cust_settings.h"
#include "data/tmdb.h"
#include "ui/label_commands.h"
#include "ui/screen_names.h"

#include <utility>

Tfrm_rcpe_analysis::Tfrm_rcpe_analysis(RunContext& context, TMDB& mdb, QWidget* parent)
    : AnalysisWindow(mdb, ScreenName::frm_rcpe_analysis, parent), m_context(context) {
    setGeometry(331, 191, 696, 154);
    LabelCommands::addRecipeItems(exportMenu(), m_context, m_mdb, this,
                                  [this] { return m_recipeId; });
}

bool Tfrm_rcpe_analysis::open(const QString& recipeId) {
    // The new id goes in first because compute reads m_recipeId; the old one is kept so a failed
    // fill can put it back.
    const QString shown = std::exchange(m_recipeId, recipeId);
    if (showFilled(tr("This recipe no longer exists.")))
        return true;
    m_recipeId = shown;
    return false;
}

std::optional<FigureTable> Tfrm_rcpe_analysis::compute(const QList<int>& nutrients) {
    return AnalysisEngine::recipeTable(m_mdb, m_recipeId.toLongLong(), nutrients,
                                       m_mdb.Cust_Settings.Decimal_Pt);
}
