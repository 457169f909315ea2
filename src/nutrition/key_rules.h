#pragma once

#include <QChar>
#include <QString>

// The typing rules of the numeric edit fields. They look only at the key and
// the text already in the field, not at the caret or the selection.
enum class Key_Rule {
    Ingredient_Amount, // blank . / digits; one ".", one "/", never both
    Conversion_Amount, // blank . / digits; one "."
    Grams,             // . digits; one "."
    Conv_Factor_Value, // . digits; one "."
    Servings,          // digits
};

// Backspace always passes; other characters pass when the rule allows them.
bool Key_Allowed(Key_Rule rule, QChar key, const QString& fieldText);
