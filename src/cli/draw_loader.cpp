#include "cli/draw_loader.h"

#include "data/lazy_library.h"
#include "print/draw_module.h"

namespace DrawLoader {

namespace {

struct Module {
    DrawModule::Run run = nullptr;
    DrawModule::LabelPicture labelPicture = nullptr;
};

Module& module() {
    static Module loaded;
    return loaded;
}

QByteArray picture(const NutritionLabel& label, DrawModule::Picture kind) {
    QByteArray bytes;
    if (module().labelPicture)
        module().labelPicture(&label, int(kind), &bytes);
    return bytes;
}

} // namespace

bool load(QString* error) {
    const Module* found = libraryApi<Module>(
        LazyLibrary::programModule(QString::fromLatin1(DrawModule::FileName)), "Drawing",
        [](LazyLibrary& library) {
            return Module{library.function<DrawModule::Run>(DrawModule::RunSymbol),
                          library.function<DrawModule::LabelPicture>(DrawModule::LabelSymbol)};
        },
        error);
    if (found)
        module() = *found;
    return found != nullptr;
}

int runWithFonts(int* argc, char** argv, int (*run)(void*), void* context) {
    return module().run(argc, argv, run, context);
}

QByteArray labelPdf(const NutritionLabel& label) {
    return picture(label, DrawModule::Picture::Pdf);
}

QByteArray labelPng(const NutritionLabel& label) {
    return picture(label, DrawModule::Picture::Png);
}

} // namespace DrawLoader
