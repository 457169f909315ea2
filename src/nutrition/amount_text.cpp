/*
 * Reads amount texts into numbers and writes numbers as figure texts with a set count of decimals.
 * Str_To_Amount settles the sign and the allowed characters, then hands plain numbers to
 * digitsValue and the rest to Fraction_To_Real. Format_Decimals and formatReal both end in
 * figureText, so they cut and pad alike; figureValue turns such a figure back into a number. The
 * functions share no state, and the amount readers report a refused text through their result.
 */
#include "nutrition/amount_text.h"

#include "data/number_text.h"
#include "data/text_trim.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Counted from the first blank, that blank included, to the end of the trimmed text.
constexpr int kFractionPartLength = 99;
constexpr int kFigureWidth = 8;
constexpr int kRealDecimals = 8;

// ASCII only, unlike QChar::isDigit, which also accepts the digits of other scripts.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString trimBlanks(const QString& text) {
    int begin = 0;
    int end = int(text.size());
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

// Refusing the empty text is what rejects "/4" and "3/", whose missing side arrives here empty.
bool isDecimalInteger(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!isDigit(c))
            return false;
    return true;
}

// Digits with one point and at least one digit: "2.5", ".5" and "5." all count.
bool isDecimalWithPoint(const QString& text) {
    int points = 0;
    int digits = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('.'))
            ++points;
        else if (isDigit(c))
            ++digits;
        else
            return false;
    }
    return points == 1 && digits > 0;
}

// Only ASCII digits and one point reach here; a number beyond the range of
// a double is refused rather than turned into infinity.
bool digitsValue(const QString& text, double& value) {
    bool ok = false;
    value = text.toDouble(&ok);
    if (ok && std::isfinite(value))
        return true;
    value = 0;
    return false;
}

} // namespace

bool Fraction_To_Real(const QString& text, double& value) {
    value = 0;
    const QString trimmed = trimBlanks(text);
    QString whole = QStringLiteral("0");
    QString fraction = trimmed;
    const int blank = int(trimmed.indexOf(QLatin1Char(' ')));
    // For "1  1/2" the first blank is at 1: the left side gives "1", the rest loses its blanks and
    // becomes "1/2", and the result is 1.5. Without a blank the whole part stays "0".
    if (blank >= 0) {
        // The fraction part is read up to its length limit; a longer one
        // cannot be read whole and is refused rather than cut short.
        if (trimmed.size() - blank > kFractionPartLength)
            return false;
        whole = trimBlanks(trimmed.left(blank));
        fraction = trimBlanks(trimmed.mid(blank));
    }
    // The split is at the first slash, so "1/2/3" leaves "2/3" as the denominator, which
    // isDecimalInteger refuses.
    const int slash = int(fraction.indexOf(QLatin1Char('/')));
    if (slash < 0)
        return false;
    const QString numerator = fraction.left(slash);
    const QString denominator = fraction.mid(slash + 1);
    if (!isDecimalInteger(whole) || !isDecimalInteger(numerator) || !isDecimalInteger(denominator))
        return false;
    double wholeValue = 0, numeratorValue = 0, divisor = 0;
    if (!digitsValue(whole, wholeValue) || !digitsValue(numerator, numeratorValue) ||
        !digitsValue(denominator, divisor) || divisor == 0)
        return false;
    // Each part is finite by now, but two very large ones can still add up to infinity.
    const double sum = wholeValue + numeratorValue / divisor;
    if (!std::isfinite(sum))
        return false;
    value = sum;
    return true;
}

bool Str_To_Amount(const QString& text, double& value) {
    value = 0;
    QString amount = trimControls(text);
    // The sign comes off first and is applied to the finished value, so "-1 1/2" becomes -1.5 and
    // not -0.5. A second "-" fails the character check.
    const bool negative = amount.startsWith(QLatin1Char('-'));
    if (negative)
        amount.remove(0, 1);
    bool valid = !amount.isEmpty();
    for (QChar c : std::as_const(amount))
        if (c != QLatin1Char(' ') && c != QLatin1Char('.') && c != QLatin1Char('/') && !isDigit(c))
            valid = false;
    if (amount.contains(QLatin1Char('.')) && amount.contains(QLatin1Char('/')))
        valid = false;
    bool ok = false;
    if (valid) {
        if (isDecimalInteger(amount) || isDecimalWithPoint(amount)) {
            ok = digitsValue(amount, value);
        } else {
            ok = Fraction_To_Real(amount, value);
        }
    }
    if (negative)
        value = -value;
    // -0.0 compares equal to 0, so this also catches the negated 0 of a refused text such as
    // "-abc".
    if (value == 0)
        value = 0; // no "-0"
    return ok;
}

QString Real_To_Str(double value) {
    // Eight decimals already make at least 10 characters, so the padding only shows for "inf" and
    // "nan".
    return QString::number(value, 'f', kRealDecimals)
        .rightJustified(kFigureWidth, QLatin1Char(' '));
}

namespace {

// The figure text of an integer part and a fraction: the fraction cut (or
// filled with zeros) to n decimals, the whole padded on the left to 8.
// Written in place: the analyses format hundreds of thousands of figures.
template <class CharAt>
QString figureText(int integerLength, CharAt charAt, int fractionLength, int decimals) {
    // A negative count is taken as 0, and the point is written even then: "2.5" at 0 decimals
    // gives "2." behind six blanks. A long integer part widens the figure and is not cut.
    const int n = qMax(0, decimals);
    const int length = integerLength + 1 + n;
    const int width = qMax(kFigureWidth, length);
    QString figure(width, QLatin1Char(' '));
    QChar* out = figure.data() + (width - length);
    for (int i = 0; i < integerLength; ++i)
        *out++ = charAt(i);
    *out++ = QLatin1Char('.');
    for (int i = 0; i < n; ++i)
        *out++ = i < fractionLength ? charAt(integerLength + 1 + i) : QLatin1Char('0');
    return figure;
}

} // namespace

QString Format_Decimals(const QString& text, int decimals) {
    QStringView figure = QStringView(text);
    while (!figure.isEmpty() && figure.front() == QLatin1Char(' '))
        figure = figure.mid(1);
    while (!figure.isEmpty() && figure.back() == QLatin1Char(' '))
        figure.chop(1);
    // Declared outside the block because figure is only a view and must not outlive the string it
    // points into.
    QString plain;
    if (figure.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        bool ok = false;
        const double value = figure.toDouble(&ok);
        if (ok) {
            plain = plainNumberText(value);
            figure = plain;
        }
    }
    if (figure.isEmpty())
        figure = u"0.0";
    const int point = int(figure.indexOf(QLatin1Char('.')));
    const int integerLength = point < 0 ? int(figure.size()) : point;
    const int fractionLength = point < 0 ? 0 : int(figure.size()) - point - 1;
    return figureText(
        integerLength, [figure](int i) { return figure.at(i); }, fractionLength, decimals);
}

// Rounding comes before the cut: 1.999999999 is written as 2.00000000 and shows 2.00 at two
// decimals, where cutting alone would give 1.99.
QString formatReal(double value, int decimals) {
    char buffer[128];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::fixed, kRealDecimals);
    // Very large values do not fit into the 128 characters, and infinity and NaN have no point to
    // split at; these go through QString instead.
    if (!std::isfinite(value) || written.ec != std::errc())
        return Format_Decimals(Real_To_Str(value), decimals);
    const int length = int(written.ptr - buffer);
    const int point = int(std::find(buffer, written.ptr, '.') - buffer);
    return figureText(
        point, [&buffer](int i) { return QLatin1Char(buffer[i]); }, length - point - 1, decimals);
}

double figureValue(QStringView figure) {
    figure = figure.trimmed();
    char buffer[128];
    if (figure.size() >= qsizetype(sizeof buffer))
        return figure.toDouble();
    for (qsizetype i = 0; i < figure.size(); ++i)
        buffer[i] = figure.at(i).toLatin1();
    double value = 0;
    const char* begin = buffer;
    const char* end = buffer + figure.size();
    // from_chars takes no leading plus, as figure texts never have one.
    const auto read = std::from_chars(begin, end, value);
    return read.ec == std::errc() && read.ptr == end ? value : figure.toDouble();
}

QString formatNumber(double value, int decimals) {
    return Format_Decimals(plainNumberText(value), decimals);
}

bool strToEntryNumber(const QString& text, double& value) {
    // The limit itself is out: 999999999 passes, 1000000000 does not. After a refusal by the
    // limit, value still holds the parsed number, so callers must go by the result.
    return Str_To_Amount(text, value) && std::isfinite(value) && std::fabs(value) < kEntryLimit;
}
