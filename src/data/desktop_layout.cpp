/*
 * Stores where the desktop's windows stood and fits a stored frame to the screens present now.
 * Places are read and written as one ordered list in T_DESKTOP, while the geometry functions work
 * on rectangles alone and touch no database.
 */
#include "data/desktop_layout.h"

#include "data/tmdb.h"

namespace DesktopLayout {

QList<FormPlace> load(TMDB& mdb) {
    QList<FormPlace> places;
    SqlQuery q = mdb.ADO_CUST.query(
        QStringLiteral("SELECT DESKTOP_FORM_NAME, DESKTOP_TOP, DESKTOP_LEFT, DESKTOP_WIDTH,"
                       " DESKTOP_HEIGHT FROM T_DESKTOP ORDER BY rowid"));
    while (q.next())
        places << FormPlace{q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(),
                             q.value(3).toInt(), q.value(4).toInt()};
    return places;
}

bool save(TMDB& mdb, const QList<FormPlace>& places) {
    // Delete and inserts share one transaction, and commit is reached only if each of them
    // succeeded, so a failed save does not commit half a layout. Rows go in by list order, which
    // load reads back by rowid.
    SqlTransaction transaction(mdb.ADO_CUST);
    bool ok = transaction.isActive() &&
              mdb.ADO_CUST.query(QStringLiteral("DELETE FROM T_DESKTOP")).exec();
    for (const FormPlace& place : places) {
        if (!ok)
            break;
        SqlQuery q = mdb.ADO_CUST.query(
            QStringLiteral("INSERT INTO T_DESKTOP (DESKTOP_FORM_NAME, DESKTOP_TOP, DESKTOP_LEFT,"
                           " DESKTOP_WIDTH, DESKTOP_HEIGHT) VALUES (?, ?, ?, ?, ?)"));
        q.bindAll({place.name, place.top, place.left, place.width, place.height});
        ok = q.exec();
    }
    return ok && transaction.commit();
}

QRect reachableFrame(const QRect& frame, const QList<QRect>& screens, bool isMain) {
    if (screens.isEmpty())
        return frame;
    QRect placed = frame;
    const QRect* home = nullptr;
    for (const QRect& screen : screens)
        if (screen.intersects(frame) &&
            (!home || (screen & frame).width() * (screen & frame).height() >
                          (*home & frame).width() * (*home & frame).height()))
            home = &screen;
    // On none of the screens: moved to the first one's corner.
    if (!home) {
        placed.moveTopLeft(screens.first().topLeft());
        return frameWithin(placed, screens.first());
    }
    // Only the main window is pulled down when its top lies above the screen.
    if (isMain && placed.top() < home->top())
        placed.moveTop(home->top());
    // Stored on a larger screen, or at a smaller scale: whole on this one.
    return frameWithin(placed, *home);
}

QRect frameWithin(const QRect& frame, const QRect& screen) {
    // A frame that fits by size is left where it is, even if partly outside.
    if (frame.width() <= screen.width() && frame.height() <= screen.height())
        return frame;
    QRect placed(frame.topLeft(), frame.size().boundedTo(screen.size()));
    // QRect's right is left plus width minus 1, hence the + 1. On a screen from 0 to 1919, a frame
    // 800 wide may start at 1120 at most.
    placed.moveLeft(qBound(screen.left(), placed.left(), screen.right() - placed.width() + 1));
    placed.moveTop(qBound(screen.top(), placed.top(), screen.bottom() - placed.height() + 1));
    return placed;
}

} // namespace DesktopLayout
