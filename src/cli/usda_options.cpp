/*
 * Builds the command-line options that describe USDA source data, so that commands sharing them
 * show the same names and help. These are free functions without a class's tr(), so they name the
 * translation context themselves.
 */
#include "cli/usda_options.h"

#include <QCoreApplication>

QCommandLineOption usdaSourceOption() {
    return QCommandLineOption(
        QStringLiteral("usda-source"),
        QCoreApplication::translate(
            "UsdaOptions", "Folder holding ABBREV.txt, FOOD_DES.txt and WEIGHT.txt, or the "
                           "CSV files of an FDC download (SR Legacy, Foundation, Branded or a Full "
                           "Download). import-usda takes it more than once to load several "
                           "releases into one file; a food in two is kept from the first."),
        QStringLiteral("folder"));
}

// No default is given, so value() is empty when the option is left out.
QCommandLineOption releaseOption() {
    return QCommandLineOption(
        QStringLiteral("release"),
        QCoreApplication::translate("UsdaOptions", "Release name of the USDA data, such as SR28."),
        QStringLiteral("name"));
}
