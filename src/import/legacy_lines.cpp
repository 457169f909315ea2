/*
 * Cuts text of the older program into parts: a memo into trimmed lines, and an ingredient line
 * from left to right into amount, measure and name, each step working on what the one before left
 * over.
 */
#include "import/legacy_lines.h"

#include <QRegularExpression>

namespace LegacyLines {

QStringList linesOf(const QString& memo) {
    // The pair stands first in the pattern, so CR LF is one break, not two with an empty line
    // between them.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = memo.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the break that ends the last line starts no line
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

namespace {
bool amountCharacter(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('/') || c.isDigit();
}

QString singleSpaced(const QString& line) {
    QString result;
    result.reserve(line.size());
    for (QChar c : line)
        if (c != QLatin1Char(' ') || !result.endsWith(QLatin1Char(' ')))
            result += c;
    return result.trimmed();
}
} // namespace

LegacyLine Split(const QString& text, const std::function<bool(const QString&)>& isMeasure) {
    LegacyLine split;
    QString rest = singleSpaced(text);
    if (rest.size() > 1) {
        int taken = 0;
        // isDigit also accepts digits of other scripts; the test below 128 keeps the amount to
        // ASCII.
        while (taken < rest.size() && taken < kAmountLength && amountCharacter(rest.at(taken)) &&
               rest.at(taken).unicode() < 128)
            ++taken;
        split.amount = rest.left(taken).trimmed();
        rest = rest.mid(taken);
    }
    // A lone word has no space after it, so it stays the name even when it is a measure.
    const int space = int(rest.indexOf(QLatin1Char(' ')));
    if (space >= 0) {
        const QString word = rest.left(space).trimmed();
        if (isMeasure(word)) {
            split.measure = word;
            rest = rest.mid(space + 1);
        }
    }
    split.name = rest.trimmed();
    return split;
}

} // namespace Legacy_Lines
