/*
 * Filters keystrokes in two steps: the key must be backspace, a digit or one of the rule's extra
 * characters, and then a point or slash is checked against the text already in the field.
 */
#include "nutrition/key_rules.h"

namespace {

// Compares with ASCII digits because QChar::isDigit would also accept digits of other scripts.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString characterSet(Key_Rule rule) {
    switch (rule) {
    case Key_Rule::Ingredient_Amount:
    case Key_Rule::Conversion_Amount:
        return QStringLiteral(" ./");
    case Key_Rule::Grams:
    case Key_Rule::Conv_Factor_Value:
        return QStringLiteral(".");
    case Key_Rule::Servings:
        break;
    }
    return QString();
}

} // namespace

bool Key_Allowed(Key_Rule rule, QChar key, const QString& fieldText) {
    if (key == QChar(0x08))
        return true;
    if (!isDigit(key) && !characterSet(rule).contains(key))
        return false;
    const bool hasPoint = fieldText.contains(QLatin1Char('.'));
    const bool hasSlash = fieldText.contains(QLatin1Char('/'));
    if (key == QLatin1Char('.'))
        return !hasPoint && !(rule == Key_Rule::Ingredient_Amount && hasSlash);
    // After "1/2" another "/" is refused.
    if (key == QLatin1Char('/') && rule == Key_Rule::Ingredient_Amount)
        return !hasSlash && !hasPoint;
    return true;
}
