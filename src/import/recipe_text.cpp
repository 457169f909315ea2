#include "import/recipe_text.h"

#include "import/code_page_1252.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Code page 437 from 0x80 on: accented letters, signs, lines and boxes, Greek
// and mathematics.
constexpr char16_t Cp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // 0xA0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, // 0xC8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, // 0xD8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, // 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, // 0xE8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, // 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0, // 0xF8
};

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
    if (file.size() > MaxFileSize)
        return fail(error, QStringLiteral("This file is larger than %1 MB, the largest recipe file "
                                          "that can be read.")
                               .arg(MaxFileSize / (1024 * 1024)));
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0'))
        return fail(error, QStringLiteral("This is not a text file."));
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
    return Code_Page_1252::Decode(bytes.constData(), int(bytes.size()));
}

QString decodeCp437(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = uchar(c);
        *out++ = QChar(byte < 0x80 ? char16_t(byte) : Cp437High[byte - 0x80]);
    }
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
