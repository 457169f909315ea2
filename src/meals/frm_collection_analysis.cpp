#include "meals/frm_collection_analysis.h"

#include "data/tmdb.h"
#include "ui/label_commands.h"

#include <utility>

Tfrm_collection_analysis::Tfrm_collection_analysis(TMDB& mdb, const Collection_Kind& kind,
                                                   const QString& objectName, QWidget* parent)
    : AnalysisWindow(mdb, objectName, parent), m_kind(kind) {
    if (&kind == &Meal_Kind())
        LabelCommands::addMealItems(exportMenu(), m_mdb, this, [this] { return m_id; });
}

bool Tfrm_collection_analysis::Open(const QString& id) {
    const QString shown = std::exchange(m_id, id);
    if (Show_Filled(QStringLiteral("This %1 no longer exists.").arg(m_kind.noun)))
        return true;
    m_id = shown;
    return false;
}

std::optional<Figure_Table> Tfrm_collection_analysis::Compute(const QList<int>& nutrients) {
    return Collections::Figures(m_mdb, m_kind, m_id.toLongLong(), nutrients,
                                m_mdb.Cust_Settings.Decimal_Pt);
}
