/*
 * Finds a library, loads it on demand and words what went wrong. The order is load, then function
 * for each name, then check, which reports a name that did not resolve.
 */
#include "data/lazy_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString LazyLibrary::programModule(const QString& fileName) {
    // Read from /proc: the tool loads a module before its application exists.
    const QString folder = QFileInfo(QStringLiteral("/proc/self/exe"))
                               .canonicalFilePath()
                               .section(QLatin1Char('/'), 0, -2);
    const QString beside = QDir(folder).filePath(fileName);
    if (QFileInfo::exists(beside))
        return beside;
    // Reached when nothing lies beside the executable; from /usr/bin the "../" leads to /usr. The
    // path is returned without testing that the file exists, so a missing module shows up in load.
    return QDir::cleanPath(
        QDir(folder).filePath(QStringLiteral("../" NORVANE_PRIVATE_LIBDIR "/") + fileName));
}

LazyLibrary::LazyLibrary(const QString& fileName, const QString& feature)
    : m_library(fileName), m_feature(feature) {}

// The feature is translated only here, so the constructor must be given the untranslated source
// text.
QString LazyLibrary::failure(const QString& reason) const {
    return QCoreApplication::translate("LazyLibrary", "%1 needs %2, which could not be loaded: %3")
        .arg(QCoreApplication::translate("LazyLibrary", m_feature.toUtf8().constData()),
             m_library.fileName(), reason);
}

bool LazyLibrary::load(QString* error) {
    if (m_library.isLoaded() || m_library.load())
        return true;
    if (error)
        *error = failure(m_library.errorString());
    return false;
}

bool LazyLibrary::check(QString* error) const {
    if (!m_missing)
        return true;
    if (error)
        *error = failure(QCoreApplication::translate("LazyLibrary", "a function is missing"));
    return false;
}
