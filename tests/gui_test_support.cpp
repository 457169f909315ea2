/*
 * Holds the one RunContext that GUI tests drive, with a watchdog over modal windows and helpers
 * that read grids, drag the mouse and run norvane-db. The box settings are kept apart from the run
 * and applied to each new one, so a reset drops the run's queued answers but not the answering
 * mode or the failure handler. enterGuiTestMode() comes first; resetGuiState() then replaces the
 * run between tests.
 */
#include "gui_test_support.h"

#include "nutrition/nutrient_catalogue.h"
#include "ui/dialogs.h"
#include "ui/run_context.h"
#include "ui/standard_shortcuts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kModalLimitMs = 20000;

// Checks twice a second for a modal window left open; timers still run
// inside a modal loop, so it can close the window and the test goes on.
class ModalWatchdog : public QObject {
public:
    // The timer needs a running event loop, so a test that blocks without one is not watched.
    ModalWatchdog() {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &ModalWatchdog::check);
        timer->start(500);
    }

private:
    void check() {
        QWidget* modal = QApplication::activeModalWidget();
        // A change of the active window restarts the clock: when an inner dialog closes, the outer
        // one gets its full 20 seconds again.
        if (modal != m_modal) {
            m_modal = modal;
            m_open.restart();
            return;
        }
        if (!modal || m_open.elapsed() < kModalLimitMs)
            return;
        QTest::qFail(qPrintable(QStringLiteral("modal window %1 was left open; closed by the "
                                               "watchdog")
                                    .arg(modal->objectName())),
                     __FILE__, __LINE__);
        // reject() ends a dialog's exec() as Cancel does, so the code waiting on it goes on along
        // its cancel path.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        // Forgotten so that a window which refuses to close gets a new 20 seconds instead of a
        // failure at each check.
        m_modal = nullptr;
    }

    // Becomes null when the window is deleted, so a new window at the same address is not taken
    // for the old one.
    QPointer<QWidget> m_modal;
    QElapsedTimer m_open;
};

// The test's run; a test-side global like MDB, replaced whole between tests.
std::unique_ptr<RunContext>& currentRun() {
    static std::unique_ptr<RunContext> run;
    return run;
}

// How the test's runs answer their boxes, given to each new one.
struct BoxAnswering {
    bool on = false;
    std::function<void(const QString&)> failed;
};
BoxAnswering& boxAnswering() {
    static BoxAnswering answering;
    return answering;
}

void applyBoxAnswering(RunContext& run) {
    if (boxAnswering().on)
        run.dialogAnswers().enable();
    run.dialogAnswers().setFailureHandler(boxAnswering().failed);
}

void startFreshRun() {
    // The new run is built before the old one is destroyed; its box settings follow in the next
    // step.
    currentRun() = std::make_unique<RunContext>();
    applyBoxAnswering(*currentRun());
}

QList<QObject*>& standIns() {
    static QList<QObject*> list;
    return list;
}

} // namespace

// Needs the QApplication to exist, as the shortcut filter is installed on it and owned by it.
void enterGuiTestMode() {
    enterTestMode();
    Dialogs::Testing::enable();
    // Windows get the desktop's keys as the program gives them.
    qApp->installEventFilter(new StandardShortcutsFilter(qApp));
    Dialogs::Testing::setFailureHandler(
        [](const QString& message) { QTest::qFail(qPrintable(message), __FILE__, __LINE__); });
    // Static, so a second call does not start a second watchdog.
    static ModalWatchdog* watchdog = new ModalWatchdog;
    Q_UNUSED(watchdog);
}

RunContext& testRun() {
    if (!currentRun())
        startFreshRun();
    return *currentRun();
}

void resetGuiState() {
    startFreshRun();
}

std::unique_ptr<TestDatabases> openFreshGuiDatabases() {
    // The old run goes first, so its screens are gone before other databases are opened.
    resetGuiState();
    return openFreshDatabases();
}

namespace GuiTestDetail {

void answerBoxes(bool on) {
    // Stored for the runs to come, then applied to the current one, which testRun() makes if there
    // is none yet.
    boxAnswering().on = on;
    applyBoxAnswering(testRun());
}

void setBoxFailureHandler(std::function<void(const QString&)> handler) {
    boxAnswering().failed = std::move(handler);
    applyBoxAnswering(testRun());
}

void failMissing(const char* type, const QString& name) {
    QTest::qFail(qPrintable(QStringLiteral("no %1 named %2").arg(QLatin1String(type), name)),
                 __FILE__, __LINE__);
}

QObject* keepStandIn(QObject* standIn) {
    standIns() << standIn;
    return standIn;
}

} // namespace GuiTestDetail

QWidget* widgetOnTopAt(QWidget* viewport, const QPoint& at) {
    QWidget* top = viewport->childAt(at);
    return top ? top : viewport;
}

// The widget on top must be the viewport of the view that is its parent. For anything else, such
// as an editor open inside a cell, the result is a null string; so it is beside the cells, where
// indexAt() gives an invalid index.
QString cellTextShownAt(QWidget* viewport, const QPoint& at) {
    QWidget* top = widgetOnTopAt(viewport, at);
    auto* view = qobject_cast<QAbstractItemView*>(top->parentWidget());
    if (!view || view->viewport() != top)
        return {};
    return view->indexAt(top->mapFrom(viewport, at)).data().toString();
}

// Both ends are mapped into the widget found at from, because a real mouse stays grabbed by the
// widget it was pressed on, even when to lies over another one.
void dragOnTop(QWidget* viewport, const QPoint& from, const QPoint& to) {
    QWidget* top = widgetOnTopAt(viewport, from);
    QTest::mouseMove(top, top->mapFrom(viewport, from));
    QTest::mousePress(top, Qt::LeftButton, {}, top->mapFrom(viewport, from));
    QTest::mouseMove(top, top->mapFrom(viewport, to));
    QTest::mouseRelease(top, Qt::LeftButton, {}, top->mapFrom(viewport, to));
}

QList<QStringList> shownCells(const QTableWidget* grid) {
    QList<QStringList> cells;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList texts;
        // A cell without an item reads as a null string, so every row has as many texts as the
        // grid has columns.
        for (int column = 0; column < grid->columnCount(); ++column)
            texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
        cells << texts;
    }
    return cells;
}

QStringList shownColumn(const QTableWidget* grid, int column) {
    QStringList texts;
    // value() gives an empty string for a column the grid does not have, where at() would stop the
    // test.
    for (const QStringList& row : shownCells(grid))
        texts << row.value(column);
    return texts;
}

QStringList shownBoxes() {
    QStringList boxes;
    for (const Dialogs::Testing::Shown& box : Dialogs::Testing::shown())
        boxes << QStringLiteral("%1: %2 [%3]")
                     .arg(Dialogs::Testing::boxKindName(box.kind), box.text, box.initial);
    return boxes;
}

namespace {
std::pair<int, QString> runToolIn(const QProcessEnvironment& environment,
                                  const QStringList& arguments) {
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/norvane-db"), arguments);
    tool.waitForFinished(60000);
    return {tool.exitCode(),
            QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError())};
}
} // namespace

std::pair<int, QString> runTool(const QStringList& arguments) {
    return runToolIn(QProcessEnvironment::systemEnvironment(), arguments);
}

// The kitchen's arguments follow the caller's, so the caller's command stays in front.
std::pair<int, QString> runTool(const QStringList& arguments, const TestDatabases& kitchen) {
    return runToolIn(kitchen.toolEnvironment(), arguments + kitchen.toolArguments());
}
