#pragma once

#include "usda/usda_source.h"

// The USDA Standard Reference "abbreviated" files of a folder (ABBREV.txt,
// FOOD_DES.txt, WEIGHT.txt): one "^"-separated, "~"-quoted record per line,
// Latin-1, read a line at a time. Columns are mapped by their field names through one layout table
// per release, picked by field count.
class SrAbbrevSource : public UsdaSource {
public:
    explicit SrAbbrevSource(const QString& folder) : m_folder(folder) {}

    static QStringList fileNames() {
        return {QStringLiteral("ABBREV.txt"), QStringLiteral("FOOD_DES.txt"),
                QStringLiteral("WEIGHT.txt")};
    }

    bool read(const UsdaReadHandlers& handlers, QString* error) override;
    QString layoutName() const override { return m_layout; }

private:
    void readAll(const UsdaReadHandlers& handlers);

    QString m_folder;
    QString m_layout;
};
