#include "pantry/pantry_entries.h"

#include "data/db_names.h"
#include "data/folded_keys.h"
#include "data/tmdb.h"

#include <algorithm>
#include <vector>

namespace PantryEntries {

QString entry(const QString& name, const QString& measure) {
    return name + QLatin1Char(' ') + kSoftHyphen + QLatin1Char(' ') + measure;
}

namespace {

// The list's order: by name (letter case ignored, then exact), then by
// measure the same way; compared whole, "Apple pie" would sort before
// "Apple", since the soft hyphen that ends a name compares after every
// letter. The keys are folded once, not at every comparison.
struct SortedEntry {
    QString foldedName;
    QString name;
    QString foldedMeasure;
    QString measure;

    SortedEntry(QString itemName, QString itemMeasure)
        : foldedName(itemName.toCaseFolded()), name(std::move(itemName)),
          foldedMeasure(itemMeasure.toCaseFolded()), measure(std::move(itemMeasure)) {}

    // An entry of the list taken apart.
    static SortedEntry of(const QString& entry) {
        const QString separator = QStringLiteral(" ") + kSoftHyphen + QLatin1Char(' ');
        const qsizetype end = entry.lastIndexOf(separator);
        return end < 0 ? SortedEntry(entry, QString())
                       : SortedEntry(entry.left(end), entry.mid(end + separator.size()));
    }

    bool operator<(const SortedEntry& other) const {
        if (int c = foldedName.compare(other.foldedName); c != 0)
            return c < 0;
        if (int c = name.compare(other.name); c != 0)
            return c < 0;
        if (int c = foldedMeasure.compare(other.foldedMeasure); c != 0)
            return c < 0;
        return measure < other.measure;
    }
};

bool lessEntry(const QString& a, const QString& b) {
    return SortedEntry::of(a) < SortedEntry::of(b);
}

} // namespace

QStringList all(TMDB& mdb) {
    // Read from the index of names with their measures alone, never the
    // table's wide rows, then put in the list's own order (which differs from
    // the index's only where UTF-8 and UTF-16 order characters apart).
    std::vector<SortedEntry> sorted;
    SqlQuery q = mdb.ADO_MAIN.query(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4, %1, %2")
                                        .arg(DbNames::kPantryName, DbNames::kPantryMeas,
                                             DbNames::kPantry, DbNames::kPantryNameKey));
    while (q.next())
        sorted.emplace_back(q.value(0).toString(), q.value(1).toString());
    std::sort(sorted.begin(), sorted.end());
    QStringList entries;
    entries.reserve(qsizetype(sorted.size()));
    for (const SortedEntry& entry : sorted)
        entries << PantryEntries::entry(entry.name, entry.measure);
    return entries;
}

int insertPosition(const QStringList& entries, const QString& entry) {
    return int(std::upper_bound(entries.cbegin(), entries.cend(), entry, lessEntry) -
               entries.cbegin());
}

int find(int count, const std::function<QString(int)>& entryAt, const QString& text) {
    // A text that may run past a name into the separator (" ", soft hyphen,
    // measure) can begin an entry before the names it sorts after: those
    // few are looked for one by one.
    if (text.contains(kSoftHyphen) || text.endsWith(QLatin1Char(' '))) {
        for (int i = 0; i < count; ++i)
            if (entryAt(i).startsWith(text, Qt::CaseInsensitive))
                return i;
        return -1;
    }
    // Otherwise an entry begins with the text when its name does, and the
    // names that do follow one another from the first name not before it.
    const QString folded = text.toCaseFolded();
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (Pantry_Entry_Name(entryAt(middle)).toCaseFolded() < folded)
            low = middle + 1;
        else
            high = middle;
    }
    return low < count && entryAt(low).startsWith(text, Qt::CaseInsensitive) ? low : -1;
}

} // namespace PantryEntries

QString Pantry_List_Entry(TMDB& mdb, const QString& name) {
    const QVariant measure =
        mdb.ADO_MAIN.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4 LIMIT 1")
                                .arg(DbNames::kPantryMeas, DbNames::kPantry,
                                     DbNames::kPantryNameKey, DbNames::kPantryId),
                            {foldKey(name)});
    return measure.isValid() ? PantryEntries::entry(name, measure.toString()) : QString();
}

QString Pantry_Entry_Name(const QString& entry) {
    const int hyphen = int(entry.lastIndexOf(PantryEntries::kSoftHyphen));
    return hyphen < 0 ? QString() : entry.left(hyphen).trimmed();
}
