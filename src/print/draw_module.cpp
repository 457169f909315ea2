// The drawing module: the label painter behind plain C entry points, loaded
// by the command line when a command draws.
#include "print/draw_module.h"

#include "print/label_painter.h"

#include <QGuiApplication>
#include <cstdlib>

extern "C" Q_DECL_EXPORT int norvaneRunWithFonts(int* argc, char** argv, int (*run)(void*),
                                                 void* context) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(*argc, argv);
    return run(context);
}

extern "C" Q_DECL_EXPORT void norvaneLabelPicture(const NutritionLabel* label, int picture,
                                                  QByteArray* bytes) {
    *bytes = picture == int(DrawModule::Picture::Pdf) ? LabelPainter::pdf(*label)
                                                      : LabelPainter::png(*label);
}
