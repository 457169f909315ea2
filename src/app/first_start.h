#pragma once

#include <QString>

class RunContext;

// The first start of an installed program: the user's data folder lacks
// its database files, so they are made from the shipped USDA files with the
// database tool's own code, showing progress, and the user is told once
// where the data lives. False (after saying why) when they cannot be made.
// For a shared kitchen on a server only the user's settings file is made.
bool makeUserDataFolder(RunContext& run, const QString& folder, const QString& usdaSource,
                        const QString& password, bool onServer = false);
