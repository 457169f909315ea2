/*
 * Pairs the boxes a run asks for with answers queued beforehand. Answers are matched by position,
 * so they must be queued in the order the boxes come. A failed match is reported by name and ends
 * in an invalid value, which callers read as a refusal.
 */
#include "ui/dialog_answers.h"

namespace Dialogs::Testing {
QString boxKindName(BoxKind kind) {
    switch (kind) {
    case BoxKind::Error:
        return QStringLiteral("error");
    case BoxKind::Information:
        return QStringLiteral("information");
    case BoxKind::Notice:
        return QStringLiteral("notice");
    case BoxKind::Confirm:
        return QStringLiteral("confirm");
    case BoxKind::Choice:
        return QStringLiteral("choice");
    case BoxKind::Input:
        return QStringLiteral("input");
    case BoxKind::Open:
        return QStringLiteral("open");
    case BoxKind::Save:
        return QStringLiteral("save");
    case BoxKind::Print:
        return QStringLiteral("print");
    }
    return QString();
}
} // namespace Dialogs::Testing

void DialogAnswers::reportFailure(const QString& message) const {
    if (m_failed)
        m_failed(message);
    else
        qWarning("%s", qPrintable(message));
}

QVariant DialogAnswers::take(BoxKind kind, const QString& text, const QString& initial) {
    using Dialogs::Testing::boxKindName;
    // Noted before the queue is looked at, so a box that finds no fitting answer still appears in
    // shown().
    m_shown << Shown{kind, text, initial};
    if (m_answers.isEmpty()) {
        reportFailure(QStringLiteral("The %1 box opened with no answer queued: %2")
                          .arg(boxKindName(kind), text));
        return QVariant();
    }
    // Taken off the queue even when its kind is wrong, so the next box gets the answer after it.
    const Answer answer = m_answers.dequeue();
    if (answer.kind != kind) {
        reportFailure(QStringLiteral("The %1 box got the answer queued for the %2 box: %3")
                          .arg(boxKindName(kind), boxKindName(answer.kind), text));
        return QVariant();
    }
    return answer.value;
}
