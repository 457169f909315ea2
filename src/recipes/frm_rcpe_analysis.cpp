#include "recipes/frm_rcpe_analysis.h"

#include "data/cust_settings.h"
#include "data/tmdb.h"
#include "ui/dialogs.h"

Tfrm_rcpe_analysis::Tfrm_rcpe_analysis(TMDB& mdb, QWidget* parent)
    : Analysis_Window(QStringLiteral("frm_rcpe_analysis"), parent), m_mdb(mdb) {
    setGeometry(331, 191, 696, 154);
}

bool Tfrm_rcpe_analysis::Open(const QString& recipeId) {
    if (!m_mdb.Rcpe_ID_Exists(recipeId)) {
        Dialogs::error(this, QStringLiteral("This recipe no longer exists."));
        return false;
    }
    m_recipeId = recipeId;
    Fill();
    show();
    raise();
    activateWindow();
    return true;
}

std::optional<Figure_Table> Tfrm_rcpe_analysis::Compute(const QList<int>& nutrients) {
    return Analysis_Engine::Recipe_Table(m_mdb, m_recipeId.toLongLong(), nutrients,
                                         Cust_Settings.Decimal_Pt);
}
