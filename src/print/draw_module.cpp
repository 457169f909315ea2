// The drawing module: the label painter behind the drawing interface,
// loaded by the command line when a command draws.
#include "print/draw_module.h"

#include "print/label_painter.h"

#include <QGuiApplication>
#include <cstdlib>

class DrawPlugin : public QObject, public DrawInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NORVANE_DRAW_IID)
    Q_INTERFACES(DrawInterface)

public:
    int runWithFonts(int* argc, char** argv, int (*run)(void*), void* context) override {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        QGuiApplication app(*argc, argv);
        return run(context);
    }
    QByteArray labelPdf(const NutritionLabel& label) override { return LabelPainter::pdf(label); }
    QByteArray labelPng(const NutritionLabel& label) override { return LabelPainter::png(label); }
};

#include "draw_module.moc"
