#pragma once

#include <QString>
#include <optional>

class SqlDatabase;

// Every record a user opens and saves carries a version that each write of
// it raises by one. A save names the version it opened, and finds the row
// at that version or writes nothing: a save never overwrites what another
// station (or program) saved since.
namespace RowVersions {

inline const QString kColumn = QStringLiteral("rowVersion");

// What came between the opening and the save of a record.
enum class Conflict {
    None,    // nobody else wrote it
    Changed, // saved elsewhere: the stored row is not what was opened
    Deleted, // deleted elsewhere
    Failed,  // the database could not tell (its last error says why)
};

// What a save knows of the stored row it rewrites. In: the version the
// record was opened at (none: an import or a tool's write, which does not
// check). Out: what came between, and after a save the version stored.
struct Stamp {
    std::optional<qint64> opened;
    Conflict conflict = Conflict::None;
    qint64 saved = 0;
};

// Raises the version of the row whose key is id, inside the caller's
// transaction, when it still holds the version it was opened at (any, for
// none). The rows the engine reports changed tell: none means another
// station's save or delete came first.
Conflict claim(SqlDatabase& db, const QString& table, const QString& keyColumn, qint64 id,
               std::optional<qint64> opened);
// What the stored row tells a save opened at the given version that wrote
// nothing: saved elsewhere, deleted, or (the version still the one opened)
// none.
Conflict storedConflict(SqlDatabase& db, const QString& table, const QString& keyColumn,
                        qint64 id, std::optional<qint64> opened);
// The start of every save of a stored record, in its transaction: claims
// the row for the save. With a stamp, a row saved or deleted elsewhere
// since it was opened stops the save (the stamp says which, why names the
// record); without one (an import, a tool) the version is raised whatever
// it was, and a row that is gone is the caller's to store anew. False when
// the save must stop, why then set.
bool claimForSave(SqlDatabase& db, const QString& table, const QString& keyColumn, qint64 id,
                  const QString& name, Stamp* stamp, QString* why);
// What a save of a new row tells its stamp: it starts at the first version.
inline void stampNew(Stamp* stamp) {
    if (stamp)
        *stamp = Stamp{1, Conflict::None, 1};
}
// The stored version of the row; none when it is gone or could not be read.
std::optional<qint64> versionOf(SqlDatabase& db, const QString& table, const QString& keyColumn,
                                qint64 id);

// What the user is told of a conflict, naming the record: "Pancakes was
// deleted at another station." Empty for none.
QString conflictText(Conflict conflict, const QString& name);

// The first of "Name (2)", "Name (3)" ... that no row of the table holds,
// names compared by their folded key.
QString firstFreeName(SqlDatabase& db, const QString& table, const QString& nameKeyColumn,
                      const QString& name);

} // namespace RowVersions
