#pragma once

#include <QList>
#include <QString>

// Names looked up without regard to case keep a stored, case-folded twin
// column, indexed with SQLite's own collation, so the files need nothing
// but a stock SQLite to read, query and check. The data module fills the
// twin on every write of the name.
struct FoldedKey {
    QString table;
    QString column;
    QString keyColumn;
};

const QList<FoldedKey>& foldedKeys();

// The twin of a column (names compared without regard to letter case); empty when none.
QString foldedKeyColumn(const QString& table, const QString& column);

// The folded text stored in a twin column; Unicode-wide, so "Crème" and "crème" agree.
QString foldKey(const QString& text);

// The order of the sorted lists (pantry, recipes): letter case ignored, then
// the exact text, so names that differ only in case keep a fixed order.
bool lessIgnoringCase(const QString& a, const QString& b);
