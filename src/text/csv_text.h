#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The comma-separated text of an exported grid or list.
namespace CsvText {
// One line per row, header and empty rows included. A cell holding a blank,
// a double quote, a comma or a control character is quoted with its quotes
// doubled; then blanks right after any quote are removed.
QString fromGrid(const QList<QStringList>& rows);
// One quoted line per item, the item as it stands (quotes and blanks kept).
QString fromList(const QStringList& items);
// The text in the system's encoding, as the file holds it.
QByteArray encoded(const QString& text);
} // namespace Csv_Text

// The file name proposed for a title: ".csv" appended unless the title
// already contains ".csv" (letter case counts).
QString proposedCsvName(const QString& title);

// The folder part of a file name with its trailing separator; empty when none.
QString folderPart(const QString& fileName);

// Writes the whole file or nothing: an error leaves no partial file, and a
// symlink at path is replaced, not followed.
bool writeFileWhole(const QString& path, const QByteArray& bytes);
