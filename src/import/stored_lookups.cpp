#include "import/stored_lookups.h"

#include "data/tmdb.h"
#include "pantry/pantry_entries.h"

MeasureLookup storedMeasureLookup(TMDB& mdb) {
    return measureLookupOf(mdb.queryMeasNames(false));
}

PantryLookup storedPantryLookup(TMDB& mdb) {
    QList<PantryItemName> items;
    for (const QString& entry : PantryEntries::All(mdb)) {
        const QString name = Pantry_Entry_Name(entry);
        // The entry is the name, a blank, the soft hyphen, a blank and the measure.
        items.append(PantryItemName{
            name, entry.mid(entry.lastIndexOf(PantryEntries::kSoftHyphen) + 1).trimmed()});
    }
    return pantryLookupOf(items);
}
