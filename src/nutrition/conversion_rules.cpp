#include "nutrition/conversion_rules.h"

#include "data/tmdb.h"

namespace {

// Filters T_Meas on the name and walks the conversion rows of the one
// measurement found; two names equal without regard to case find none.
template <typename Visit>
int walkConversions(TMDB& mdb, const QString& from, Visit visit) {
    mdb.T_MEAS->setFilter(TableFilter::equalsIgnoringCase(QStringLiteral("MEAS_NAME"), from));
    const int found = mdb.T_MEAS->count();
    if (found == 1)
        for (bool more = mdb.T_MEAS_CONV->first(); more; more = mdb.T_MEAS_CONV->next())
            visit(*mdb.T_MEAS_CONV);
    mdb.T_MEAS->clearFilter();
    return found;
}

} // namespace

bool Can_Convert(TMDB& mdb, const QString& from, const QString& to) {
    bool answer = false;
    const int found = walkConversions(mdb, from, [&](DbTable& conversion) {
        if (conversion.text(QStringLiteral("MEAS_CONV_MEAS")) == to)
            answer = true;
    });
    if (found == 1 && from == to)
        answer = true;
    return answer;
}

double Conv_Factor(TMDB& mdb, const QString& from, const QString& to) {
    double factor = 0;
    walkConversions(mdb, from, [&](DbTable& conversion) {
        if (conversion.text(QStringLiteral("MEAS_CONV_MEAS")) == to)
            factor = conversion.real(QStringLiteral("MEAS_CONV_FACTOR")); // the last match wins
    });
    if (from == to)
        factor = 1;
    return factor;
}

bool Can_Convert(const QString& from, const QString& to) { return MDB && Can_Convert(*MDB, from, to); }

double Conv_Factor(const QString& from, const QString& to) { return MDB ? Conv_Factor(*MDB, from, to) : 0; }
