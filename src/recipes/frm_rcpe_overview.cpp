/*
 * Gives the shared overview window its per-serving caption and its starting place and size.
 */
#include "recipes/frm_rcpe_overview.h"
#include "ui/screen_names.h"

Tfrm_rcpe_overview::Tfrm_rcpe_overview(TMDB& mdb, QWidget* parent)
    : Overview_Window(mdb, ScreenName::frm_rcpe_overview, QStringLiteral("  per serving analysis"),
                      parent) {
    setGeometry(581, 181, 264, 432);
}
