#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct pg_conn;

// Why a statement failed, as the connection keeps it. A failure that only
// needs a retry (another program holds the file, a lock on the server) is
// "busy", never "gone".
struct SqlFailure {
    QString reason;
    bool busy = false;
    // A unique index refused the row: another station stored that name first.
    bool duplicate = false;
};

// A server's password from the program's own keeping (the keyring), asked
// only when the server wants one and libpq found none in its own places.
using ServerPassword = std::function<std::optional<QString>()>;

// A column of a table as the database describes it.
struct SqlColumn {
    QString name;
    bool isText = false;
};

// One prepared statement of an engine; SqlQuery runs it.
class SqlStatement {
public:
    enum class Step { Row, Done, Failed };

    virtual ~SqlStatement() = default;
    // False, with the reason, when the value cannot be bound.
    virtual bool bind(int position, const QVariant& value, QString* error) = 0;
    virtual bool isReadOnly() const = 0;
    virtual Step step(SqlFailure* failure) = 0;
    // Back to before the first step, without bindings.
    virtual void reset() = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual QVariant value(int column) const = 0;
    virtual QByteArrayView utf8(int column) const = 0;
};

// One connection of an engine: what SqlDatabase needs of the SQLCipher
// files or of a server, so callers write their statements once.
class SqlEngine {
public:
    virtual ~SqlEngine() = default;

    // The file's name or the server's, for messages.
    virtual QString displayName() const = 0;
    virtual std::unique_ptr<SqlStatement> prepare(const QString& sql, SqlFailure* failure) = 0;
    // One or more statements without parameters.
    virtual bool exec(const QString& sql, SqlFailure* failure) = 0;
    virtual qint64 lastInsertRowId() = 0;
    virtual int changes() const = 0;
    virtual bool inTransaction() const = 0;
    virtual QString beginWriteSql() const = 0;
    virtual QString beginReadSql() const = 0;
    // Each kind of database keeps its own schema version.
    virtual QVariant schemaVersion(SqlFailure* failure) = 0;
    virtual bool setSchemaVersion(int version, SqlFailure* failure) = 0;
    // The column whose order is the rows' posting order and that names a
    // row for an update or a delete.
    virtual QString rowKeyColumn(const QString& table) = 0;
    // The table's columns in their order; empty for no such table.
    virtual QList<SqlColumn> columns(const QString& table, SqlFailure* failure) = 0;
    // Whether the database holds any table at all.
    virtual QVariant holdsTables(SqlFailure* failure) = 0;
    // See SqlDatabase::cacheWholeFile; a server keeps its own cache.
    virtual void cacheWholeFile(qint64 limitKiB) { Q_UNUSED(limitKiB); }
    virtual QString pageCheckSql(bool whole) const {
        Q_UNUSED(whole);
        return QString();
    }
    // What sets a file's page cache; empty for a server.
    virtual QString cacheSizeSql(qint64 kiB) const {
        Q_UNUSED(kiB);
        return QString();
    }
    // What makes a new database's own schema (namespace) before its tables;
    // empty where a file is its own.
    virtual QString prepareSchemaSql() const { return QString(); }
    // Where unqualified names resolve, the first schema the connection's
    // own; a file has no schemas.
    virtual bool useSchemas(const QStringList& searchPath, SqlFailure* failure) {
        Q_UNUSED(searchPath);
        failure->reason = QStringLiteral("a file has no schemas");
        return false;
    }
    virtual sqlite3* sqliteHandle() const { return nullptr; }
    virtual pg_conn* serverHandle() const { return nullptr; }
    // Tells a server's listeners on channel that the kitchen changed,
    // leaving the last statement's changes and key as they were.
    virtual bool notifyChange(const char* channel, SqlFailure* failure) {
        Q_UNUSED(channel);
        Q_UNUSED(failure);
        return true;
    }
    // A number that changes whenever another connection commits to the
    // file; invalid where the engine has none (a server notifies instead).
    virtual QVariant changeCounter(SqlFailure* failure) {
        Q_UNUSED(failure);
        return QVariant();
    }
    virtual bool isServer() const { return false; }
};
