#include "usda/usda_source.h"

#include "usda/sr_abbrev_source.h"

std::unique_ptr<UsdaSource> openUsdaSource(const QString& folder) {
    return std::make_unique<SrAbbrevSource>(folder);
}
