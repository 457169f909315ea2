/*
 * Passes each call on to the answers of the current test run, looked up through testRun() every
 * time, so answers queued before a reset do not reach the run after it. The two settings that must
 * outlast a run, enable() and setFailureHandler(), go through GuiTestDetail instead, which also
 * keeps them for later runs.
 */
#include "dialogs_testing.h"

#include "gui_test_support.h"

namespace Dialogs::Testing {
namespace {
DialogAnswers& answers() {
    return testRun().dialogAnswers();
}
void queue(BoxKind kind, const QVariant& value) {
    answers().queue(kind, value);
}
} // namespace

void enable() {
    GuiTestDetail::answerBoxes(true);
}
void answerConfirm(bool yes) {
    queue(BoxKind::Confirm, yes);
}
void answerChoice(const QString& button) {
    queue(BoxKind::Choice, button);
}
// An empty text is still an answer, a valid QVariant holding a string; cancelInput() queues an
// invalid one.
void answerInput(const QString& text) {
    queue(BoxKind::Input, text);
}
void cancelInput() {
    queue(BoxKind::Input, QVariant());
}
void answerSaveFile(const QString& path) {
    queue(BoxKind::Save, path);
}
void cancelSaveFile() {
    queue(BoxKind::Save, QVariant());
}
void answerPrint(const QString& pdfPath) {
    queue(BoxKind::Print, pdfPath);
}
void cancelPrint() {
    queue(BoxKind::Print, QVariant());
}
void answerOpenFile(const QString& path) {
    queue(BoxKind::Open, path);
}
void cancelOpenFile() {
    queue(BoxKind::Open, QVariant());
}
void setFailureHandler(std::function<void(const QString&)> handler) {
    GuiTestDetail::setBoxFailureHandler(std::move(handler));
}
QList<Shown> shown() {
    return answers().shown();
}
QStringList shownTexts() {
    QStringList texts;
    for (const Shown& box : answers().shown())
        texts << box.text;
    return texts;
}
int pendingAnswers() {
    return answers().pendingAnswers();
}
void reset() {
    answers().reset();
}
} // namespace Dialogs::Testing
