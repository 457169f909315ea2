#pragma once

#include <QList>
#include <QString>

class SqlDatabase;

// The schema as data: each version's tables, columns and indexes, written
// once and made into either engine's SQL. A file's text stays as the files
// have always had it; a server gets its own types (REAL as double
// precision) and, for a table without an integer key, a `rowid` identity
// column so posting order is the key's order there too.
namespace SchemaOps {

enum class ColumnType { AutoKey, IntegerKey, TextKey, Integer, Real, Text, DateTime, Blob };

struct Column {
    QString name;
    ColumnType type;
    QString constraint = {}; // such as "NOT NULL DEFAULT 0"
    bool quoted = false;     // as the files write it
    // Sorted by its bytes, as SQLite sorts all text: a server's own
    // collation would order the folded names otherwise.
    bool bytewise = false;
};

struct IndexColumn {
    QString name;
    bool quoted = false;
    bool caseBlind = false; // the old collation of the first version's files
};

// One change of a version step.
struct Op {
    enum class Kind { CreateTable, CreateIndex, AddColumn, DropIndex };
    Kind kind;
    QString name;  // the table, or the index
    QString table; // the index's table
    QList<Column> columns;
    QList<IndexColumn> indexColumns;
    bool unique = false; // an index that refuses a second row of the same key

    static Op createTable(QString table, QList<Column> columns);
    static Op createIndex(QString index, QString table, QList<IndexColumn> columns);
    static Op createUniqueIndex(QString index, QString table, QList<IndexColumn> columns);
    static Op addColumn(QString table, Column column);
    static Op dropIndex(QString index);
};

// The statement that makes the change in a file or (server) on a server.
QString sqlOf(const Op& op, bool server);
// Runs each change in order; false at the first that fails.
bool apply(SqlDatabase& db, const QList<Op>& ops);

} // namespace SchemaOps
