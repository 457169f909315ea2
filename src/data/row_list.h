#pragma once

#include <QList>

// The rows of an editor's grid, kept together at the top: the grid commands
// without the widget. Row needs Filled() (the row holds something) and
// Movable() (Move Down may swap with it). Rows count from 0.
template <class Row> class GridRows {
public:
    explicit GridRows(int size) : m_size(size) { Clear(); }

    void Clear() { m_rows = QList<Row>(m_size); }
    void Load(const QList<Row>& rows) {
        Clear();
        for (int i = 0; i < rows.size() && i < m_size; ++i)
            m_rows[i] = rows.at(i);
    }
    const Row& At(int row) const { return m_rows.at(row); }
    void Set(int row, const Row& values) { m_rows[row] = values; }
    int Size() const { return m_size; }
    bool Filled(int row) const { return row >= 0 && row < m_size && m_rows.at(row).Filled(); }
    int filledCount() const {
        int count = 0;
        while (count < m_size && m_rows.at(count).Filled())
            ++count;
        return count;
    }
    // The first row that holds nothing; -1 when all are filled.
    int firstEmptyRow() const {
        for (int row = 0; row < m_size; ++row)
            if (!m_rows.at(row).Filled())
                return row;
        return -1;
    }
    // Every row below moves up by one; the last becomes empty.
    void Remove(int row) {
        if (row < 0 || row >= m_size)
            return;
        m_rows.removeAt(row);
        m_rows.append(Row());
    }
    // The current row afterwards (unchanged when the move is not possible).
    int moveUp(int row) {
        if (row <= 0 || row >= m_size)
            return row;
        m_rows.swapItemsAt(row, row - 1);
        return row - 1;
    }
    int moveDown(int row) {
        if (row < 0 || row + 1 >= m_size || !m_rows.at(row + 1).Movable())
            return row;
        m_rows.swapItemsAt(row, row + 1);
        return row + 1;
    }
    const QList<Row>& Rows() const { return m_rows; }

private:
    int m_size;
    QList<Row> m_rows;
};
