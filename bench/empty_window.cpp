// The yardstick for start-up: a Qt Widgets program that shows an empty
// window of the main window's size and ends at its first paint, the same
// finish line as the program's under the benchmark.
#include "ui/first_paint.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(420, 342);
    exitAfterFirstPaint(&window);
    window.show();
    return app.exec();
}
