#pragma once

class QCoreApplication;
class QString;

// The texts in the user's language when a translation of it is installed:
// the program's own (norvane_<language>.qm in the translations folder beside
// the executable, else in the package's data folder) and Qt's (the buttons
// of its standard dialogs). Without one the texts stay as they are written.
// Figures keep the decimal point whatever the language: the number texts
// never go through the locale.
void installTranslations(QCoreApplication& app, const QString& executableDir);
