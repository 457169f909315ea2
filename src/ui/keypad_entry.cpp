/*
 * Builds a number as text, key by key, with two flags for what may follow. Appending a fraction
 * clears m_pointEnabled, after which press takes nothing; a point in the text clears
 * m_fractionsEnabled, which stops typed fractions. A fraction typed by keyboard gathers in
 * m_typedFraction, apart from m_text, until it is whole and appendFraction moves it over.
 */
#include "ui/keypad_entry.h"

const QStringList& keypadFractions() {
    static const QStringList fractions = {"1/2", "1/3", "2/3", "1/4", "3/4",
                                          "1/8", "3/8", "5/8", "7/8"};
    return fractions;
}

namespace {
// The text as the keys see it: a display of "0" counts as empty.
QString withoutLoneZero(const QString& text) {
    return text == QLatin1String("0") ? QString() : text;
}

// True while the text can still grow into a kitchen fraction: "3/" can, "4" and "2/5" cannot.
bool startsAFraction(const QString& typed) {
    for (const QString& fraction : keypadFractions())
        if (fraction.startsWith(typed))
            return true;
    return false;
}
} // namespace

QString KeypadEntry::shownText() const {
    return m_typedFraction.isEmpty() ? m_text : withoutLoneZero(m_text) + m_typedFraction;
}

void KeypadEntry::reset() {
    m_typedFraction.clear();
    m_text = QStringLiteral("0");
    m_pointEnabled = true;
    m_fractionsEnabled = true;
}

void KeypadEntry::press(QChar key) {
    // After a fraction nothing but another fraction or "clr" is taken.
    if (!m_pointEnabled)
        return;
    QString text = withoutLoneZero(m_text);
    if (key == QLatin1Char('-')) {
        // The sign goes in front whenever it is pressed: "25" becomes "-25", and a second minus
        // changes nothing.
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

void KeypadEntry::appendFraction(const QString& fraction) {
    m_typedFraction.clear();
    // "2" becomes "2 1/2"; a display of "0" gives " 1/2", whose leading blank acceptedText trims.
    m_text = withoutLoneZero(m_text) + QLatin1Char(' ') + fraction;
    m_pointEnabled = false;
}

QString KeypadEntry::acceptedText() const {
    QString text = m_text;
    // After a fraction m_pointEnabled is false, so "2 1/2" gets no ".0". Otherwise "5" and "5."
    // both give "5.0".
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

void KeypadEntry::typeFractionKey(QChar key) {
    if (!m_fractionsEnabled)
        return;
    if (m_typedFraction.isEmpty()) {
        const QString text = withoutLoneZero(m_text);
        if (key == QLatin1Char(' ')) {
            m_typedFraction = key;
        } else if (key == QLatin1Char('/') && m_pointEnabled && text.size() == 1 &&
                   startsAFraction(text + key)) {
            // "3/4" typed on a fresh display: the 3 was its numerator.
            m_text = QStringLiteral("0");
            m_typedFraction = QLatin1Char(' ') + text + key;
        }
        return;
    }
    const QString typed = m_typedFraction.mid(1) + key;
    // The blank is left out of the comparison: " 1/" and "2" make "1/2", which is appended at
    // once. A key that leads to no kitchen fraction is dropped and what was typed before it stays.
    if (keypadFractions().contains(typed))
        appendFraction(typed);
    else if (startsAFraction(typed))
        m_typedFraction += key;
}

void KeypadEntry::backspace() {
    if (!m_typedFraction.isEmpty()) {
        m_typedFraction.chop(1);
        return;
    }
    if (!m_pointEnabled) {
        // A fraction goes as a whole, as it came.
        m_text.truncate(m_text.lastIndexOf(QLatin1Char(' ')));
        // With "2 1/2 1/4" the first backspace leaves "2 1/2", so the point stays disabled until
        // the second leaves "2".
        m_pointEnabled = !m_text.contains(QLatin1Char('/'));
    } else {
        m_text.chop(1);
    }
    if (m_text.isEmpty())
        m_text = QStringLiteral("0");
    m_fractionsEnabled = !m_text.contains(QLatin1Char('.'));
}
