/*
 * Chooses the reader for a folder by the file names found in it, and passes on reading progress in
 * steps of a tenth. A folder with neither layout still gets a source, one whose read() fails with
 * the names that were looked for, so the choice itself cannot fail.
 */
#include "usda/usda_source.h"

#include "usda/fdc_source.h"
#include "usda/sr_abbrev_source.h"

#include <QDir>
#include <QFileInfo>

namespace {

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
    // Calls no handler, and needs a non-null error to write to.
    bool read(const UsdaReadHandlers&, QString* error) override {
        *error = QStringLiteral("%1 holds neither the SR abbreviated files (%2) nor an FDC "
                                "download (%3, with %4)")
                     .arg(QDir::toNativeSeparators(m_folder),
                          SrAbbrevSource::fileNames().join(QStringLiteral(", ")),
                          FdcSource::fileNames().join(QStringLiteral(", ")),
                          FdcSource::dataTypeFileNames().join(QStringLiteral(" or ")));
        return false;
    }
    QString layoutName() const override { return QString(); }

private:
    QString m_folder;
};

} // namespace

std::unique_ptr<UsdaSource> openUsdaSource(const QString& folder) {
    // Tested first, so a folder that holds both layouts is read as FDC; one of the data type files
    // is enough.
    if (holdsAny(folder, FdcSource::dataTypeFileNames()))
        return std::make_unique<FdcSource>(folder);
    if (holdsAny(folder, SrAbbrevSource::fileNames()))
        return std::make_unique<SrAbbrevSource>(folder);
    return std::make_unique<NoUsdaSource>(folder);
}

// Works from totals: 37 of 100 tells 30, and a jump to 58 then tells 50 without telling 40. A
// whole of zero or less tells nothing, which also keeps the division valid.
void UsdaProgress::update(qint64 done, qint64 whole, qint64 rows) {
    if (!m_handlers.progress || whole <= 0)
        return;
    const int tenth = int(qBound(qint64(0), done * 10 / whole, qint64(10)));
    // The last tenth is told by finish(), once every row is in.
    if (tenth > m_told && tenth < 10) {
        m_told = tenth;
        m_handlers.progress(tenth * 10, rows);
    }
}

void UsdaProgress::finish(qint64 rows) {
    if (m_handlers.progress && m_told < 10) {
        // At 10, a second finish() or a late update() stays silent.
        m_told = 10;
        m_handlers.progress(100, rows);
    }
}
