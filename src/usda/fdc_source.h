#pragma once

#include "usda/usda_source.h"

#include <QHash>
#include <QStringList>

class CsvStream;

// A USDA FoodData Central CSV download: "SR Legacy", "Foundation Foods",
// "Branded Foods", or a "Full Download" folder holding several of them.
// food.csv's data_type picks each food's reader (a data type is read when
// its file, such as branded_food.csv, is in the folder); nutrients are
// matched by their SR nutrient number and stay per 100 g as published.
// Foods with an NDB number keep it; the others are keyed by fdcKey().
class FdcSource : public UsdaSource {
public:
    explicit FdcSource(const QString& folder) : m_folder(folder) {}

    // The files every FDC download holds.
    static QStringList fileNames();
    // The file of each data type read: one of them tells an FDC download.
    static QStringList dataTypeFileNames();
    // The key of a food without an NDB number: above every five-digit NDB
    // number, so the two can never collide.
    static constexpr qint64 kFdcKeyOffset = 1000000000;
    static QString fdcKey(qint64 fdcId) { return QString::number(kFdcKeyOffset + fdcId); }

    bool read(const UsdaReadHandlers& handlers, QString* error) override;
    // "SR Legacy", "Foundation", "Branded" or several joined with " + ".
    QString layoutName() const override { return m_layout; }
    // The layout and the latest publication date of the foods.
    QString releaseName() const override;

private:
    void readAll(const UsdaReadHandlers& handlers);
    QHash<qint64, int> ndbNumbers(const QString& fileName, bool required) const;
    QString path(const QString& name) const;

    QString m_folder;
    QString m_layout;
    QString m_published;
};
