#pragma once

#include "data/sql_database.h"
#include "text/row_reader.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// A row of a file that belongs to one food: the fields asked for, and where
// the row stands in its file.
struct KeyedRow {
    QStringList fields;
    QString origin;
};

// A fresh reader of one file, before its first record.
using RowReaderFactory = std::function<std::unique_ptr<RowReader>()>;

// Numbers compare as numbers ("9003" before "11124"), other keys as text.
int compareKeys(const QString& a, const QString& b);

// Whether the file's keys never go down (strictly: always go up).
bool keysAscending(const RowReaderFactory& open, int keyColumn, bool strictly);

// The rows of a file grouped by a key column (a food's nutrients, portions),
// handed out food by food. When the file and the foods asked for are in key
// order, one pass reads both side by side; otherwise the rows are spilled to
// a temporary table and looked up there. Either way the memory held is that
// of one food's rows.
class KeyedRows {
public:
    enum class Order { Sorted, Unsorted };

    // Throws RowReadError on a fault of the file.
    KeyedRows(const RowReaderFactory& open, int keyColumn, const QList<int>& columns, Order order);
    ~KeyedRows();

    // The rows of that key in file order. With Order::Sorted the keys must
    // be asked in ascending order; rows of keys never asked are passed over.
    QList<KeyedRow> take(const QString& key);
    qint64 rowsRead() const { return m_rowsRead; }

private:
    KeyedRow rowOfReader() const;
    void advance();
    void spill();

    std::unique_ptr<RowReader> m_reader;
    int m_keyColumn;
    QList<int> m_columns;
    bool m_hasPending = false;
    QString m_pendingKey;
    qint64 m_rowsRead = 0;
    // Spilled rows, when the file is not in the foods' order.
    std::unique_ptr<QTemporaryDir> m_spillDir;
    std::unique_ptr<SqlDatabase> m_spill;
};
