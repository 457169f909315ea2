#pragma once

#include <QString>
#include <QStringList>

// The three database files that sit beside the program.
enum class DbKind { Main, Cust, Usda };

namespace DbFiles {
QString fileName(DbKind kind);
// In the order the start-up checks them: MAIN, CUST, USDA.
QList<DbKind> allKinds();
// The files the folder lacks, in that order.
QList<DbKind> missingIn(const QString& dir);
} // namespace DbFiles
