#pragma once

#include <QList>
#include <QString>

class TMDB;

// The window layout kept in T_DESKTOP: one row per window shown at exit,
// its outer frame in screen pixels, in the order the rows were stored.
struct Form_Place {
    QString name;
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
};

namespace Desktop_Layout {
QList<Form_Place> Load(TMDB& mdb);
// Replaces every stored row in one transaction: a failure keeps the old layout.
bool Save(TMDB& mdb, const QList<Form_Place>& places);
} // namespace Desktop_Layout
