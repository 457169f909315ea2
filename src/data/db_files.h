#pragma once

#include <QString>
#include <QStringList>

// The three database files that sit beside the program.
enum class DbKind { Main, Cust, Usda };

namespace DbFiles {
QString fileName(DbKind kind);
// In the order the start-up checks them: MAIN, CUST, USDA.
QList<DbKind> allKinds();
} // namespace DbFiles

// The one password of the three files, kept outside them: the environment
// variable NORVANE_DB_PASSWORD, else Database/Password of the program's
// settings file, else the shipped default. Never logged or shown.
QString Database_Password();
