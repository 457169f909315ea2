/*
 * Decides which characters the numeric edit fields accept. keyAllowed judges one key against the
 * field's text; enteredText puts each typed or pasted character through it, against the text as it
 * would stand by then.
 */
#include "nutrition/key_rules.h"

#include <algorithm>

namespace {

// Only ASCII digits count; QChar's own isDigit would also let through digits of other scripts.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString characterSet(KeyRule rule) {
    switch (rule) {
    case KeyRule::IngredientAmount:
    case KeyRule::ConversionAmount:
        return QStringLiteral(" ./");
    case KeyRule::Grams:
    case KeyRule::ConvFactorValue:
        return QStringLiteral(".");
    case KeyRule::Servings:
        break;
    }
    return QString();
}

} // namespace

bool keyAllowed(KeyRule rule, QChar key, const QString& fieldText) {
    // Backspace arrives as a character, so it must pass before the digit and set tests refuse it.
    if (key == QChar(0x08))
        return true;
    if (!isDigit(key) && !characterSet(rule).contains(key))
        return false;
    const bool hasPoint = fieldText.contains(QLatin1Char('.'));
    const bool hasSlash = fieldText.contains(QLatin1Char('/'));
    if (key == QLatin1Char('.'))
        return !hasPoint && !(rule == KeyRule::IngredientAmount && hasSlash);
    if (key == QLatin1Char('/') && rule == KeyRule::IngredientAmount)
        return !hasSlash && !hasPoint;
    return true;
}

namespace {

bool isWholeNumber(const QString& text) {
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), isDigit);
}

} // namespace

std::optional<QString> enteredText(KeyRule rule, const QString& before, const QString& after,
                                    const QString& entered) {
    const bool takesBlank = characterSet(rule).contains(QLatin1Char(' '));
    QString taken;
    // With an empty field, "1-1/2" takes "1", turns the hyphen into a blank because "1" is whole,
    // and ends as "1 1/2". In a field without blanks the hyphen stays and is refused.
    for (QChar key : entered) {
        if (key == QLatin1Char(','))
            key = QLatin1Char('.');
        else if (key == QLatin1Char('-') && takesBlank && after.isEmpty() &&
                 isWholeNumber(before + taken))
            key = QLatin1Char(' ');
        if (!keyAllowed(rule, key, before + taken + after))
            return std::nullopt;
        taken += key;
    }
    if (taken.isEmpty())
        return std::nullopt;
    return taken;
}
