#pragma once

#include <QString>
#include <QStringList>

// The kitchen fractions the keypad offers, in menu order.
const QStringList& keypadFractions();

// The number the keypad builds as text: digits, one point, a leading minus,
// kitchen fractions. It computes nothing; the callers parse what it returns.
class KeypadEntry {
public:
    explicit KeypadEntry(bool pointShown = true) : m_pointShown(pointShown) {}

    QString text() const { return m_text; }
    // What the display shows: the text and a fraction being typed after it.
    QString shownText() const;
    bool pointEnabled() const { return m_pointEnabled; }
    bool fractionsEnabled() const { return m_fractionsEnabled; }

    void reset();                                 // "0", point and fractions enabled
    void press(QChar key);                        // "0".."9", "." or "-"
    void appendFraction(const QString& fraction); // "1/2" and the like
    void clear() { reset(); }

    // The physical keyboard. A blank starts a fraction (so does "/" after a
    // lone digit); its digits are taken while they can still make one of the
    // kitchen fractions, which is then appended as the menu appends it.
    void typeFractionKey(QChar key);
    bool fractionBeingTyped() const { return !m_typedFraction.isEmpty(); }
    // A numerator or slash typed but no whole fraction yet.
    bool fractionHalfTyped() const { return m_typedFraction.size() > 1; }
    // Takes back the last thing typed: a character, or a whole fraction;
    // nothing left shows "0" as "clr" does.
    void backspace();
    // The text "OK" returns: with the point key in use, whole numbers get
    // ".0", a lone point gives nothing; then trimmed.
    QString acceptedText() const;

private:
    bool m_pointShown;
    QString m_text = QStringLiteral("0");
    bool m_pointEnabled = true;
    bool m_fractionsEnabled = true;
    QString m_typedFraction; // " ", " 1" or " 1/" while a fraction is typed
};
