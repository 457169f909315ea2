#pragma once

#include "data/db_names.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>

// One food of a USDA release: its number, its long description and its
// values per 100 g for our 43 USDA columns (catalogue entries 1 to 43, in
// catalogue order; a null value is not measured).
struct UsdaFood {
    QString ndbNo;
    QString description;
    std::array<QVariant, kUsdaNutrientCount> values;
    QString origin; // file and line, for a message about this food
};

// One household weight of a food: "1 cup" weighs Gm_Wgt grams.
struct UsdaWeight {
    QString ndbNo;
    QVariant seq;
    QVariant amount;
    QString measure;
    QVariant grams;
    QString origin;
};

// A USDA release as some download holds it. A reader for each format; one
// writer (UsdaImport::build) makes the database from any of them.
class UsdaSource {
public:
    virtual ~UsdaSource() = default;
    // Reads the whole release; false with a message that names the file and
    // line at fault.
    virtual bool read(QString* error) = 0;
    // The layout read, such as "SR21" or "SR28".
    virtual QString layoutName() const = 0;
    // The release name recorded when the user gives none.
    virtual QString releaseName() const { return layoutName(); }
    virtual const QList<UsdaFood>& foods() const = 0;
    virtual const QList<UsdaWeight>& weights() const = 0;
};

// The reader for the files in that folder, by the files it holds.
std::unique_ptr<UsdaSource> openUsdaSource(const QString& folder);
