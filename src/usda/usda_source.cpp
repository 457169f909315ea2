/*
 * Chooses the reader for a release folder by the file names found in it. The caller always gets an
 * object, so a folder with neither download is reported through read(), like other import errors.
 */
#include "usda/usda_source.h"

#include "usda/fdc_legacy_source.h"
#include "usda/sr_abbrev_source.h"

#include <QDir>
#include <QFileInfo>

namespace {

// One file is enough to choose a reader; SrAbbrevSource then names a missing companion when it
// reads.
bool holdsAny(const QString& folder, const QStringList& names) {
    for (const QString& name : names)
        if (QFileInfo::exists(QDir(folder).filePath(name)))
            return true;
    return false;
}

// A folder holding neither download: read() says what was looked for.
class NoUsdaSource : public UsdaSource {
public:
    explicit NoUsdaSource(const QString& folder) : m_folder(folder) {}
    bool read(QString* error) override {
        *error = QStringLiteral("%1 holds neither the SR abbreviated files (%2) nor an FDC SR "
                                "Legacy download (%3)")
                     .arg(QDir::toNativeSeparators(m_folder),
                          SrAbbrevSource::fileNames().join(QStringLiteral(", ")),
                          FdcLegacySource::fileNames().join(QStringLiteral(", ")));
        return false;
    }
    // The accessors stay empty, whether or not read() was called.
    QString layoutName() const override { return QString(); }
    const QList<UsdaFood>& foods() const override { return m_none; }
    const QList<UsdaWeight>& weights() const override { return m_noWeights; }

private:
    QString m_folder;
    QList<UsdaFood> m_none;
    QList<UsdaWeight> m_noWeights;
};

} // namespace

std::unique_ptr<UsdaSource> openUsdaSource(const QString& folder) {
    // Tested first, so a folder holding files of both downloads is read as FDC.
    if (holdsAny(folder, FdcLegacySource::fileNames()))
        return std::make_unique<FdcLegacySource>(folder);
    if (holdsAny(folder, SrAbbrevSource::fileNames()))
        return std::make_unique<SrAbbrevSource>(folder);
    return std::make_unique<NoUsdaSource>(folder);
}
