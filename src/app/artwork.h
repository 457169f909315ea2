#pragma once

#include <QPixmap>

class QPainter;

// The program's own pictures, drawn rather than shipped as files.
QPixmap Splash_Picture(); // 600 x 60
void Paint_Main_Window_Picture(QPainter& painter, const QRect& area);
