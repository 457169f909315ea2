#include "meals/frm_collection_analysis.h"

#include "data/cust_settings.h"
#include "ui/dialogs.h"

Tfrm_collection_analysis::Tfrm_collection_analysis(TMDB& mdb, const Collection_Kind& kind,
                                                   const QString& objectName, QWidget* parent)
    : Analysis_Window(objectName, parent), m_mdb(mdb), m_kind(kind) {}

bool Tfrm_collection_analysis::Open(const QString& id) {
    bool isNumber = false;
    id.toLongLong(&isNumber);
    if (!isNumber || !Collections::Load(m_mdb, m_kind, id.toLongLong())) {
        Dialogs::error(this, QStringLiteral("This %1 no longer exists.").arg(m_kind.noun));
        return false;
    }
    m_id = id;
    Fill();
    show();
    raise();
    activateWindow();
    return true;
}

std::optional<Figure_Table> Tfrm_collection_analysis::Compute(const QList<int>& nutrients) {
    const qint64 id = m_id.toLongLong();
    return &m_kind == &Meal_Kind()
               ? Analysis_Engine::Meal_Table(m_mdb, id, nutrients, Cust_Settings.Decimal_Pt)
               : Analysis_Engine::Group_Table(m_mdb, id, nutrients, Cust_Settings.Decimal_Pt);
}
