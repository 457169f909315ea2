#pragma once

#include <QCoreApplication>
#include <QPluginLoader>
#include <QString>

// One of the program's own modules (charts, printing, drawing, keyring),
// loaded at its feature's first use as a Qt plugin. Qt checks that the
// module was built for this Qt and keeps one instance per file for the run;
// the cast checks the interface's IID, so a module of another version or
// kind is refused instead of called through a wrong function type.
namespace ProgramPlugin {

// The module's place: beside the executable (the build), else in the
// program's private library folder (installed).
QString path(const char* fileName);

// "<feature> needs <file>, which could not be loaded: <reason>".
QString failure(const char* feature, const QString& file, const QString& reason);

// The module's interface; none, with the reason, when it is missing, does
// not load, or offers another interface.
template <class Interface>
Interface* load(const char* fileName, const char* feature, QString* error) {
    QPluginLoader loader(path(fileName));
    QObject* instance = loader.instance();
    auto* found = qobject_cast<Interface*>(instance);
    if (!found && error)
        *error =
            failure(feature, loader.fileName().isEmpty() ? path(fileName) : loader.fileName(),
                    instance ? QCoreApplication::translate(
                                   "ProgramPlugin", "it is not the module this program expects")
                             : loader.errorString());
    return found;
}

} // namespace ProgramPlugin
