// The yardstick for start-up: a Qt Widgets program that only shows an empty
// window, and ends the moment it is shown, as the program does under the
// benchmark.
#include <QApplication>
#include <QWidget>
#include <cstdlib>

namespace {
class EmptyWindow : public QWidget {
protected:
    void showEvent(QShowEvent*) override { std::_Exit(0); }
};
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    EmptyWindow window;
    window.resize(420, 342);
    window.show();
    return app.exec();
}
