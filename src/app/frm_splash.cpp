/*
 * Centres the start-up picture on the primary screen and paints it before the event loop runs, so
 * that it is visible while start-up blocks the thread.
 */
#include "app/frm_splash.h"

#include "app/artwork.h"
#include "ui/palette.h"
#include "ui/screen_names.h"

#include <QApplication>
#include <QScreen>

Tfrm_splash* frm_splash = nullptr;

Tfrm_splash::Tfrm_splash() : QSplashScreen(splashPicture()) {
    setObjectName(ScreenName::frm_splash);
    Palette::setBackground(this, Palette::Black);
}

void Tfrm_splash::FormShow() {
    setFixedSize(pixmap().size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // show() alone only queues the first paint; repaint() draws the picture now.
    repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
}

void Tfrm_splash::Release() {
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    hide();
    deleteLater();
    if (frm_splash == this)
        frm_splash = nullptr;
}
