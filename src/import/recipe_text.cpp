#include "import/recipe_text.h"

#include "import/code_page_1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

namespace {

bool isCp437Line(uchar byte) {
    return byte >= 0xB0 && byte <= 0xDF;
}

// Code page 437's Latin letters; its Greek ones are left out, as recipes do
// not use them and 1252's lower-case letters share their bytes.
bool isCp437Letter(uchar byte) {
    return (byte >= 0x80 && byte <= 0x9A) || (byte >= 0xA0 && byte <= 0xA5);
}

// Code page 1252's letters, and the ellipsis, curly quotes and dashes that
// stand in running text between letters.
bool isCp1252WordByte(uchar byte) {
    if (byte >= 0xC0)
        return byte != 0xD7 && byte != 0xF7; // × and ÷
    switch (byte) {
    case 0x85:
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x91:
    case 0x92:
    case 0x93:
    case 0x94:
    case 0x96:
    case 0x97:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
    case 0xAA:
    case 0xB5:
    case 0xBA:
        return true;
    default:
        return false;
    }
}

// Text that is not UTF-8 came from Windows (code page 1252) or DOS (code
// page 437). Each byte above 0x7F votes for the code page in which it reads
// inside a word; a byte of 437's lines and boxes (0xB0..0xDF) next to
// another one votes for 437 alone, as lines are drawn in runs. 437 wins only
// with more votes: a tie, or no vote at all, is 1252.
bool readsAsCp437(const QByteArray& bytes) {
    int dos = 0;
    int windows = 0;
    const int size = int(bytes.size());
    for (int i = 0; i < size; ++i) {
        const auto byte = uchar(bytes[i]);
        if (byte < 0x80)
            continue;
        const bool drawn =
            isCp437Line(byte) && ((i > 0 && isCp437Line(uchar(bytes[i - 1]))) ||
                                  (i + 1 < size && isCp437Line(uchar(bytes[i + 1]))));
        if (drawn) {
            ++dos;
            continue;
        }
        dos += isCp437Letter(byte) ? 1 : 0;
        windows += isCp1252WordByte(byte) ? 1 : 0;
    }
    return dos > windows;
}

bool fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

} // namespace

namespace RecipeText {

bool readFile(const QString& path, QString* text, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, file.errorString());
    // Checked before reading, so a huge file is never loaded.
    if (file.size() > kMaxFileSize)
        return fail(error,
                    QCoreApplication::translate(
                        "RecipeText", "This file is larger than %1 MB, the largest recipe file "
                                      "that can be read.")
                        .arg(kMaxFileSize / (1024 * 1024)));
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0'))
        return fail(error, QCoreApplication::translate("RecipeText", "This is not a text file."));
    if (text)
        *text = decode(bytes);
    return true;
}

QString decode(const QByteArray& bytes) {
    // Stateless, so a sequence cut short at the end is an error too.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QByteArray bom("\xEF\xBB\xBF");
    QString text = utf8(bytes.startsWith(bom) ? bytes.mid(bom.size()) : bytes);
    if (!utf8.hasError())
        return text;
    if (readsAsCp437(bytes))
        return decodeCp437(bytes);
    return CodePage1252::decode(bytes.constData(), int(bytes.size()));
}

QString decodeCp437(const QByteArray& bytes) {
    QStringDecoder dos("IBM437");
    QString text = dos.decode(bytes);
    // The library's table swaps three control bytes (0x1A, 0x1C, 0x7F) the
    // IBM way; a DOS text means them as ASCII, like every byte below 0x80.
    for (qsizetype i = 0; i < text.size() && i < bytes.size(); ++i)
        if (uchar(bytes[i]) < 0x80)
            text[i] = QChar(char16_t(uchar(bytes[i])));
    return text;
}

void forEachLine(QStringView text, const std::function<void(QStringView)>& take) {
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        take(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size)
        take(text.mid(start));
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    forEachLine(text, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

QString notesText(const QStringList& sectionHeadings, const QStringList& directions) {
    QStringList lines = sectionHeadings;
    qsizetype first = 0;
    qsizetype end = directions.size();
    while (first < end && directions[first].trimmed().isEmpty())
        ++first;
    while (end > first && directions[end - 1].trimmed().isEmpty())
        --end;
    if (!lines.isEmpty() && first < end)
        lines.append(QString());
    lines += directions.mid(first, end - first);
    return lines.join(QLatin1Char('\n'));
}

QString wholeNumber(QStringView text) {
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    qsizetype begin = 0;
    while (begin < text.size() && !isDigit(text[begin]))
        ++begin;
    qsizetype end = begin;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    while (begin < end && text[begin] == QLatin1Char('0'))
        ++begin;
    return text.mid(begin, end - begin).toString();
}

} // namespace RecipeText
