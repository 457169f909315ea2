#include "recipes/frm_rcpe_overview.h"
#include "ui/screen_names.h"

Tfrm_rcpe_overview::Tfrm_rcpe_overview(QWidget* parent)
    : Overview_Window(ScreenName::frm_rcpe_overview, QStringLiteral("  per serving analysis"),
                      parent) {
    setGeometry(581, 181, 264, 432);
}
