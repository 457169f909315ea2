#include "ui/dialogs.h"

#include "data/program_plugin.h"
#include "ui/printing_module.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QQueue>
#include <QSpacerItem>
#include <QStyle>

namespace {

using Dialogs::Testing::BoxKind;

struct Answer {
    BoxKind kind;   // the kind of box it answers
    QVariant value; // bool, QString, or invalid for Cancel
};

struct TestState {
    bool enabled = false;
    QQueue<Answer> answers;
    QList<Dialogs::Testing::Shown> shown;
    std::function<void(const QString&)> failed;
};

TestState& testState() {
    static TestState state;
    return state;
}

void reportFailure(const QString& message) {
    if (testState().failed)
        testState().failed(message);
    else
        qWarning("%s", qPrintable(message));
}

// The queued answer for a box of this kind; an invalid value (No, Cancel)
// after reporting a box that nobody answered or answered with the wrong kind.
QVariant takeAnswer(BoxKind kind, const QString& text, const QString& initial = QString()) {
    TestState& state = testState();
    state.shown << Dialogs::Testing::Shown{kind, text, initial};
    if (state.answers.isEmpty()) {
        reportFailure(QStringLiteral("A %1 box opened with no answer queued: %2")
                          .arg(Dialogs::Testing::boxKindName(kind), text));
        return QVariant();
    }
    const Answer answer = state.answers.dequeue();
    if (answer.kind != kind) {
        reportFailure(QStringLiteral("A %1 box got an answer meant for a %2 box: %3")
                          .arg(Dialogs::Testing::boxKindName(kind),
                               Dialogs::Testing::boxKindName(answer.kind), text));
        return QVariant();
    }
    return answer.value;
}

void queue(BoxKind kind, const QVariant& value) {
    testState().answers.enqueue(Answer{kind, value});
}

// The width a box needs for the window manager to show its whole title:
// the title in a bold face a fifth wider than ours (title fonts vary with
// the desktop), and room for the frame's icon and buttons.
int titleWidth(const QWidget* box) {
    constexpr int kFrameButtonsRoom = 120;
    QFont bold = box->font();
    bold.setBold(true);
    const int text = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
    return text * 6 / 5 + kFrameButtonsRoom;
}

// A message box sizes itself to its text; a spacer as wide as its title
// keeps the title whole ("Norva...ulator" otherwise).
int runMessageBox(QMessageBox& box) {
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(
            new QSpacerItem(titleWidth(&box), 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
            grid->rowCount(), 0, 1, grid->columnCount());
    return box.exec();
}

QMessageBox::StandardButton showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, QApplication::applicationName(), text, buttons, parent);
    return QMessageBox::StandardButton(runMessageBox(box));
}

} // namespace

namespace Dialogs {

void error(QWidget* parent, const QString& text) {
    if (testState().enabled) {
        testState().shown << Testing::Shown{BoxKind::Error, text};
        return;
    }
    showBox(parent, QMessageBox::Critical, text, QMessageBox::Ok);
}

void information(QWidget* parent, const QString& text) {
    if (testState().enabled) {
        testState().shown << Testing::Shown{BoxKind::Information, text};
        return;
    }
    showBox(parent, QMessageBox::Question, text, QMessageBox::Ok);
}

void notice(QWidget* parent, const QString& text) {
    if (testState().enabled) {
        testState().shown << Testing::Shown{BoxKind::Notice, text};
        return;
    }
    showBox(parent, QMessageBox::Information, text, QMessageBox::Ok);
}

std::unique_ptr<QMessageBox> questionBox(QWidget* parent, const QString& text, bool keepsWork) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question,
                                             QApplication::applicationName(), text,
                                             QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(keepsWork ? QMessageBox::No : QMessageBox::Yes);
    return box;
}

namespace {
bool ask(QWidget* parent, const QString& text, bool keepsWork) {
    if (testState().enabled)
        return takeAnswer(BoxKind::Confirm, text).toBool();
    const std::unique_ptr<QMessageBox> box = questionBox(parent, text, keepsWork);
    return runMessageBox(*box) == QMessageBox::Yes;
}
} // namespace

bool confirm(QWidget* parent, const QString& text) {
    return ask(parent, text, false);
}

bool confirmDiscard(QWidget* parent, const QString& text) {
    return ask(parent, text, true);
}

namespace {
std::optional<QString> textBox(QWidget* parent, const QString& caption, const QString& prompt,
                               const QString& initial, QLineEdit::EchoMode echo) {
    if (testState().enabled) {
        const QVariant answer = takeAnswer(BoxKind::Input, prompt, initial);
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
    return textBox(parent, caption, prompt, initial, QLineEdit::Normal);
}

std::optional<QString> password(QWidget* parent, const QString& caption, const QString& prompt) {
    return textBox(parent, caption, prompt, QString(), QLineEdit::Password);
}

QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter) {
    if (testState().enabled) {
        const QVariant answer = takeAnswer(BoxKind::Open, caption);
        return answer.isValid() ? answer.toString() : QString();
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

bool print(QWidget* parent, const PrintJob& job) {
    // A test answers the dialog with a PDF file to print to.
    std::optional<QString> pdfPath;
    if (testState().enabled) {
        const QVariant answer = takeAnswer(BoxKind::Print, QStringLiteral("Print"));
        if (!answer.isValid())
            return false;
        pdfPath = answer.toString();
    }
    QString unavailable;
    // The printing module, loaded at the first print.
    PrintingInterface* module = ProgramPlugin::load<PrintingInterface>(
        PrintingInterface::kFileName, QT_TRANSLATE_NOOP("ProgramPlugin", "Printing"), &unavailable);
    if (!module) {
        error(parent, unavailable);
        return false;
    }
    const PrintingInterface::Outcome outcome =
        module->print(parent, job.documentName, job.marginMm, pdfPath ? &*pdfPath : nullptr,
                      [&job](QPagedPaintDevice& printer) { return job.paint(printer); });
    if (outcome == PrintingInterface::Outcome::Failed)
        error(parent, job.failureText);
    return outcome == PrintingInterface::Outcome::Printed;
}

QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter) {
    if (testState().enabled) {
        const QVariant answer = takeAnswer(BoxKind::Save, caption);
        return answer.isValid() ? answer.toString() : QString();
    }
    // Replacing an existing file is asked by the caller, in its own words.
    return QFileDialog::getSaveFileName(parent, caption, folder, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

namespace Testing {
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
void enable() {
    testState().enabled = true;
}
void answerConfirm(bool yes) {
    queue(BoxKind::Confirm, yes);
}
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
    testState().failed = std::move(handler);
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
int pendingAnswers() {
    return int(testState().answers.size());
}
void reset() {
    testState().answers.clear();
    testState().shown.clear();
}
} // namespace Testing

} // namespace Dialogs
