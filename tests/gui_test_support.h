#pragma once

#include "dialogs_testing.h"
#include "test_support.h"
#include "ui/run_context.h"

#include <QObject>
#include <QTest>
#include <type_traits>
#include <utility>

// GUI test mode: settings as in core tests, the nutrient catalogue built as
// the program builds it at start, dialog boxes answered from the
// queue (a box nobody answered, or answered with the wrong kind, fails the
// running test), and a watchdog that fails a test whose modal window stays
// open, closing it so the run goes on. Call from initTestCase.
void enterGuiTestMode();

// The run the test drives, as the program's start makes one: its screens'
// registry, its boxes' answers (Dialogs::Testing) and its opener. Each test
// gets a fresh one from resetGuiState (and so from
// openFreshGuiDatabases); the old one goes with the screens it made.
RunContext& testRun();
// Marks a window the test made itself, not through testRun()'s screens, as
// the run's, so its boxes take the test's answers; returns it.
template <class W> W* inTestRun(W* window) {
    testRun().carry(window);
    return window;
}

// Between tests: no queued answers or shown texts left over, and a fresh run
// with no screens.
void resetGuiState();

// A fresh folder opened as MDB, with the GUI state reset.
std::unique_ptr<TestDatabases> openFreshGuiDatabases();

namespace GuiTestDetail {
// How each run the test makes answers its boxes (Dialogs::Testing::enable, setFailureHandler).
void answerBoxes(bool on);
void setBoxFailureHandler(std::function<void(const QString& message)> handler);
void failMissing(const char* type, const QString& name);
QObject* keepStandIn(QObject* standIn);
} // namespace GuiTestDetail

// The widget or action of that component name under parent. A missing name
// fails the running test; a harmless stand-in is returned so the test
// goes on to its end instead of crashing the whole binary.
template <class T> T* child(const QObject* parent, const QString& name) {
    T* found = parent ? parent->findChild<T*>(name) : nullptr;
    if (found)
        return found;
    GuiTestDetail::failMissing(T::staticMetaObject.className(), name);
    if constexpr (std::is_default_constructible_v<T>)
        return static_cast<T*>(GuiTestDetail::keepStandIn(new T));
    else
        return nullptr;
}

class QPoint;
class QWidget;

// What a user sees and grabs at a point of a grid: the widget on top there
// (a fixed-cell view laid over the grid, or the grid's own viewport).
QWidget* widgetOnTopAt(QWidget* viewport, const QPoint& at);
// The text of the cell shown at that point, or a null string for none.
QString cellTextShownAt(QWidget* viewport, const QPoint& at);
// A left-button drag as the mouse does it, on whatever is on top at from.
void dragOnTop(QWidget* viewport, const QPoint& from, const QPoint& to);

class QTableWidget;

// Every cell's text as the grid shows it, row by row.
QList<QStringList> shownCells(const QTableWidget* grid);
// One column's texts as the grid shows them, top to bottom.
QStringList shownColumn(const QTableWidget* grid, int column = 0);
// Every box shown so far, as "kind: text [the text an input box opened with]".
QStringList shownBoxes();
// Runs norvane-db (built beside the tests) to its end: the exit code and
// what it wrote to standard output, then standard error.
std::pair<int, QString> runTool(const QStringList& arguments);
// The same on a test's kitchen, named as the tool takes it (its files or
// its server).
std::pair<int, QString> runTool(const QStringList& arguments, const TestDatabases& kitchen);
