// The second yardstick for start-up: what the program must do before its
// own work, a splash showing a picture with one line of text, then an empty
// main window of the main window's size, ending at that window's first
// paint, the same finish line as the program's under the benchmark.
#include "ui/first_paint.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QSplashScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QPixmap picture(600, 60); // the program's splash picture's size
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        QFont font = painter.font();
        font.setPointSize(20);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Starting"));
    }
    QSplashScreen splash(picture);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        splash.move(screen->availableGeometry().center() - splash.rect().center());
    splash.show();
    splash.repaint();
    QApplication::processEvents();
    QWidget window;
    window.resize(420, 342);
    exitAfterFirstPaint(&window);
    window.show();
    splash.finish(&window);
    return app.exec();
}
