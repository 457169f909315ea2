/*
 * Supplies the shared dish overview window with what is particular to a recipe: its name,
 * per-serving totals and charts, each found by id.
 */
#include "recipes/frm_rcpe_overview.h"

#include "data/tmdb.h"
#include "nutrition/figure_table.h"
#include "ui/screen_names.h"

Tfrm_rcpe_overview::Tfrm_rcpe_overview(TMDB& mdb, QWidget* parent)
    : DishOverviewWindow(mdb, ScreenName::frm_rcpe_overview, tr("  per serving analysis"), parent) {
    setGeometry(581, 181, 264, 432);
}

// An unknown id gives nullopt, which stays distinct from an empty name.
std::optional<QString> Tfrm_rcpe_overview::dishName(qint64 id) {
    if (!m_mdb.Rcpe_ID_Exists(QString::number(id)))
        return std::nullopt;
    return m_mdb.Get_Rcpe_Name(id);
}

Analysis_Type Tfrm_rcpe_overview::dishTotals(qint64 id, QString* readFailure) {
    return Recipe_Serving_Totals(m_mdb, id, m_mdb.Cust_Settings.Decimal_Pt, readFailure);
}

std::optional<DishCharts> Tfrm_rcpe_overview::dishCharts(qint64 id) {
    return recipeCharts(m_mdb, id);
}
