#include "usda/usda_search.h"

#include "data/db_names.h"
#include "data/tmdb.h"

namespace UsdaSearch {

QString likePattern(const QString& text) {
    QString pattern;
    for (QChar c : text) {
        if (c == QLatin1Char('*'))
            pattern += QLatin1Char('%');
        else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\') + c;
        else
            pattern += c;
    }
    return pattern + QLatin1Char('%');
}

void apply(TMDB& mdb, const QString& text) {
    if (text.isEmpty())
        mdb.T_DESC->clearFilter();
    else
        mdb.T_DESC->setFilter(TableFilter::likeIgnoringCase(DbNames::kLongDesc, likePattern(text)));
}

QString noMatchHint(const QString& text) {
    if (text.isEmpty() || text.contains(QLatin1Char('*')))
        return QString();
    return QStringLiteral("No food begins with \"%1\"; type *%1 to find it anywhere").arg(text);
}

} // namespace UsdaSearch
