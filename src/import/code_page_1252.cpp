/*
 * Converts between code page 1252 bytes and QString, one byte to one UTF-16 unit. Both directions
 * share one table for the 32 bytes that differ from Latin-1.
 */
#include "import/code_page_1252.h"

namespace {
// 0x80..0x9F; 0 where the code page leaves the byte undefined (kept as is).
constexpr char16_t Upper_Controls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

namespace Code_Page_1252 {

QString Decode(const char* text, int length) {
    QString result(length, Qt::Uninitialized);
    QChar* out = result.data();
    for (int i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Byte 0x80 maps to U+20AC; 0x81 finds 0 in the table and stays U+0081.
        const char16_t mapped = byte >= 0x80 && byte <= 0x9F ? Upper_Controls[byte - 0x80] : 0;
        out[i] = QChar(mapped ? mapped : char16_t(byte));
    }
    return result;
}

QByteArray Encode(const QString& text) {
    QByteArray result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        char byte = '?';
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            byte = char(unit);
        } else {
            // A zero entry cannot match, as unit 0 was taken by the branch above. A unit not found
            // keeps '?', so a character outside the basic plane, two units long, gives two of
            // them.
            for (int i = 0; i < 32; ++i)
                if (Upper_Controls[i] == unit)
                    byte = char(0x80 + i);
        }
        result.append(byte);
    }
    return result;
}

} // namespace Code_Page_1252
