#pragma once

#include <QCommandLineOption>

// The options naming a USDA release to read, shared by create and import-usda.
QCommandLineOption usdaSourceOption();
QCommandLineOption releaseOption();
