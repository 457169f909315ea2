#pragma once

#include <QString>

// Where the program keeps its three database files and finds what it ships.
namespace ProgramFolder {
// True when the folder holds any of the three database files.
bool holdsDatabaseFiles(const QString& dir);

// The folder of the executable when it holds the database files (a build
// or a portable copy); otherwise the user's data folder. Ends with "/".
QString choose(const QString& executableDir, const QString& userDataDir);

// True when the program should make its files itself: the chosen folder is
// the user's data folder (not the executable's) and holds none of them. A
// folder that holds some keeps the start-up's messages about the others.
// With a shared kitchen's server only the settings file is the user's own:
// the first start is when the folder lacks it.
bool needsFirstStart(const QString& folder, const QString& executableDir, bool onServer = false);

// The user's data folder (the application data location), ending with "/".
QString userDataDir();

// The package's data folder (USDA source files, Getting Started page);
// the environment variable NORVANE_SHARE_DIR overrides it.
QString shippedDataDir();

// A file the program ships (the USDA source files, the Getting Started
// page): beside the executable when it is there, else in the package's
// data folder.
QString shippedFile(const QString& executableDir, const QString& relativePath);
} // namespace ProgramFolder
