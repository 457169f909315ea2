/*
 * Turns a double click on a widget into a call of a handler, which for entry fields launches the
 * keypad or keyboard. The launcher receives the field's present text, and what it returns replaces
 * that text.
 */
#include "ui/entry_launchers.h"

#include "ui/frm_calc.h"
#include "ui/frm_keyboard.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLineEdit>

namespace {

class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject* parent, std::function<void()> handler)
        : QObject(parent), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        m_handler();
        // Swallows the event, so the field does not also select a word.
        return true;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void onDoubleClick(QWidget* widget, std::function<void()> handler) {
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    // Scroll areas get their mouse events on the viewport, so a filter on the area itself would
    // miss them.
    QWidget* target = area ? area->viewport() : widget;
    target->installEventFilter(new DoubleClickFilter(widget, std::move(handler)));
}

void installKeypadLauncher(QLineEdit* field, KeypadKeys keys) {
    onDoubleClick(field, [field, keys] {
        field->setText(Launch_Keypad(field->text(), keys.minus, keys.point, keys.fractions));
    });
}

void installKeyboardLauncher(QLineEdit* field) {
    onDoubleClick(field, [field] { field->setText(Launch_Keyboard(field->text())); });
}
