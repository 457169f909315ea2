/*
 * Builds the ingredient split's lookups from stored names; pantry entries are first reduced to
 * names by Pantry_Entry_Name.
 */
#include "import/stored_lookups.h"

#include "data/tmdb.h"
#include "pantry/pantry_entries.h"

MeasureLookup storedMeasureLookup(TMDB& mdb) {
    return measureLookupOf(mdb.Query_Meas_Names(false));
}

PantryLookup storedPantryLookup(TMDB& mdb) {
    QStringList names;
    for (const QString& entry : Pantry_Entries::All(mdb))
        names << Pantry_Entry_Name(entry);
    return pantryLookupOf(names);
}
