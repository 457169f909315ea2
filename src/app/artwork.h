#pragma once

#include <QPixmap>

class QPainter;

// The program's own pictures, drawn rather than shipped as files.
QPixmap splashPicture(); // 600 x 60
void paintMainWindowPicture(QPainter& painter, const QRect& area);
