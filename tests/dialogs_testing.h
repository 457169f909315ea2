#pragma once

#include "ui/dialogs.h"

// The answers of the test's run (testRun()): boxes never open. Errors and
// notices are only recorded; a question, an input box or a file dialog takes
// the next queued answer, which must be of its kind. A box with no answer
// queued, or with an answer of another kind, fails the running test with
// the box's text (see setFailureHandler) and answers No / Cancel.
namespace Dialogs::Testing {
// Every run the test makes from now on answers its boxes.
void enable();
void answerConfirm(bool yes);
// A choice box's answer: the text of the button to press.
void answerChoice(const QString& button);
void answerInput(const QString& text);
void cancelInput();
void answerSaveFile(const QString& path);
void cancelSaveFile();
void answerOpenFile(const QString& path);
void cancelOpenFile();
// The print dialog's answer: the printer writes a PDF to this path.
void answerPrint(const QString& pdfPath);
void cancelPrint();
QList<Shown> shown();
QStringList shownTexts();
int pendingAnswers();
void reset();
// For this run and the ones the test makes after it.
void setFailureHandler(std::function<void(const QString& message)> handler);
} // namespace Dialogs::Testing
