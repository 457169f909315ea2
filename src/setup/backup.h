#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;
class SqlDatabase;

// The user's own data as one JSON document, and back.
//
// The document: {"format": "norvane-backup", "version": 1, "main": {...},
// "settings": {...}}. "main" and "settings" map each table of the main and
// the settings file (pantry items with their 45 values, cost and date;
// measurements and their conversions; recipes and their lines; meals;
// groups; the settings row with the nutrient list; the saved window layout
// and nutrient names) to {"columns": [names], "rows": [[values]]}, rows in
// stored order, values as JSON null, numbers and strings. The USDA data is
// not part of it: a restore builds it afresh from a USDA release. Both ways
// go row by row, so neither holds the document whole: it is the text
// QJsonDocument's indented form gives the same tree, byte for byte.
namespace Backup {

inline const QString kFormatName = QStringLiteral("norvane-backup");
constexpr int kFormatVersion = 1;

const QStringList& mainTables();
const QStringList& settingsTables();

// Writes the document of the two files to out; false with error set when one
// cannot be read or out cannot be written.
bool write(SqlDatabase& main, SqlDatabase& settings, QIODevice& out, QString* error);
// The same document in memory; empty with error set.
QByteArray write(SqlDatabase& main, SqlDatabase& settings, QString* error);

// Replaces every row of the backed-up tables of the two (fresh) files with
// the document's: both files are filled, their row counts checked against
// the document, and only then committed. Refused, with the reason and
// nothing written, for another format or version (or one that is no whole
// number), or a document that names a table or column the files do not
// have, holds values of another shape, lacks the one settings row or gives
// a name a folded twin that is not its fold. Whole numbers stay whole (ids
// beyond 2^53 too).
// The document is read from its device as the rows are written, in one
// transaction on each file; a document that is no JSON is refused with the
// reason and its offset.
bool restore(QIODevice& document, SqlDatabase& main, SqlDatabase& settings, QString* error);
bool restore(const QByteArray& document, SqlDatabase& main, SqlDatabase& settings, QString* error);

// The main part alone into the made, empty tables of main, within the
// caller's transaction, checked as restore checks it and read as it is
// written (a kitchen on a server, whose settings stay in each user's own
// file); the settings part is passed over.
bool restoreMain(QIODevice& document, SqlDatabase& main, QString* error);

// The tables of the USDA data, in the order they are filled.
QStringList usdaTables();

// Copies every row of tables from one database to another whose tables are
// made and empty, in posting order, each row written as it is read, within
// the caller's transactions; columns are matched as a restore matches them.
// counts gets "TABLE: N rows" for each. False with the reason at the first
// failure.
bool copyTables(SqlDatabase& from, SqlDatabase& to, const QStringList& tables, QStringList* counts,
                QString* error);

} // namespace Backup
