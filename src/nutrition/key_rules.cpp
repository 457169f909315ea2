#include "nutrition/key_rules.h"

#include <algorithm>

namespace {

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
    if (key == QLatin1Char('/') && rule == Key_Rule::Ingredient_Amount)
        return !hasSlash && !hasPoint;
    return true;
}

namespace {

bool isWholeNumber(const QString& text) {
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), isDigit);
}

} // namespace

std::optional<QString> enteredText(Key_Rule rule, const QString& before, const QString& after,
                                    const QString& entered) {
    const bool takesBlank = characterSet(rule).contains(QLatin1Char(' '));
    QString taken;
    for (QChar key : entered) {
        if (key == QLatin1Char(','))
            key = QLatin1Char('.');
        else if (key == QLatin1Char('-') && takesBlank && after.isEmpty() &&
                 isWholeNumber(before + taken))
            key = QLatin1Char(' ');
        if (!Key_Allowed(rule, key, before + taken + after))
            return std::nullopt;
        taken += key;
    }
    if (taken.isEmpty())
        return std::nullopt;
    return taken;
}
