#pragma once

#include <QList>
#include <QRect>
#include <QString>

class TMDB;

// The window layout kept in T_DESKTOP: one row per window shown at exit,
// its outer frame in screen pixels, in the order the rows were stored.
struct FormPlace {
    QString name;
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
};

namespace DesktopLayout {
QList<FormPlace> load(TMDB& mdb);
// Replaces every stored row in one transaction: a failure keeps the old layout.
bool save(TMDB& mdb, const QList<FormPlace>& places);

// The frame moved so that the window can be reached: a frame on no screen
// goes to the top left of the first one; the main window's title bar (the
// top of its frame) never starts above the top of the screen it is on, or
// its menu could not be reached; a frame larger than its screen is made to
// fit on it (frameWithin). Screens: their available rectangles.
QRect reachableFrame(const QRect& frame, const QList<QRect>& screens, bool isMain);
// A frame larger than the screen's available rectangle made as large as it
// and moved wholly onto it; a frame that fits is returned as it is.
QRect frameWithin(const QRect& frame, const QRect& screen);
} // namespace DesktopLayout
