#pragma once

#include <QString>

// The number the keypad builds as text: digits, one point, a leading minus,
// kitchen fractions. It computes nothing; the callers parse what it returns.
class Keypad_Entry {
public:
    explicit Keypad_Entry(bool pointShown = true) : m_pointShown(pointShown) {}

    QString text() const { return m_text; }
    bool pointEnabled() const { return m_pointEnabled; }
    bool fractionsEnabled() const { return m_fractionsEnabled; }

    void reset();                                 // "0", point and fractions enabled
    void press(QChar key);                        // "0".."9", "." or "-"
    void appendFraction(const QString& fraction); // "1/2" and the like
    void clear() { reset(); }
    // The text "OK" returns: with the point key in use, whole numbers get
    // ".0", a lone point gives nothing; then trimmed.
    QString acceptedText() const;

private:
    bool m_pointShown;
    QString m_text = QStringLiteral("0");
    bool m_pointEnabled = true;
    bool m_fractionsEnabled = true;
};
