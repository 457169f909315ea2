/*
 * Looks for two translation files that suit the default locale, Qt's own and the program's, and
 * installs whichever it finds.
 */
#include "data/translations.h"

#include "data/program_folder.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
// A translator owned by the application, installed when it found its file.
void installFrom(QCoreApplication& app, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(), name, QStringLiteral("_"), folder))
        app.installTranslator(translator);
    else
        delete translator;
}
} // namespace

void installTranslations(QCoreApplication& app, const QString& executableDir) {
    installFrom(app, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Qt asks the translator installed last first, so the program's text wins where both translate
    // the same one.
    installFrom(app, QStringLiteral("norvane"),
                ProgramFolder::shippedFile(executableDir, QStringLiteral("translations")));
}
