#include "data/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

QString Plain_Number_Text(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == 0)
        return QStringLiteral("0");
    // %.14e gives exactly 15 significant digits, independent of locale only
    // for the digits; the point is taken from our own parse below.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    // buffer: d[.]dddddddddddddde[+-]xx; the separator may be locale-specific.
    QString digits;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += QLatin1Char(*p);
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    // The value is 0.d1d2... * 10^(exponent + 1).
    const int pointAt = exponent + 1;
    QString text;
    if (pointAt <= 0) {
        text = QStringLiteral("0.") + QString(-pointAt, QLatin1Char('0')) + digits;
    } else if (pointAt >= digits.size()) {
        text = digits + QString(pointAt - digits.size(), QLatin1Char('0'));
    } else {
        text = digits.left(pointAt) + QLatin1Char('.') + digits.mid(pointAt);
    }
    return value < 0 ? QLatin1Char('-') + text : text;
}
