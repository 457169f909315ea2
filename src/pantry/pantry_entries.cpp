#include "pantry/pantry_entries.h"

#include "data/folded_keys.h"
#include "data/tmdb.h"

#include <algorithm>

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

QStringList All(TMDB& mdb) {
    QStringList entries;
    // One scan in posting order, then a sort in memory: faster than walking
    // the folded names' index, which reads the table's pages out of order.
    SqlQuery q = mdb.ADO_MAIN.query(
        QStringLiteral("SELECT PANTRY_NAME, PANTRY_MEAS FROM T_Pantry ORDER BY rowid"));
    while (q.next())
        entries << Entry(q.value(0).toString(), q.value(1).toString());
    std::sort(entries.begin(), entries.end(), lessEntry);
    return entries;
}

int Insert_Position(const QStringList& entries, const QString& entry) {
    return int(std::upper_bound(entries.cbegin(), entries.cend(), entry, lessEntry) -
               entries.cbegin());
}

int Find(int count, const std::function<QString(int)>& entryAt, const QString& text) {
    for (int i = 0; i < count; ++i)
        if (entryAt(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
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
