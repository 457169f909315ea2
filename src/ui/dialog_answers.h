#pragma once

#include <QList>
#include <QQueue>
#include <QString>
#include <QVariant>
#include <functional>

namespace Dialogs::Testing {
enum class BoxKind { Error, Information, Notice, Confirm, Choice, Input, Open, Save, Print };
// "error", "confirm" ...: how the failure messages name a box.
QString boxKindName(BoxKind kind);
struct Shown {
    BoxKind kind;
    QString text;
    QString initial = {}; // the text an input box opened with
};
} // namespace Dialogs::Testing

// A run's answers to its boxes, given in advance by a test. Off in the
// program, where every box opens. On, boxes never open: errors and notices
// are only recorded; a question, an input box or a file dialog takes the
// next queued answer, which must be of its kind. A box with no answer
// queued, or with an answer of another kind, is reported to the failure
// handler and answers No / Cancel.
class DialogAnswers {
public:
    using BoxKind = Dialogs::Testing::BoxKind;
    using Shown = Dialogs::Testing::Shown;

    bool enabled() const { return m_enabled; }
    void enable() { m_enabled = true; }
    void setFailureHandler(std::function<void(const QString& message)> handler) {
        m_failed = std::move(handler);
    }

    // value: bool, QString (a choice's button), or invalid for No / Cancel.
    void queue(BoxKind kind, const QVariant& value) { m_answers.enqueue(Answer{kind, value}); }
    // A box that needs no answer.
    void record(BoxKind kind, const QString& text) { m_shown << Shown{kind, text}; }
    // Records the box and gives its queued answer; an invalid value (No,
    // Cancel) when nobody answered it or the answer was for another kind.
    QVariant take(BoxKind kind, const QString& text, const QString& initial = QString());

    QList<Shown> shown() const { return m_shown; }
    int pendingAnswers() const { return int(m_answers.size()); }
    // No answers queued and nothing shown; still on, with the same handler.
    void reset() {
        m_answers.clear();
        m_shown.clear();
    }

private:
    struct Answer {
        BoxKind kind;
        QVariant value;
    };
    void reportFailure(const QString& message) const;

    bool m_enabled = false;
    QQueue<Answer> m_answers;
    QList<Shown> m_shown;
    std::function<void(const QString&)> m_failed;
};
