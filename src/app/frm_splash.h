#pragma once

#include <QSplashScreen>

// The borderless black window shown while the program starts.
class Tfrm_splash : public QSplashScreen {
    Q_OBJECT
public:
    Tfrm_splash();
    void FormShow(); // shows, paints at once and sets the hourglass
    void release();  // destroyed once pending messages are handled
};
