#include "ui/key_filter.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace {

class NumericKeyFilter : public QObject {
public:
    NumericKeyFilter(QLineEdit* field, KeyRule rule)
        : QObject(field), m_field(field), m_rule(rule) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_field || m_field->isReadOnly())
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(*static_cast<QKeyEvent*>(event));
        case QEvent::ContextMenu:
            contextMenu(*static_cast<QContextMenuEvent*>(event));
            return true;
        case QEvent::MouseButtonRelease:
            return middleClick(*static_cast<QMouseEvent*>(event));
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return drop(*static_cast<QDropEvent*>(event));
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    bool keyPress(const QKeyEvent& key) {
        if (key.matches(QKeySequence::Paste)) {
            paste(QGuiApplication::clipboard()->text());
            return true;
        }
        // Only typed characters are tested; editing keys and shortcuts pass.
        const bool shortcut =
            key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const QString text = key.text();
        if (shortcut || text.size() != 1 || text.at(0).unicode() < 0x20 ||
            text.at(0) == QChar(0x7F))
            return false;
        // The rules read the whole text, the selection included.
        const int start = m_field->hasSelectedText() ? m_field->selectionStart()
                                                     : m_field->cursorPosition();
        const QString all = m_field->text();
        // After a refused key the keys typed on are refused too, until the
        // user edits or moves: "4.5" servings stays 4, never becomes 45.
        if (m_refusedAt && m_refusedAt->text == all && m_refusedAt->cursor == start)
            return true;
        const std::optional<QString> taken =
            enteredText(m_rule, all.left(start), all.mid(start), text);
        if (!taken) {
            m_refusedAt = Place{all, start};
            return true;
        }
        m_refusedAt.reset();
        if (*taken == text)
            return false; // the key goes on to the field
        m_field->insert(*taken);
        return true;
    }

    // Pasted text goes in whole, as typed, or not at all; blanks around it
    // (a copied line's end) are no part of the number.
    std::optional<QString> pastedText(const QString& pasted) const {
        const int start = m_field->hasSelectedText() ? m_field->selectionStart()
                                                     : m_field->cursorPosition();
        const int end = start + m_field->selectedText().size();
        const QString all = m_field->text();
        return enteredText(m_rule, all.left(start), all.mid(end), pasted.trimmed());
    }

    void paste(const QString& pasted) {
        if (const std::optional<QString> taken = pastedText(pasted))
            m_field->insert(*taken);
    }

    void contextMenu(const QContextMenuEvent& event) {
        QMenu* menu = m_field->createStandardContextMenu();
        // The standard menu's own paste would put the text in unfiltered.
        const QString pasteText = QLineEdit::tr("&Paste");
        for (QAction* item : menu->actions()) {
            if (!item->text().startsWith(pasteText))
                continue;
            disconnect(item, &QAction::triggered, m_field, nullptr);
            connect(item, &QAction::triggered, this,
                    [this] { paste(QGuiApplication::clipboard()->text()); });
        }
        menu->exec(event.globalPos());
        delete menu;
    }

    // The X11 selection, pasted with the middle button.
    bool middleClick(const QMouseEvent& event) {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (event.button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        m_field->setCursorPosition(m_field->cursorPositionAt(event.position().toPoint()));
        paste(clipboard->text(QClipboard::Selection));
        return true;
    }

    bool drop(QDropEvent& event) {
        if (!event.mimeData()->hasText())
            return false;
        const QString all = m_field->text();
        const int at = m_field->cursorPositionAt(event.position().toPoint());
        const QString dropped = event.mimeData()->text();
        const std::optional<QString> taken =
            enteredText(m_rule, all.left(at), all.mid(at), dropped.trimmed());
        if (!taken) {
            event.ignore();
            return true;
        }
        if (*taken == dropped || event.type() != QEvent::Drop)
            return false; // the field drops it the usual way
        m_field->setCursorPosition(at);
        m_field->insert(*taken);
        event.setDropAction(Qt::CopyAction);
        event.accept();
        return true;
    }

    struct Place {
        QString text;
        int cursor;
    };

    QLineEdit* m_field;
    KeyRule m_rule;
    std::optional<Place> m_refusedAt; // the field as the last refused key left it
};

} // namespace

void installKeyFilter(QLineEdit* field, KeyRule rule) {
    field->installEventFilter(new NumericKeyFilter(field, rule));
}
