#pragma once

#include "data/db_names.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>

// One household weight of a food: "1 cup" weighs Gm_Wgt grams.
struct UsdaWeight {
    QVariant seq;
    QVariant amount;
    QString measure;
    QVariant grams;
    QString origin;
};

// What the label of a branded food says besides its nutrients.
struct UsdaBrand {
    QString owner;
    QString name;
    QString barcode; // the GTIN or UPC as printed, digits only
    QVariant servingSize;
    QString servingSizeUnit;
    QString householdServing;
    QString category;
};

// One food of a USDA release: its number, its long description, its values
// per 100 g for our 43 USDA columns (catalogue entries 1 to 43, in catalogue
// order; a null value is not measured) and its household weights.
struct UsdaFood {
    QString ndbNo;
    QString description;
    std::array<QVariant, kUsdaNutrientCount> values;
    QList<UsdaWeight> weights;
    std::optional<UsdaBrand> brand;
    QString origin; // file and line, for a message about this food
};

// Where a reader hands what it reads: each food once it is whole, and how
// far it is (a share of 0 to 100 and the rows read so far). A handler may
// throw to stop the reading; the exception passes through read().
struct UsdaReadHandlers {
    std::function<void(const UsdaFood&)> food;
    std::function<void(int percent, qint64 rows)> progress;
};

// A USDA release as some download holds it. A reader for each format; one
// writer (UsdaImport::build) makes the database from any of them. Readers
// hand foods one at a time, so memory does not grow with the release.
class UsdaSource {
public:
    virtual ~UsdaSource() = default;
    // Reads the release; false with a message that names the file and line
    // at fault.
    virtual bool read(const UsdaReadHandlers& handlers, QString* error) = 0;
    // The layout read, such as "SR21" or "SR28"; known once read.
    virtual QString layoutName() const = 0;
    // The release name recorded when the user gives none.
    virtual QString releaseName() const { return layoutName(); }
};

// The reader for the files in that folder, by the files it holds.
std::unique_ptr<UsdaSource> openUsdaSource(const QString& folder);

// Tells the progress handler of each tenth of the way, once.
class UsdaProgress {
public:
    explicit UsdaProgress(const UsdaReadHandlers& handlers) : m_handlers(handlers) {}
    void update(qint64 done, qint64 whole, qint64 rows);
    void finish(qint64 rows);

private:
    const UsdaReadHandlers& m_handlers;
    int m_told = 0;
};
