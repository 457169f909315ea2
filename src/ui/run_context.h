#pragma once

#include "ui/dialog_answers.h"
#include "ui/opener.h"
#include "ui/screen_registry.h"

#include <QList>
#include <QPointer>

class QObject;
class QWidget;

// What one run of the program holds beside its data: the screens made so
// far, the answers its boxes take in a test, and what opens things outside
// the process. The program's start makes one and hands it to the screens it
// registers and to the commands they add; a test makes its own, so nothing
// carries over between tests.
class RunContext {
public:
    RunContext();
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    ScreenRegistry& screens() { return m_screens; }
    const ScreenRegistry& screens() const { return m_screens; }

    // Off in the program; a test turns it on and queues its answers.
    DialogAnswers& dialogAnswers() { return m_dialogAnswers; }

    // The desktop's opener unless a test replaced it.
    Opener& opener() { return m_replacementOpener ? *m_replacementOpener : m_desktopOpener; }
    // Takes no ownership; nullptr restores the desktop's own opener.
    void replaceOpener(Opener* opener) { m_replacementOpener = opener; }

    // Marks the window as this run's, so what it and its children show
    // finds the run (the registry marks its owner and every screen it makes).
    void carry(QWidget* window);
    // The run of the nearest widget up the parent chain (and past a window,
    // its transient parent) that carries one; nullptr for none, as before
    // the main window exists.
    static RunContext* of(const QWidget* widget);

private:
    ScreenRegistry m_screens;
    DialogAnswers m_dialogAnswers;
    Opener m_desktopOpener;
    Opener* m_replacementOpener = nullptr;
    // The marks this run put on its windows, taken off when it ends so no
    // window left over points at a run that is gone.
    QList<QPointer<QObject>> m_marks;
};
