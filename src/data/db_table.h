#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVariant>
#include <QVector>

class SqlDatabase;

// A value as the tables store it: booleans as 1 or 0, dates and times as
// "yyyy-MM-dd HH:mm:ss" text, everything else as it is.
QVariant asStored(const QVariant& value);
// The date of a stored date and time, invalid when the text is none. Read
// without a trip through local time, which asks the time zone's file on
// every call: a price list compares 50,000 of them.
QDate storedDate(const QVariant& stored);
class SqlQuery;

// A filter on an open table. Values are always bound, never spliced into SQL.
struct TableFilter {
    enum class Kind { None, EqualsIgnoringCase, LikeIgnoringCase };
    Kind kind = Kind::None;
    QString column;
    QVariant value;

    static TableFilter equalsIgnoringCase(const QString& column, const QString& value) {
        return {Kind::EqualsIgnoringCase, column, value};
    }
    // A LIKE pattern ("%" any run, "_" one character, "\" escapes), matched
    // without regard to case for all of Unicode.
    static TableFilter likeIgnoringCase(const QString& column, const QString& pattern) {
        return {Kind::LikeIgnoringCase, column, pattern};
    }
};

// One open table with a current row: move, locate, read and write fields by
// column name (any letter case), insert, post and delete, filter, and follow
// a master table's current row. Every statement it runs is prepared once and
// reused through the connection's cache.
//
// It fails loudly: an unknown column, a write without a current row or a
// post with nothing being edited answers false (or an invalid value) and
// names the fault in lastError; debug builds also assert on an unknown column.
// Names compared without regard to case go through their folded twin column.
class DbTable : public QObject {
    Q_OBJECT
public:
    struct Definition {
        QString table;
        QString order;      // SQL order expression; "rowid" is posting order
        QString linkColumn; // for a detail: its column that holds the master key
    };

    DbTable(SqlDatabase& db, Definition definition, QObject* parent = nullptr);

    // Opens the table now; otherwise it opens itself on first use. After
    // close it stays closed until opened again.
    bool open();
    void close();
    bool isOpen() const { return m_open; }
    QString tableName() const { return m_definition.table; }
    QString lastError() const { return m_lastError; }

    // Navigation within the rows the link and the filter let through.
    bool first();
    bool next();
    bool eof() { return !ensureOpen() || m_rowId == 0; }
    int count();
    qint64 rowId() const { return m_rowId; }
    // Stands on the row with this rowid (as read from rowsInOrder).
    bool goTo(qint64 rowId);
    // Every row the link and the filter let through, in table order: its
    // rowid and the value of one column. One query, for list views.
    QVector<QPair<qint64, QString>> rowsInOrder(const QString& column);
    // Every row of the table in table order, the link and the filter aside:
    // its rowid and one column. An open query that the caller steps as far
    // as it needs, so a large table is read a piece at a time.
    SqlQuery scanInOrder(const QString& column);
    // One column of the row with this rowid, read by a statement of its
    // own: the table does not move. Invalid when there is no such row.
    QVariant valueAt(qint64 rowId, const QString& column);
    // The largest rowid of the table, the link and the filter aside; 0 when
    // it is empty. Read from the end of the table, so it costs a few pages
    // where a count reads them all.
    qint64 largestRowId();
    // Finds the first row (table order) whose column equals the value; text
    // compares without regard to case. Not found: stands on the first row.
    // An unknown column: false, and the table does not move.
    bool locate(const QString& column, const QVariant& value);
    // The same, comparing as stored (letter case counts), so a plain index
    // on the column finds the row: for codes and numbers kept as text.
    bool locateExactly(const QString& column, const QVariant& value);

    bool hasColumn(const QString& column);
    QVariant value(const QString& column);
    QString text(const QString& column);
    qint64 integer(const QString& column);
    double real(const QString& column);
    bool boolean(const QString& column);
    QDateTime dateTime(const QString& column);

    bool edit(); // false without a current row
    void insert();
    // False for an unknown column or when the table is not being edited;
    // the post that follows then fails too.
    bool setValue(const QString& column, const QVariant& value);
    // A new row gets its key; the table then stands on it. False when
    // nothing is being edited or inserted, or a value was refused.
    bool post();
    void cancel();
    bool remove(); // then stands on the next row, or the last

    // False for an unknown column; the previous filter then stays.
    bool setFilter(const TableFilter& filter);
    void clearFilter() { setFilter(TableFilter()); }
    // The same, for a caller that already knows the first row the filter
    // lets through (0: none): the table stands on it without searching.
    bool setFilter(const TableFilter& filter, qint64 firstRowId);

    // Master/detail: the detail shows only the rows linked to the master's
    // current row while the master's link is enabled, all rows otherwise.
    void setMaster(DbTable* master, const QString& masterColumn);
    void setDetailsEnabled(bool enabled);
    bool detailsEnabled() const { return m_detailsEnabled; }

signals:
    void currentChanged();

private:
    enum class State { Browse, Edit, Insert };

    bool ensureOpen();
    void noteError(const SqlQuery& q);
    int columnIndex(const QString& column);            // -1, with the fault recorded, if unknown
    QString columnSql(const QString& column) const;    // canonical, quoted; empty if unknown
    QString keyColumnSql(const QString& column) const; // its folded twin, quoted; empty if none
    QString whereSql(QVariantList& params) const;
    QString equalsIgnoringCaseSql(const QString& column) const; // "column = ?" ignoring case
    void moveTo(qint64 rowId, int position = -1);
    void loadOrder();
    void loadRow();
    void invalidate();
    void masterMoved();
    bool locateRow(const QString& column, const QVariant& value, bool exactly);

    SqlDatabase& m_db;
    Definition m_definition;
    bool m_open = false;
    bool m_closed = false;
    QString m_lastError;
    QStringList m_columns;
    // The table's name, its posting order and the column naming a row, as
    // this connection's statements write them.
    QString m_tableSql;
    QString m_orderSql;
    QString m_rowKey;
    QHash<QString, int> m_columnIndex; // lower-case name -> index
    QHash<QString, bool> m_textColumn;

    qint64 m_rowId = 0;
    int m_position = -1; // index in m_order, -1 when not known yet
    bool m_orderLoaded = false;
    QVector<qint64> m_order;
    bool m_rowLoaded = false;
    QVector<QVariant> m_row;

    State m_state = State::Browse;
    QHash<int, QVariant> m_pending;
    QString m_refusedValue; // why a setValue failed since edit or insert

    TableFilter m_filter;
    DbTable* m_master = nullptr;
    QString m_masterColumn;
    QList<DbTable*> m_details;
    bool m_detailsEnabled = true;
};
