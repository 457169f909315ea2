#pragma once

#include "ui/dialog_answers.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QMessageBox;
class QPagedPaintDevice;
class QWidget;
class RunContext;

// Every message box, input box and save-file dialog goes through here, so
// tests can answer them in advance and read back what was shown: a box
// takes its answer from the run its parent belongs to (RunContext::of).
namespace Dialogs {

void error(QWidget* parent, const QString& text);
// What the start says before any window of the run exists.
void error(RunContext& run, const QString& text);
// A notice with the question icon and only an OK button.
void information(QWidget* parent, const QString& text);
// A notice with the information icon and only an OK button: what the
// program tells the user of its own accord (where the data is kept).
void notice(QWidget* parent, const QString& text);
void notice(RunContext& run, const QString& text);
bool confirm(QWidget* parent, const QString& text); // Yes -> true
// A question whose Yes throws the user's work away ("Do you want to close
// without saving?"): No is the default button, so Enter keeps the work.
// Answered in tests like confirm.
bool confirmDiscard(QWidget* parent, const QString& text);
// A question with buttons of its own, in order; the last is the one Escape
// and the window's close give. Answers the button's index. Tests answer it
// with the button's text.
int choose(QWidget* parent, const QString& text, const QStringList& buttons);
// The question box as confirm (keepsWork false) or confirmDiscard (true)
// shows it, not yet shown.
std::unique_ptr<QMessageBox> questionBox(QWidget* parent, const QString& text, bool keepsWork);
std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                             const QString& initial = QString());
// An input box whose text is masked (a password); answered in tests like input.
std::optional<QString> password(QWidget* parent, const QString& caption, const QString& prompt);
std::optional<QString> password(RunContext& run, const QString& caption, const QString& prompt);
// Empty when cancelled.
QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter);
// Empty when cancelled.
QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter);

// A document to print: its name, its page margins in millimetres, what
// paints it on the printer (false when it could not), and what is said then.
struct PrintJob {
    QString documentName;
    double marginMm = 0;
    std::function<bool(QPagedPaintDevice& printer)> paint;
    QString failureText;
};
// Asks for a printer with the print dialog and prints the job; true when it
// was printed. A job that could not be painted, or printing that is not
// available (the reason), is said as an error.
bool print(QWidget* parent, const PrintJob& job);

} // namespace Dialogs
