/*
 * Sits as an event filter on a line edit and swallows typed characters that the field's rule
 * refuses, before the field sees them.
 */
#include "ui/key_filter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

class NumericKeyFilter : public QObject {
public:
    // The field is also the parent, so the filter is deleted with it and needs no other owner.
    NumericKeyFilter(QLineEdit* field, Key_Rule rule)
        : QObject(field), m_field(field), m_rule(rule) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_field && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Only typed characters are tested; editing keys, shortcuts and paste pass.
            const bool shortcut =
                key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            const QString text = key->text();
            // Backspace (0x08), Enter (0x0D) and Delete (0x7F) fall outside the test and pass. The
            // rule gets the text as it stands before the key.
            if (!shortcut && text.size() == 1 && text.at(0).unicode() >= 0x20 &&
                text.at(0) != QChar(0x7F))
                return !Key_Allowed(m_rule, text.at(0), m_field->text());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* m_field;
    Key_Rule m_rule;
};

} // namespace

void Install_Key_Filter(QLineEdit* field, Key_Rule rule) {
    field->installEventFilter(new NumericKeyFilter(field, rule));
}
