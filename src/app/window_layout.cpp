#include "app/window_layout.h"

#include "app/frm_browser.h"
#include "data/desktop_layout.h"
#include "data/tmdb.h"
#include "ui/first_paint.h"
#include "ui/screen_names.h"
#include "ui/screen_registry.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

const QString kMain = ScreenName::frm_main;
const QString kBrowser = ScreenName::frm_browser;
// A stored size far beyond any screen would only make the toolkit allocate
// a backing store of that size.
constexpr int kLargestSide = 8192;

FormPlace placeOf(const QString& name, const QWidget* window) {
    const QRect frame = window->frameGeometry();
    return {name, frame.top(), frame.left(), frame.width(), frame.height()};
}

QMargins frameMargins(const QWidget* window) {
    const QRect frame = window->frameGeometry(), client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// Puts a window's outer frame on the stored rectangle. The frame a window
// manager adds is known only once it has framed the window, and only then
// does Qt move a window by its frame: so the window is shown first, and
// placed once its frame is known (at once under no window manager, where
// it never gets one). Placing it before it is framed is what made windows
// creep by their frame at every start.
class FramePlacer : public QObject {
public:
    FramePlacer(QWidget* window, const QRect& frame, const QMargins& guess)
        : QObject(window), m_window(window), m_frame(frame) {
        window->setGeometry(frame.marginsRemoved(guess));
        window->show();
        m_timer.setInterval(kPollMs);
        connect(&m_timer, &QTimer::timeout, this, &FramePlacer::poll);
        m_timer.start();
    }

private:
    static constexpr int kPollMs = 20;
    static constexpr int kLongestWaitMs = 1500;

    void poll() {
        const QMargins margins = frameMargins(m_window);
        if (margins.isNull() && (m_waited += kPollMs) < kLongestWaitMs)
            return;
        m_timer.stop();
        m_window->resize(m_frame.size().shrunkBy(margins));
        m_window->move(m_frame.topLeft()); // a framed window moves by its frame
        deleteLater();
    }

    QWidget* m_window;
    QRect m_frame;
    QTimer m_timer;
    int m_waited = 0;
};

void Set_Form_Place(QWidget* window, const FormPlace& place, const QMargins& guess, bool isMain) {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    const QRect stored(place.left, place.top, qBound(0, place.width, kLargestSide),
                       qBound(0, place.height, kLargestSide));
    const QRect frame = DesktopLayout::reachableFrame(stored, screens, isMain);
    new FramePlacer(window, frame, guess);
}

} // namespace

void Save_Desktop_Layout(TMDB& mdb, const ScreenRegistry& screens, QWidget* mainWindow) {
    QList<FormPlace> places;
    if (mainWindow->isVisible())
        places << placeOf(kMain, mainWindow);
    for (const QString& name : screens.layoutNames())
        if (const QWidget* window = screens.existing(name); window && window->isVisible())
            places << placeOf(name, window);
    DesktopLayout::save(mdb, places);
}

void Restore_Desktop(TMDB& mdb, ScreenRegistry& screens, QWidget* mainWindow) {
    const QStringList names = screens.layoutNames();
    // The main window is framed by now: its margins are the best first guess.
    const QMargins guess = frameMargins(mainWindow);
    QWidget* last = mainWindow;
    for (const FormPlace& place : DesktopLayout::load(mdb)) {
        if (place.name == kMain) {
            Set_Form_Place(last = mainWindow, place, guess, true);
        } else if (place.name == kBrowser) {
            if (QFileInfo(Tfrm_browser::pagePath(mdb.Program_Dir)).isFile())
                if (QWidget* browser = screens.screen(kBrowser))
                    Set_Form_Place(last = browser, place, guess, false);
        } else if (names.contains(place.name)) { // exact: other letter case is passed over
            if (QWidget* window = screens.screen(place.name))
                Set_Form_Place(last = window, place, guess, false);
        }
    }
    // The start-up benchmark of a saved layout stops at its last window's first paint.
    if (qgetenv("NORVANE_QUIT_WHEN_PAINTED") == "layout")
        exitAfterFirstPaint(last);
}
