#pragma once

#include <QChar>
#include <QString>
#include <optional>

// The typing rules of the numeric edit fields. They look only at the key and
// the text already in the field, not at the caret or the selection.
enum class KeyRule {
    IngredientAmount, // blank . / digits; one ".", one "/", never both
    ConversionAmount, // blank . / digits; one "."
    Grams,             // . digits; one "."
    ConvFactorValue, // . digits; one "."
    Servings,          // digits
};

// Backspace always passes; other characters pass when the rule allows them.
bool keyAllowed(KeyRule rule, QChar key, const QString& fieldText);

// What goes into the field when the user types or pastes `entered` between
// `before` and `after` (the field's text either side of it), taken as if
// typed character by character: a comma is the decimal point, and in the
// fields that take a blank a hyphen right after a whole number is the blank
// before its fraction ("1-1/2" is 1 1/2). None when any character would be
// refused: the text is refused whole rather than made a different number.
std::optional<QString> enteredText(KeyRule rule, const QString& before, const QString& after,
                                    const QString& entered);
