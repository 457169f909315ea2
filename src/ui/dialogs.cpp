/*
 * Opens the program's message, input, file and print dialogs, or lets the run's DialogAnswers
 * stand in for them. The functions look for those answers, through the parent widget or on the run
 * itself, before they build a box; a null pointer means the real one opens. Boxes with only OK
 * meet in tell, yes/no questions in ask and text entry in textBox, and the message boxes run
 * through runMessageBox, which widens them for their titles. A refusal comes back from the queue
 * as an invalid QVariant and is turned into false, the last button's index, no value or an empty
 * string.
 */
#include "ui/dialogs.h"

#include "data/program_plugin.h"
#include "ui/printing_module.h"
#include "ui/run_context.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>

namespace {

using Dialogs::Testing::BoxKind;

// The answers a box takes in place of opening: its run's, when a test turned them on.
DialogAnswers* answersOf(RunContext* run) {
    // The pointer is into the run, which keeps ownership. No run, or a run whose answers are off,
    // gives null.
    return run && run->dialogAnswers().enabled() ? &run->dialogAnswers() : nullptr;
}

DialogAnswers* answersFor(const QWidget* parent) {
    return answersOf(RunContext::of(parent));
}

// The width a box needs for the window manager to show its whole title:
// the title in a bold face a fifth wider than ours (title fonts vary with
// the desktop), and room for the frame's icon and buttons.
int titleWidth(const QWidget* box) {
    // Added after the text is scaled: a title 200 pixels wide in bold needs 200 * 6 / 5 + 120 =
    // 360. Multiplying before dividing keeps the integer rounding below one pixel.
    constexpr int kFrameButtonsRoom = 120;
    QFont bold = box->font();
    bold.setBold(true);
    const int text = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
    return text * 6 / 5 + kFrameButtonsRoom;
}

// A message box sizes itself to its text; a spacer as wide as its title
// keeps the title whole ("Norva...ulator" otherwise).
int runMessageBox(QMessageBox& box) {
    // The spacer goes into a new row under the existing ones and spans all columns, so it widens
    // the whole box without moving its contents. The layout takes ownership of it. If the layout
    // were not a grid, the box would run at its own width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(
            new QSpacerItem(titleWidth(&box), 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
            grid->rowCount(), 0, 1, grid->columnCount());
    return box.exec();
}

QMessageBox::StandardButton showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons) {
    // For standard buttons exec() returns the button's own value, so the cast below holds. Boxes
    // with custom buttons can't go this way; see choose.
    QMessageBox box(icon, QApplication::applicationName(), text, buttons, parent);
    return QMessageBox::StandardButton(runMessageBox(box));
}

} // namespace

namespace Dialogs {

namespace {
// A box with only an OK button: recorded when its run answers boxes.
void tell(DialogAnswers* answers, QWidget* parent, BoxKind kind, const QString& text) {
    if (answers) {
        answers->record(kind, text);
        return;
    }
    const QMessageBox::Icon icon = kind == BoxKind::Error         ? QMessageBox::Critical
                                   : kind == BoxKind::Information ? QMessageBox::Question
                                                                  : QMessageBox::Information;
    showBox(parent, icon, text, QMessageBox::Ok);
}
} // namespace

void error(QWidget* parent, const QString& text) {
    tell(answersFor(parent), parent, BoxKind::Error, text);
}

void error(RunContext& run, const QString& text) {
    // There is no widget to find the run by, so it is passed directly, and the box opens without a
    // parent.
    tell(answersOf(&run), nullptr, BoxKind::Error, text);
}

void information(QWidget* parent, const QString& text) {
    tell(answersFor(parent), parent, BoxKind::Information, text);
}

void notice(QWidget* parent, const QString& text) {
    tell(answersFor(parent), parent, BoxKind::Notice, text);
}

void notice(RunContext& run, const QString& text) {
    tell(answersOf(&run), nullptr, BoxKind::Notice, text);
}

// The caller owns the box, but it is also a child of parent when one is given, so it must be
// destroyed before that parent is.
std::unique_ptr<QMessageBox> questionBox(QWidget* parent, const QString& text, bool keepsWork) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question,
                                             QApplication::applicationName(), text,
                                             QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(keepsWork ? QMessageBox::No : QMessageBox::Yes);
    return box;
}

namespace {
bool ask(QWidget* parent, const QString& text, bool keepsWork) {
    // An invalid answer converts to false, so an unanswered question counts as No.
    if (DialogAnswers* answers = answersFor(parent))
        return answers->take(BoxKind::Confirm, text).toBool();
    const std::unique_ptr<QMessageBox> box = questionBox(parent, text, keepsWork);
    // Escape and closing the window also give No, the box's only button with that role.
    return runMessageBox(*box) == QMessageBox::Yes;
}
} // namespace

bool confirm(QWidget* parent, const QString& text) {
    return ask(parent, text, false);
}

bool confirmDiscard(QWidget* parent, const QString& text) {
    return ask(parent, text, true);
}

int choose(QWidget* parent, const QString& text, const QStringList& buttons) {
    // The index every refusal falls back to. The list should not be empty: the result would then
    // be -1, which is no button.
    const int last = int(buttons.size()) - 1;
    if (DialogAnswers* answers = answersFor(parent)) {
        const QVariant answer = answers->take(BoxKind::Choice, text);
        // With the buttons Save, Discard and Cancel, the answer "Discard" gives 1. An answer
        // "Quit" is not found, is warned about and gives 2, the same as a refusal.
        const int index = answer.isValid() ? int(buttons.indexOf(answer.toString())) : -1;
        if (answer.isValid() && index < 0)
            qWarning("The choice box has no button %s", qPrintable(answer.toString()));
        return index < 0 ? last : index;
    }
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text,
                    QMessageBox::NoButton, parent);
    // Action buttons keep the order given under every desktop's button layout.
    QList<QAbstractButton*> added;
    // Buttons are collected in the order of the list, so a position in added is also the index to
    // return.
    for (int i = 0; i <= last; ++i)
        added << box.addButton(buttons.at(i), i == last ? QMessageBox::RejectRole
                                                        : QMessageBox::ActionRole);
    box.setEscapeButton(added.value(last));
    box.setDefaultButton(qobject_cast<QPushButton*>(added.value(last)));
    runMessageBox(box);
    // The clicked button is looked up by pointer, because what exec() returns for custom buttons
    // is not an index.
    const int index = int(added.indexOf(box.clickedButton()));
    return index < 0 ? last : index;
}

namespace {
std::optional<QString> textBox(DialogAnswers* answers, QWidget* parent, const QString& caption,
                               const QString& prompt, const QString& initial,
                               QLineEdit::EchoMode echo) {
    if (answers) {
        // The prompt is recorded, not the caption. A queued empty string is still a valid answer
        // and differs from a cancel, just as an empty text accepted in the real box does.
        const QVariant answer = answers->take(BoxKind::Input, prompt, initial);
        return answer.isValid() ? std::optional<QString>(answer.toString()) : std::nullopt;
    }
    QInputDialog box(parent);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextEchoMode(echo);
    box.setTextValue(initial);
    // The box's layout fixes its size from its contents: the edit field carries the width.
    if (auto* edit = box.findChild<QLineEdit*>())
        edit->setMinimumWidth(titleWidth(&box) -
                              2 * box.style()->pixelMetric(QStyle::PM_LayoutLeftMargin));
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}
} // namespace

std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                             const QString& initial) {
    return textBox(answersFor(parent), parent, caption, prompt, initial, QLineEdit::Normal);
}

std::optional<QString> password(QWidget* parent, const QString& caption, const QString& prompt) {
    return textBox(answersFor(parent), parent, caption, prompt, QString(), QLineEdit::Password);
}

std::optional<QString> password(RunContext& run, const QString& caption, const QString& prompt) {
    return textBox(answersOf(&run), nullptr, caption, prompt, QString(), QLineEdit::Password);
}

QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter) {
    if (DialogAnswers* answers = answersFor(parent)) {
        // Only the caption is recorded; folder and filter play no part when the answer is queued.
        const QVariant answer = answers->take(BoxKind::Open, caption);
        return answer.isValid() ? answer.toString() : QString();
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

bool print(QWidget* parent, const PrintJob& job) {
    // A test answers the dialog with a PDF file to print to.
    std::optional<QString> pdfPath;
    if (DialogAnswers* answers = answersFor(parent)) {
        const QVariant answer = answers->take(BoxKind::Print, QStringLiteral("Print"));
        // A refusal ends here, before the printing module is loaded.
        if (!answer.isValid())
            return false;
        pdfPath = answer.toString();
    }
    QString unavailable;
    // The printing module, loaded at the first print.
    PrintingInterface* module = ProgramPlugin::load<PrintingInterface>(
        PrintingInterface::kFileName, QT_TRANSLATE_NOOP("ProgramPlugin", "Printing"), &unavailable);
    // The box shows the text load left in unavailable. A queued print answer is already used up by
    // now.
    if (!module) {
        error(parent, unavailable);
        return false;
    }
    // The path pointer and the job captured by reference point to data that is only sure to live
    // until this call returns, so the module must not keep them.
    const PrintingInterface::Outcome outcome =
        module->print(parent, job.documentName, job.marginMm, pdfPath ? &*pdfPath : nullptr,
                      [&job](QPagedPaintDevice& printer) { return job.paint(printer); });
    // Only a failure is told to the user; any other outcome but Printed returns false silently.
    if (outcome == PrintingInterface::Outcome::Failed)
        error(parent, job.failureText);
    return outcome == PrintingInterface::Outcome::Printed;
}

QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter) {
    if (DialogAnswers* answers = answersFor(parent)) {
        // Taken without looking at the disk: a path that already exists is handed back like any
        // other.
        const QVariant answer = answers->take(BoxKind::Save, caption);
        return answer.isValid() ? answer.toString() : QString();
    }
    // Replacing an existing file is asked by the caller, in its own words.
    return QFileDialog::getSaveFileName(parent, caption, folder, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

} // namespace Dialogs
