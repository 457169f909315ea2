#include "app/window_layout.h"

#include "app/frm_browser.h"
#include "data/desktop_layout.h"
#include "ui/first_paint.h"
#include "ui/screen_registry.h"

#include <QFileInfo>
#include <QWidget>

namespace {

const QString kMain = QStringLiteral("frm_main");
const QString kBrowser = QStringLiteral("frm_browser");
// A stored size far beyond any screen would only make the toolkit allocate
// a backing store of that size.
constexpr int kLargestSide = 8192;

Form_Place placeOf(const QString& name, const QWidget* window) {
    const QRect frame = window->frameGeometry();
    return {name, frame.top(), frame.left(), frame.width(), frame.height()};
}

// The stored outer frame: position as stored, size less the frame the
// window manager adds, both sides kept within reason.
void Set_Form_Place(QWidget* window, const Form_Place& place) {
    const QSize frameExtra = window->frameGeometry().size() - window->size();
    window->move(place.left, place.top);
    window->resize(qBound(0, place.width, kLargestSide) - frameExtra.width(),
                   qBound(0, place.height, kLargestSide) - frameExtra.height());
    window->show();
}

} // namespace

void Save_Desktop_Layout(TMDB& mdb, QWidget* mainWindow) {
    QList<Form_Place> places;
    if (mainWindow->isVisible())
        places << placeOf(kMain, mainWindow);
    for (const QString& name : Screens().layoutNames())
        if (const QWidget* window = Screens().existing(name); window && window->isVisible())
            places << placeOf(name, window);
    Desktop_Layout::Save(mdb, places);
}

void Restore_Desktop(TMDB& mdb, QWidget* mainWindow) {
    const QStringList names = Screens().layoutNames();
    QWidget* last = mainWindow;
    for (const Form_Place& place : Desktop_Layout::Load(mdb)) {
        if (place.name == kMain) {
            Set_Form_Place(last = mainWindow, place);
        } else if (place.name == kBrowser) {
            if (QFileInfo(Tfrm_browser::Page_Path()).isFile())
                if (QWidget* browser = Screens().screen(kBrowser))
                    Set_Form_Place(last = browser, place);
        } else if (names.contains(place.name)) { // exact: other letter case is passed over
            if (QWidget* window = Screens().screen(place.name))
                Set_Form_Place(last = window, place);
        }
    }
    // The start-up benchmark of a saved layout stops at its last window's first paint.
    if (qgetenv("NORVANE_QUIT_WHEN_PAINTED") == "layout")
        Exit_After_First_Paint(last);
}
