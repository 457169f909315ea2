#pragma once

#include <QLibrary>
#include <QString>
#include <optional>

// A shared library that one feature needs, loaded at that feature's first
// use instead of at every start of the program and its tool.
class LazyLibrary {
public:
    // fileName: the library's soname ("libpx.so.0") or path; feature: what
    // needs it, for the message ("Reading the older program's tables").
    LazyLibrary(const QString& fileName, const QString& feature);

    // The path of one of the program's own modules: beside the executable
    // (the build), else in the program's private library folder (installed).
    static QString programModule(const QString& fileName);

    // Loads it on the first call; false, with "<feature> needs <file>, which
    // could not be loaded: <reason>", when it is missing or lacks a function
    // that was asked for.
    bool load(QString* error);

    // After load: the function of that name; a missing one makes the next
    // check() fail.
    template <class Function> Function function(const char* name) {
        auto* found = reinterpret_cast<Function>(m_library.resolve(name));
        m_missing = m_missing || !found;
        return found;
    }
    // False, with the message, when a function asked for was missing.
    bool check(QString* error) const;

private:
    QString failure(const QString& reason) const;

    QLibrary m_library;
    QString m_feature;
    bool m_missing = false;
};

// The function of a library's header by its own name and type.
#define LAZY_FUNCTION(library, name) (library).function<decltype(&name)>(#name)

// A library as a record of its functions (Api), loaded and resolved at the
// first call and kept for the process; none, with the reason, when the
// library or one of its functions is missing (also kept: the files do not
// appear while the program runs). resolve fills the record from the loaded
// library. Each Api type names one library. A loaded library belongs to the
// process, not to a run, so this is the one place it is held; the first
// call loads it once even when threads ask together.
template <class Api>
const Api* libraryApi(const QString& fileName, const char* feature,
                      Api (*resolve)(LazyLibrary& library), QString* error) {
    struct Loaded {
        std::optional<Api> api;
        QString error;
    };
    static const Loaded kLoaded = [&] {
        // QLibrary leaves the library loaded when it goes.
        LazyLibrary library(fileName, QString::fromLatin1(feature));
        Loaded result;
        if (!library.load(&result.error))
            return result;
        const Api found = resolve(library);
        if (library.check(&result.error))
            result.api = found;
        return result;
    }();
    if (!kLoaded.api) {
        if (error)
            *error = kLoaded.error;
        return nullptr;
    }
    return &*kLoaded.api;
}
