#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QWidget;

// Every message box, input box and save-file dialog goes through here, so
// tests can answer them in advance and read back what was shown.
namespace Dialogs {

void error(QWidget* parent, const QString& text);
bool confirm(QWidget* parent, const QString& text); // Yes -> true
std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                             const QString& initial = QString());
// Empty when cancelled.
QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter);

// Test mode: boxes never open. Errors are only recorded; a question, input
// or file dialog takes the next queued answer (bool, QString, or an invalid
// QVariant for Cancel) and aborts the test when none is queued.
namespace Testing {
struct Shown {
    QString kind; // "error", "confirm", "input", "save"
    QString text;
};
void enable();
void queueAnswer(const QVariant& answer);
QList<Shown> shown();
QStringList shownTexts();
int pendingAnswers();
void reset();
} // namespace Testing

} // namespace Dialogs
