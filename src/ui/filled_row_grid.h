#pragma once

#include <QTableWidget>
#include <functional>

// A grid whose empty rows cannot be reached: a click, a drag or a key that
// would make such a row current or select it leaves the grid as it was.
class FilledRowGrid : public QTableWidget {
    Q_OBJECT
public:
    FilledRowGrid(int rows, int columns, std::function<bool(int row)> filled,
                  QWidget* parent = nullptr);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool reachable(const QModelIndex& index) const;

    std::function<bool(int)> m_filled;
};
