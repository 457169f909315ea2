#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TMDB;

// The pantry list's entries: the name, a blank, the soft hyphen, a blank
// and the measure. Other windows read a dropped entry back with
// Pantry_Entry_Name.
namespace PantryEntries {
inline const QChar kSoftHyphen{0x00AD};

QString Entry(const QString& name, const QString& measure);
// Every item's entry, in list order.
QStringList All(TMDB& mdb);
// Where an entry goes to keep the list in order.
int insertPosition(const QStringList& entries, const QString& entry);
// The first of count entries that begins with the text, any letter case;
// -1 when none. Reads the entries where they are kept.
int Find(int count, const std::function<QString(int)>& entryAt, const QString& text);
} // namespace Pantry_Entries

// The entry of the item of that name (found without regard to case) with
// the name as given; empty when no item has it.
QString Pantry_List_Entry(TMDB& mdb, const QString& name);
// The part before the last soft hyphen, trimmed; empty without one.
QString Pantry_Entry_Name(const QString& entry);
