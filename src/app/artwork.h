#pragma once

#include <QPixmap>

// The program's own pictures, drawn rather than shipped as files.
QPixmap Splash_Picture();             // 600 x 60
QPixmap Main_Window_Picture(QSize size);
