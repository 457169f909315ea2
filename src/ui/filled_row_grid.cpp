/*
 * Puts one test, reachable, in front of the base class's handling of mouse presses, double clicks,
 * cursor keys and selection commands. A refused event changes neither the current cell nor the
 * selection.
 */
#include "ui/filled_row_grid.h"

#include <QMouseEvent>

FilledRowGrid::FilledRowGrid(int rows, int columns, std::function<bool(int row)> filled,
                             QWidget* parent)
    : QTableWidget(rows, columns, parent), m_filled(std::move(filled)) {}

bool FilledRowGrid::reachable(const QModelIndex& index) const {
    // The validity check comes first, so m_filled is not asked about row -1.
    return index.isValid() && m_filled(index.row());
}

QModelIndex FilledRowGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex target = QTableWidget::moveCursor(action, modifiers);
    // A key aimed at an empty row does nothing; it does not skip ahead to the next filled one.
    return reachable(target) ? target : currentIndex();
}

QItemSelectionModel::SelectionFlags FilledRowGrid::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const {
    if (index.isValid() && !reachable(index))
        return QItemSelectionModel::NoUpdate;
    return QTableWidget::selectionCommand(index, event);
}

void FilledRowGrid::mousePressEvent(QMouseEvent* event) {
    // A press beyond the last cell gives an invalid index and is swallowed as well.
    if (!reachable(indexAt(event->position().toPoint()))) {
        event->accept(); // the highlight and the current row stay
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void FilledRowGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!reachable(indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
}
