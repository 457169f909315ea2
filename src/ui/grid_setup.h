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

// The height of the grid showing its header (when shown), the given number
// of rows and its horizontal scroll bar (unless always off): as a minimum,
// what the grid needs at its window's smallest, on a small or scaled screen.
int gridHeightForRows(const QTableView* grid, int rows);

// An editor's " Notes " group with its memo, three lines high: left to its
// size hint, the memo took the room the editor's grid needs at the
// window's given size.
QPlainTextEdit* addNotesBox(QWidget* window, QBoxLayout* layout, const QString& hint);

// A one-panel status bar at the foot of the layout.
QStatusBar* addStatusBar(QWidget* window, QBoxLayout* layout,
                         const QString& objectName = QStringLiteral("StatusBar"));
