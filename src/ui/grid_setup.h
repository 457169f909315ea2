#pragma once

#include <QString>

class QBoxLayout;
class QPlainTextEdit;
class QStatusBar;
class QTableView;
class QWidget;

// The look every figure grid shares: no header sections (the grid's own
// first row and column are its headings), whole-row selection, no typing
// into cells, rows of the given height, cream.
void setupFigureGrid(QTableView* grid, const QString& objectName, int rowHeight);

// An editor's " Notes " group with its memo, three lines high: left to its
// size hint, the memo took the room the editor's grid needs at the
// window's given size.
QPlainTextEdit* addNotesBox(QWidget* window, QBoxLayout* layout, const QString& hint);

// A one-panel status bar at the foot of the layout.
QStatusBar* addStatusBar(QWidget* window, QBoxLayout* layout,
                         const QString& objectName = QStringLiteral("StatusBar"));
