#include "cli/draw_loader.h"

#include "print/draw_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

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

// The tool's own folder; QCoreApplication may not exist yet.
QString executableFolder() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(
        QLatin1Char('/'), 0, -2);
}

} // namespace

bool load(QString* error) {
    if (module().run)
        return true;
    const QString folder = executableFolder();
    const QStringList places{
        QDir(folder).filePath(QString::fromLatin1(DrawModule::FileName)),
        QDir(folder).filePath(QStringLiteral("../" NORVANE_PRIVATE_LIBDIR "/") +
                              QString::fromLatin1(DrawModule::FileName))};
    QString reasons;
    for (const QString& place : places) {
        QLibrary library(place);
        if (!library.load()) {
            reasons = library.errorString();
            continue;
        }
        module().run = reinterpret_cast<DrawModule::Run>(library.resolve(DrawModule::RunSymbol));
        module().labelPicture = reinterpret_cast<DrawModule::LabelPicture>(
            library.resolve(DrawModule::LabelSymbol));
        if (module().run && module().labelPicture)
            return true;
        reasons = library.errorString();
        module() = Module();
    }
    if (error)
        *error = QStringLiteral("drawing needs %1, which could not be loaded (%2)")
                     .arg(QString::fromLatin1(DrawModule::FileName), reasons);
    return false;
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
