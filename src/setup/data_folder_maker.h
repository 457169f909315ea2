#pragma once

#include "data/db_files.h"

#include <QString>
#include <QStringList>
#include <functional>

// Makes the database files a folder lacks: the USDA database from the USDA
// source files, then the main and settings databases with their seed data.
// An existing file is never touched.
namespace DataFolderMaker {
struct Result {
    bool ok = true;
    QStringList done;   // "Created <path>", "Imported ..."
    QStringList errors; // each names its file
};

// step(text, index, count, percent) before each file that is made (percent
// 0), and while the USDA file is built, with how far that step is.
using Step = std::function<void(const QString& text, int index, int count, int percent)>;

// The USDA release recorded in a USDA database; empty when it cannot be read.
QString usdaRelease(const QString& usdaPath, const QString& password);

// Only the kinds given are made (a shared kitchen's user needs the settings
// file alone: the main and USDA data are on the server).
Result makeMissing(const QString& dir, const QString& usdaSource, const QString& release,
                   const QString& password, const Step& step = {},
                   const QList<DbKind>& kinds = DbFiles::allKinds());
} // namespace DataFolderMaker
