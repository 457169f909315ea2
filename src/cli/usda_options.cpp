/*
 * Builds the two options afresh on each call, so that commands share one spelling; neither has a
 * default, so value() is empty when the user leaves it out.
 */
#include "cli/usda_options.h"

QCommandLineOption usdaSourceOption() {
    return QCommandLineOption(
        QStringLiteral("usda-source"),
        QStringLiteral("Folder holding ABBREV.txt, FOOD_DES.txt and WEIGHT.txt, or the "
                       "CSV files of an FDC SR Legacy download."),
        QStringLiteral("folder"));
}

QCommandLineOption releaseOption() {
    return QCommandLineOption(QStringLiteral("release"),
                              QStringLiteral("Release name of the USDA data, such as SR28."),
                              QStringLiteral("name"));
}
