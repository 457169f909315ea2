/*
 * Shows the program's message, question, input and save boxes, or stands in for them under test.
 * Once Testing::enable has been called no box opens: each call is recorded in one shared state,
 * and those that need an answer take the next one queued. Answers are used in the order they were
 * queued, so a test must queue them before the code that asks.
 */
#include "app/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QQueue>

namespace {

struct TestState {
    bool enabled = false;
    QQueue<QVariant> answers;
    QList<Dialogs::Testing::Shown> shown;
};

TestState& testState() {
    static TestState state;
    return state;
}

// Records the box first, then takes its answer. With none queued the program ends with the box's
// text, where a real box would leave the test waiting.
QVariant takeAnswer(const QString& kind, const QString& text) {
    TestState& state = testState();
    state.shown << Dialogs::Testing::Shown{kind, text};
    if (state.answers.isEmpty())
        qFatal("A %s box opened with no answer queued: %s", qPrintable(kind), qPrintable(text));
    return state.answers.dequeue();
}

} // namespace

namespace Dialogs {

// Needs no answer, so under test it is recorded and leaves the queue as it was.
void error(QWidget* parent, const QString& text) {
    if (testState().enabled) {
        testState().shown << Testing::Shown{QStringLiteral("error"), text};
        return;
    }
    QMessageBox::critical(parent, QApplication::applicationName(), text);
}

bool confirm(QWidget* parent, const QString& text) {
    if (testState().enabled)
        return takeAnswer(QStringLiteral("confirm"), text).toBool();
    return QMessageBox::question(parent, QApplication::applicationName(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// Nothing returned means cancelled, which differs from an empty text that was accepted. A test
// queues an invalid QVariant to cancel; the record holds the prompt, not the caption.
std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                             const QString& initial) {
    if (testState().enabled) {
        const QVariant answer = takeAnswer(QStringLiteral("input"), prompt);
        return answer.isValid() ? std::optional<QString>(answer.toString()) : std::nullopt;
    }
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, initial, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

// Cancelling gives an empty string, under test through an invalid QVariant.
QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter) {
    if (testState().enabled) {
        const QVariant answer = takeAnswer(QStringLiteral("save"), caption);
        return answer.isValid() ? answer.toString() : QString();
    }
    // Replacing an existing file is asked by the caller, in its own words.
    return QFileDialog::getSaveFileName(parent, caption, folder, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

namespace Testing {
void enable() {
    testState().enabled = true;
}
void queueAnswer(const QVariant& answer) {
    testState().answers.enqueue(answer);
}
QList<Shown> shown() {
    return testState().shown;
}
QStringList shownTexts() {
    QStringList texts;
    for (const Shown& box : testState().shown)
        texts << box.text;
    return texts;
}
// Above zero at the end of a test, it tells that fewer boxes asked than expected.
int pendingAnswers() {
    return int(testState().answers.size());
}
// Clears answers and records but leaves the test mode on.
void reset() {
    testState().answers.clear();
    testState().shown.clear();
}
} // namespace Testing

} // namespace Dialogs
