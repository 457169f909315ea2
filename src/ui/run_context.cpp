#include "ui/run_context.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace {
constexpr QLatin1String kMarkName("runContextMark");

// A child object that says which run a window belongs to; a dynamic
// property could not be cleared when the run ends first.
class RunMark : public QObject {
public:
    RunMark(RunContext* run, QWidget* window) : QObject(window), m_run(run) {
        setObjectName(kMarkName);
    }
    RunContext* run() const { return m_run; }

private:
    RunContext* m_run;
};

// Found by name: the class has no meta-object of its own for findChild to tell it by.
RunMark* markOf(const QWidget* widget) {
    return dynamic_cast<RunMark*>(
        widget->findChild<QObject*>(kMarkName, Qt::FindDirectChildrenOnly));
}

RunContext* markedRun(const QWidget* widget) {
    const RunMark* mark = markOf(widget);
    return mark ? mark->run() : nullptr;
}

// The widget whose window a window was shown over, when it has no parent.
const QWidget* transientParentOf(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    const QWindow* over = handle ? handle->transientParent() : nullptr;
    if (!over)
        return nullptr;
    for (const QWidget* topLevel : QApplication::topLevelWidgets())
        if (topLevel != window && topLevel->windowHandle() == over)
            return topLevel;
    return nullptr;
}
} // namespace

RunContext::RunContext() {
    m_screens.setMadeHook([this](QWidget* window) { carry(window); });
}

RunContext::~RunContext() {
    for (const QPointer<QObject>& mark : std::as_const(m_marks))
        delete mark.data();
}

void RunContext::carry(QWidget* window) {
    if (!window || markedRun(window) == this)
        return;
    // A window kept from another run now belongs to this one.
    delete markOf(window);
    m_marks << new RunMark(this, window);
}

RunContext* RunContext::of(const QWidget* widget) {
    while (widget) {
        if (RunContext* run = markedRun(widget))
            return run;
        const QWidget* parent = widget->parentWidget();
        widget = parent ? parent : transientParentOf(widget);
    }
    return nullptr;
}
