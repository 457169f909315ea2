/*
 * Reaches the drawing code through two functions looked up in a separately loaded module. load()
 * must succeed before the others are of use.
 */
#include "cli/draw_loader.h"

#include "data/lazy_library.h"
#include "print/draw_module.h"

namespace DrawLoader {

namespace {

struct Module {
    DrawModule::Run run = nullptr;
    DrawModule::LabelPicture labelPicture = nullptr;
};

// Null until load() succeeds, and null again if a later load() fails.
const Module* loaded = nullptr; // set by load()

// The module fills bytes through the pointer; the result stays empty when no module is loaded.
QByteArray picture(const NutritionLabel& label, DrawModule::Picture kind) {
    QByteArray bytes;
    if (loaded)
        loaded->labelPicture(&label, int(kind), &bytes);
    return bytes;
}

} // namespace

bool load(QString* error) {
    loaded = programModuleApi<Module>(
        DrawModule::FileName, "Drawing",
        [](LazyLibrary& library) {
            return Module{library.function<DrawModule::Run>(DrawModule::RunSymbol),
                          library.function<DrawModule::LabelPicture>(DrawModule::LabelSymbol)};
        },
        error);
    return loaded != nullptr;
}

// Unlike picture(), this does not test loaded, so call it only after load() has returned true.
int runWithFonts(int* argc, char** argv, int (*run)(void*), void* context) {
    return loaded->run(argc, argv, run, context);
}

QByteArray labelPdf(const NutritionLabel& label) {
    return picture(label, DrawModule::Picture::Pdf);
}

QByteArray labelPng(const NutritionLabel& label) {
    return picture(label, DrawModule::Picture::Png);
}

} // namespace DrawLoader
