/*
 * Shows the figures of one meal or group. compute() takes its id from m_id, so open() sets that
 * before the fill.
 */
#include "meals/frm_collection_analysis.h"

#include "data/tmdb.h"
#include "ui/label_commands.h"

#include <utility>

CollectionAnalysisWindow::CollectionAnalysisWindow(RunContext& context, TMDB& mdb,
                                                   const CollectionKind& kind,
                                                   const QString& objectName, QWidget* parent)
    : AnalysisWindow(mdb, objectName, parent), m_context(context), m_kind(kind) {
    // Kinds are compared by address: a copy of the meal kind would get no label items.
    if (&kind == &mealKind())
        LabelCommands::addMealItems(exportMenu(), m_context, m_mdb, this, [this] { return m_id; });
}

bool CollectionAnalysisWindow::open(const QString& id) {
    const QString shown = std::exchange(m_id, id);
    if (showFilled(tr("This %1 no longer exists.").arg(m_kind.noun())))
        return true;
    // A failed fill puts back the id shown before.
    m_id = shown;
    return false;
}

std::optional<FigureTable> CollectionAnalysisWindow::compute(const QList<int>& nutrients) {
    return Collections::figures(m_mdb, m_kind, m_id.toLongLong(), nutrients,
                                m_mdb.Cust_Settings.Decimal_Pt);
}
