#include "pantry/pantry_entries.h"

#include "data/folded_keys.h"
#include "data/tmdb.h"

#include <algorithm>
#include <vector>

namespace Pantry_Entries {

QString Entry(const QString& name, const QString& measure) {
    return name + QLatin1Char(' ') + Soft_Hyphen + QLatin1Char(' ') + measure;
}

namespace {

// By name (letter case ignored, then exact), then by measure: compared
// whole, "Apple pie" would sort before "Apple", since the soft hyphen that
// ends a name compares after every letter.
bool lessEntry(const QString& a, const QString& b) {
    const QString separator = QStringLiteral(" ") + Soft_Hyphen + QLatin1Char(' ');
    const qsizetype aEnd = a.lastIndexOf(separator), bEnd = b.lastIndexOf(separator);
    const QString aName = aEnd < 0 ? a : a.left(aEnd), bName = bEnd < 0 ? b : b.left(bEnd);
    if (aName != bName)
        return Less_Ignoring_Case(aName, bName);
    return Less_Ignoring_Case(a.mid(aName.size()), b.mid(bName.size()));
}

} // namespace

namespace {
// An entry with its sort keys folded once, not at every comparison.
struct SortedEntry {
    QString foldedName;
    QString name;
    QString foldedMeasure;
    QString measure;

    // The order of lessEntry.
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
} // namespace

QStringList All(TMDB& mdb) {
    // One scan in posting order, then a sort in memory: faster than walking
    // the folded names' index, which reads the table's pages out of order.
    std::vector<SortedEntry> sorted;
    SqlQuery q = mdb.ADO_MAIN.query(
        QStringLiteral("SELECT PANTRY_NAME, PANTRY_MEAS FROM T_Pantry ORDER BY rowid"));
    while (q.next()) {
        QString name = q.value(0).toString();
        QString measure = q.value(1).toString();
        sorted.push_back(
            {name.toCaseFolded(), std::move(name), measure.toCaseFolded(), std::move(measure)});
    }
    std::sort(sorted.begin(), sorted.end());
    QStringList entries;
    entries.reserve(qsizetype(sorted.size()));
    for (const SortedEntry& entry : sorted)
        entries << Entry(entry.name, entry.measure);
    return entries;
}

int Insert_Position(const QStringList& entries, const QString& entry) {
    return int(std::upper_bound(entries.cbegin(), entries.cend(), entry, lessEntry) -
               entries.cbegin());
}

int Find(int count, const std::function<QString(int)>& entryAt, const QString& text) {
    // A text that may run past a name into the separator (" ", soft hyphen,
    // measure) can begin an entry before the names it sorts after: those
    // few are looked for one by one.
    if (text.contains(Soft_Hyphen) || text.endsWith(QLatin1Char(' '))) {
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

} // namespace Pantry_Entries

QString Pantry_List_Entry(TMDB& mdb, const QString& name) {
    const QVariant measure = mdb.ADO_MAIN.scalar(
        QStringLiteral("SELECT PANTRY_MEAS FROM T_Pantry WHERE PANTRY_NAME_KEY = ? ORDER BY rowid"
                       " LIMIT 1"),
        {Fold_Key(name)});
    return measure.isValid() ? Pantry_Entries::Entry(name, measure.toString()) : QString();
}

QString Pantry_Entry_Name(const QString& entry) {
    const int hyphen = int(entry.lastIndexOf(Pantry_Entries::Soft_Hyphen));
    return hyphen < 0 ? QString() : entry.left(hyphen).trimmed();
}
