#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <memory>

class DbTable;
class SqlQuery;

// The foods a search shows, as positions in the index: a run of positions
// (every food, or those a plain text begins) or a list of them.
class UsdaFoodView {
public:
    UsdaFoodView() = default;
    static UsdaFoodView range(int first, int count) {
        UsdaFoodView view;
        view.m_first = first;
        view.m_count = count;
        return view;
    }
    static UsdaFoodView listed(QVector<int> positions) {
        UsdaFoodView view;
        view.m_count = int(positions.size());
        view.m_positions = std::move(positions);
        view.m_listed = true;
        return view;
    }
    int size() const { return m_count; }
    int positionAt(int row) const { return m_listed ? m_positions.at(row) : m_first + row; }
    // The row that shows the position, -1 when the view leaves it out.
    int rowOf(int position) const;

private:
    int m_first = 0;
    int m_count = 0;
    bool m_listed = false;
    QVector<int> m_positions;
};

// Every food of T_DESC in table order, held compactly once: its rowid and
// its folded description (UTF-8, the bytes of Long_Desc_KEY), so a search
// of 450,000 foods runs in memory instead of decrypting the whole table
// for every keystroke. Read a piece at a time (readMore), so a list can
// show its first rows before the last are read.
class UsdaFoodIndex {
public:
    explicit UsdaFoodIndex(DbTable& desc);
    ~UsdaFoodIndex();
    UsdaFoodIndex(const UsdaFoodIndex&) = delete;
    UsdaFoodIndex& operator=(const UsdaFoodIndex&) = delete;

    // Reads up to rows more foods; true once every food is read.
    bool readMore(int rows);
    void readAll() { readMore(-1); }
    bool complete() const { return m_complete; }
    // Why the read stopped short; empty when it did not.
    QString readError() const { return m_readError; }

    int size() const { return int(m_rowIds.size()); }
    qint64 rowIdAt(int position) const { return m_rowIds.at(position); }
    int positionOf(qint64 rowId) const;
    QByteArray foldedAt(int position) const;

    // The foods whose folded description matches the search text: it
    // begins with the text's first piece and holds the pieces after each
    // "*" in that order ("*" at the start: anywhere). Reads every food first.
    UsdaFoodView match(const QString& text);

private:
    const char* start(int position) const { return m_folded.constData() + m_starts.at(position); }
    int length(int position) const;
    UsdaFoodView prefixRange(const QByteArray& prefix) const;

    DbTable& m_desc;
    std::unique_ptr<SqlQuery> m_scan;
    bool m_complete = false;
    QString m_readError;
    QVector<qint64> m_rowIds;
    QByteArray m_folded;     // every description, each ended by a NUL
    QVector<qint64> m_starts; // where each one begins in m_folded
};
