#include "data/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

QString plainNumberText(double value) {
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    // 15 significant digits, exactly as printf's "%.14e" gives them in the C
    // locale; to_chars needs neither the locale nor printf's slow path.
    char scientific[32];
    char* const end = std::to_chars(scientific, scientific + sizeof scientific - 1,
                                    std::fabs(value), std::chars_format::scientific, 14)
                          .ptr;
    *end = '\0'; // for atoi below
    // scientific: d.dddddddddddddde[+-]xx
    const char* const e = std::find(scientific, end, 'e');
    char digits[16];
    int count = 0;
    for (const char* p = scientific; p < e; ++p)
        if (*p != '.')
            digits[count++] = *p;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    // The value is 0.d1d2... * 10^(exponent + 1).
    const int pointAt = std::atoi(e + 1) + 1;
    // At most "-0." and 323 zeros before 15 digits, or 309 digits.
    char text[400];
    int length = 0;
    const auto put = [&](const char* from, int size) {
        std::memcpy(text + length, from, size_t(size));
        length += size;
    };
    const auto zeros = [&](int size) {
        std::memset(text + length, '0', size_t(size));
        length += size;
    };
    if (value < 0)
        text[length++] = '-';
    if (pointAt <= 0) {
        put("0.", 2);
        zeros(-pointAt);
        put(digits, count);
    } else if (pointAt >= count) {
        put(digits, count);
        zeros(pointAt - count);
    } else {
        put(digits, pointAt);
        text[length++] = '.';
        put(digits + pointAt, count - pointAt);
    }
    return QString::fromLatin1(text, length);
}
