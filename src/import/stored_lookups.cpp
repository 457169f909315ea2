#include "import/stored_lookups.h"

#include "data/tmdb.h"
#include "pantry/pantry_entries.h"

MeasureLookup storedMeasureLookup(TMDB& mdb) {
    return measureLookupOf(mdb.Query_Meas_Names(false));
}

PantryLookup storedPantryLookup(TMDB& mdb) {
    QList<PantryItemName> items;
    for (const QString& entry : Pantry_Entries::All(mdb)) {
        const QString name = Pantry_Entry_Name(entry);
        // The entry is the name, a blank, the soft hyphen, a blank and the measure.
        items.append(PantryItemName{
            name, entry.mid(entry.lastIndexOf(Pantry_Entries::Soft_Hyphen) + 1).trimmed()});
    }
    return pantryLookupOf(items);
}
