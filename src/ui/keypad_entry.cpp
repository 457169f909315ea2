/*
 * Builds the typed number as text, one key at a time, with "0" standing for nothing typed yet. A
 * fraction clears m_pointEnabled, which both locks press() and keeps acceptedText() from adding a
 * decimal part.
 */
#include "ui/keypad_entry.h"

void Keypad_Entry::reset() {
    m_text = QStringLiteral("0");
    m_pointEnabled = true;
    m_fractionsEnabled = true;
}

void Keypad_Entry::press(QChar key) {
    // After a fraction nothing but another fraction or "clr" is taken.
    if (!m_pointEnabled)
        return;
    QString text = m_text == QLatin1String("0") ? QString() : m_text;
    if (key == QLatin1Char('-')) {
        if (text.isEmpty())
            text = QStringLiteral("-");
        else if (!text.contains(QLatin1Char('-')))
            text.prepend(QLatin1Char('-'));
    } else if (key == QLatin1Char('.')) {
        if (!text.contains(QLatin1Char('.')))
            text += QLatin1Char('.');
    } else if (key == QLatin1Char('0')) {
        if (!text.isEmpty())
            text += key;
    } else if (key >= QLatin1Char('1') && key <= QLatin1Char('9')) {
        text += key;
    }
    if (text.contains(QLatin1Char('.')))
        m_fractionsEnabled = false;
    m_text = text;
}

void Keypad_Entry::appendFraction(const QString& fraction) {
    const QString text = m_text == QLatin1String("0") ? QString() : m_text;
    // From "1" the text becomes "1 1/2"; from "0" it becomes " 1/2", whose leading space
    // acceptedText() trims.
    m_text = text + QLatin1Char(' ') + fraction;
    m_pointEnabled = false;
}

QString Keypad_Entry::acceptedText() const {
    QString text = m_text;
    // "5" and "5." both become "5.0", while a lone "." becomes ".0" and is then cleared; "1 1/2"
    // skips this block.
    if (m_pointShown && m_pointEnabled) {
        if (!text.contains(QLatin1Char('.')))
            text += QStringLiteral(".0");
        if (text.endsWith(QLatin1Char('.')))
            text += QLatin1Char('0');
        if (text == QLatin1String(".0"))
            text.clear();
    }
    return text.trimmed();
}
