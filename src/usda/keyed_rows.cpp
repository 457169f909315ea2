/*
 * Groups the rows of a file by key for a caller that asks food by food. The constructor either
 * keeps one row read ahead, for files in key order, or copies the whole file to a temporary SQLite
 * table; take then answers from whichever was set up. compareKeys defines the order that both
 * keysAscending and the sorted path of take rely on, so they must keep sharing it.
 */
#include "usda/keyed_rows.h"

#include <QDataStream>

// "9003" against "11124" gives -1, where a text comparison would put "11124" first. An empty,
// negative or too large key does not convert, and then the pair is compared as text.
int compareKeys(const QString& a, const QString& b) {
    bool aNumber = false;
    bool bNumber = false;
    const qulonglong x = a.toULongLong(&aNumber);
    const qulonglong y = b.toULongLong(&bNumber);
    if (aNumber && bNumber)
        return x < y ? -1 : (x > y ? 1 : 0);
    return a.compare(b);
}

bool keysAscending(const RowReaderFactory& open, int keyColumn, bool strictly) {
    const std::unique_ptr<RowReader> reader = open();
    QString last;
    bool first = true;
    while (reader->next()) {
        const QString key = reader->field(keyColumn).trimmed();
        // The first row has no predecessor; -1 lets it pass even the strict test. A file without
        // rows counts as ascending.
        const int order = first ? -1 : compareKeys(last, key);
        if (order > 0 || (strictly && order == 0))
            return false;
        last = key;
        first = false;
    }
    return true;
}

KeyedRows::KeyedRows(const RowReaderFactory& open, int keyColumn, const QList<int>& columns,
                     Order order)
    : m_reader(open()), m_keyColumn(keyColumn), m_columns(columns) {
    if (order == Order::Unsorted)
        spill();
    else
        advance();
}

KeyedRows::~KeyedRows() = default;

// Copies the reader's current row, so it must run before advance moves on. A negative column
// yields an empty field, which keeps the later fields in their places.
KeyedRow KeyedRows::rowOfReader() const {
    KeyedRow row;
    for (int column : m_columns)
        row.fields << (column < 0 ? QString() : m_reader->field(column));
    row.origin = m_reader->where();
    return row;
}

// After the last row m_pendingKey keeps its old value, so m_hasPending must be tested before it.
void KeyedRows::advance() {
    m_hasPending = m_reader->next();
    if (m_hasPending)
        m_pendingKey = m_reader->field(m_keyColumn).trimmed();
}

namespace {

const QString kSpillLookup =
    QStringLiteral("SELECT Origin, Fields FROM Spilled WHERE RowKey = ? ORDER BY Seq");

} // namespace

// The temporary table holds public data only, so it is not encrypted.
void KeyedRows::spill() {
    // The directory is declared before the database in the class, so it is destroyed after it: the
    // file is closed before its folder is removed.
    m_spillDir = std::make_unique<QTemporaryDir>();
    m_spill = std::make_unique<SqlDatabase>();
    if (!m_spillDir->isValid() ||
        !m_spill->open(m_spillDir->filePath(QStringLiteral("rows.db")), QString(),
                       SqlDatabase::OpenMode::CreateFile) ||
        !m_spill->exec(QStringLiteral("CREATE TABLE Spilled (Seq INTEGER PRIMARY KEY, RowKey TEXT,"
                                      " Origin TEXT, Fields BLOB)")))
        throw RowReadError{QStringLiteral("a temporary table cannot be made: %1")
                               .arg(m_spill->lastError())};
    {
        // One transaction around all inserts spares a commit for each row.
        SqlTransaction transaction(*m_spill);
        while (m_reader->next()) {
            const KeyedRow row = rowOfReader();
            QByteArray fields;
            QDataStream out(&fields, QIODevice::WriteOnly);
            out << row.fields;
            // Seq is not bound: SQLite numbers the rows as they arrive, which is what lets the
            // lookup return them in file order.
            SqlQuery insert = m_spill->query(
                QStringLiteral("INSERT INTO Spilled (RowKey, Origin, Fields) VALUES (?, ?, ?)"));
            if (!insert.bind(1, m_reader->field(m_keyColumn).trimmed())
                     .bind(2, row.origin)
                     .bind(3, fields)
                     .exec())
                throw RowReadError{
                    QStringLiteral("a temporary table cannot be written: %1").arg(insert.error())};
        }
        // Building the index after the load is cheaper than updating it with each insert.
        if (!m_spill->exec(QStringLiteral("CREATE INDEX IX_Spilled_Key ON Spilled (RowKey, Seq)")) ||
            !transaction.commit())
            throw RowReadError{QStringLiteral("a temporary table cannot be written: %1")
                                   .arg(m_spill->lastError())};
    }
}

// The spilled path matches the key as exact text, so it must come trimmed like the stored ones,
// and asking again returns the same rows. The sorted path uses its rows up: a second request for a
// key returns none.
QList<KeyedRow> KeyedRows::take(const QString& key) {
    QList<KeyedRow> rows;
    if (m_spill) {
        SqlQuery lookup = m_spill->query(kSpillLookup);
        lookup.bind(1, key);
        while (lookup.next()) {
            KeyedRow row;
            row.origin = lookup.value(0).toString();
            QDataStream in(lookup.value(1).toByteArray());
            in >> row.fields;
            rows.append(std::move(row));
        }
        m_rowsRead += rows.size();
        return rows;
    }
    while (m_hasPending && compareKeys(m_pendingKey, key) < 0) {
        ++m_rowsRead; // a row of a food not read (another data type)
        advance();
    }
    // The first row with a larger key ends the group and stays pending for the next call.
    while (m_hasPending && compareKeys(m_pendingKey, key) == 0) {
        rows.append(rowOfReader());
        ++m_rowsRead;
        advance();
    }
    return rows;
}
