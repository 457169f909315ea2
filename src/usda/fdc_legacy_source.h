#pragma once

#include "usda/usda_source.h"

class CsvTable;

// A USDA FoodData Central "SR Legacy" download: food.csv, sr_legacy_food.csv,
// nutrient.csv, food_nutrient.csv, food_portion.csv and measure_unit.csv,
// columns found by their header names. Nutrients are matched by their SR
// nutrient number, foods keep their five-digit NDB number.
class FdcLegacySource : public UsdaSource {
public:
    explicit FdcLegacySource(const QString& folder) : m_folder(folder) {}

    // The files that tell this download from others.
    static QStringList fileNames();

    bool read(QString* error) override;
    QString layoutName() const override { return QStringLiteral("SR Legacy"); }
    // "SR Legacy" and the latest publication date of the foods.
    QString releaseName() const override;
    const QList<UsdaFood>& foods() const override { return m_foods; }
    const QList<UsdaWeight>& weights() const override { return m_weights; }

private:
    bool load(CsvTable& table, const QString& name, const QStringList& columns, QString* error);

    QString m_folder;
    QString m_published;
    QList<UsdaFood> m_foods;
    QList<UsdaWeight> m_weights;
};
