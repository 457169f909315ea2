/*
 * Finds a module's file through LazyLibrary and words the message that the header's load template
 * reports when the module yields no matching interface.
 */
#include "data/program_plugin.h"

#include "data/lazy_library.h"

#include <QCoreApplication>

namespace ProgramPlugin {

QString path(const char* fileName) {
    return LazyLibrary::programModule(QString::fromLatin1(fileName));
}

QString failure(const char* feature, const QString& file, const QString& reason) {
    return QCoreApplication::translate("ProgramPlugin",
                                       "%1 needs %2, which could not be loaded: %3")
        .arg(QCoreApplication::translate("ProgramPlugin", feature), file, reason);
}

} // namespace ProgramPlugin
