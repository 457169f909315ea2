#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// The text of a recipe file written by another program: read within a size
// limit, decoded from whatever code page wrote it, taken apart into lines.
namespace RecipeText {
// No recipe file comes near this size; refusing larger ones keeps a wrong
// pick in the file dialog from filling the memory.
constexpr qint64 kMaxFileSize = 50 * 1024 * 1024;

// The file's text; false with the reason when it cannot be opened, is larger
// than MaxFileSize or holds a NUL byte (no text file does).
bool readFile(const QString& path, QString* text, QString* error);

// UTF-8 when the bytes are valid UTF-8 (a byte order mark dropped), else
// code page 437 or 1252 by the vote described in the source.
QString decode(const QByteArray& bytes);

// Code page 437, the DOS text of older recipe programs.
QString decodeCp437(const QByteArray& bytes);

// Each line without its break (CR LF, LF or CR); a break at the very end
// starts no line.
void forEachLine(QStringView text, const std::function<void(QStringView)>& take);
QStringList splitLines(const QString& text);

// A recipe's notes: the headings of its ingredient sections, then, after an
// empty line, its directions; blank lines at either end dropped.
QString notesText(const QStringList& sectionHeadings, const QStringList& directions);

// The first whole number written in the text, without leading zeros, as the
// recipe editor takes a serving count ("about 4" gives "4"); empty when there
// is none or it is zero.
QString wholeNumber(QStringView text);
} // namespace RecipeText
