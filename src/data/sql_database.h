#pragma once

#include "data/secret_bytes.h"
#include "data/sql_engine.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class SqlDatabase;
class TestHooks;

// One run of a cached prepared statement. Resets the statement when it goes
// out of scope so the next user of the same SQL text starts clean.
class SqlQuery {
public:
    SqlQuery(SqlQuery&& other) noexcept;
    SqlQuery& operator=(SqlQuery&&) = delete;
    SqlQuery(const SqlQuery&) = delete;
    ~SqlQuery();

    // False once the statement failed to prepare or its connection closed;
    // every accessor is then safe and answers nothing.
    bool isValid() const { return m_stmt != nullptr; }
    SqlQuery& bind(int position, const QVariant& value); // position counts from 1
    SqlQuery& bindAll(const QVariantList& values);

    bool next(); // true while a row is available
    bool exec(); // runs to completion; false on error
    QString error() const { return m_error; }

    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const;
    // A text column's bytes as stored (UTF-8), valid until the next step.
    QByteArrayView utf8(int column) const;
    bool isNull(int column) const;

private:
    friend class SqlDatabase;
    SqlQuery(SqlDatabase* db, SqlStatement* stmt, bool cached, QString error);
    void release();
    void detach(); // its connection closed under it

    SqlDatabase* m_db = nullptr;
    SqlStatement* m_stmt = nullptr;
    bool m_cached = false;
    bool m_done = false;
    bool m_stepped = false;
    QString m_error;
};

// A connection to a SQLCipher file or to a PostgreSQL server, with a cache
// of prepared statements keyed by their SQL text, so repeated lookups never
// prepare again. Statements are written once for both: `?` placeholders,
// no SQL that only one engine knows.
class SqlDatabase {
public:
    // ReadOnlyFile: an existing file that this connection never writes.
    enum class OpenMode { ExistingFile, CreateFile, ReadOnlyFile };

    SqlDatabase() = default;
    ~SqlDatabase();
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;

    // A connection that another thread is opening into a connection of its
    // own: the first use of this one (any member below) runs pending first,
    // which is to hand that connection over (takeOver). Only the thread
    // that uses this connection sets it.
    void setPendingOpen(std::function<void()> pending) { m_pendingOpen = std::move(pending); }
    // Takes the other's open file and its prepared statements; the other is
    // then closed. It must have no query in use.
    void takeOver(SqlDatabase& other);
    // Runs a pending open now, if one is set.
    void awaitOpen() const {
        if (m_pendingOpen)
            std::exchange(m_pendingOpen, nullptr)();
    }

    // A test's hooks (none by default), set before open: the busy wait and
    // the injected write failures come from them.
    void setTestHooks(TestHooks* hooks) { m_testHooks = hooks; }
    TestHooks* testHooks() const { return m_testHooks; }

    bool open(const QString& path, const QString& password, OpenMode mode);
    // keyText is handed to sqlite3_key as it stands: a password or a raw key x'...'.
    bool openWithKey(const QString& path, const SecretBytes& keyText, OpenMode mode);
    // A PostgreSQL server by a libpq connection string or URI; unqualified
    // names resolve in searchPath's schemas, the first one this
    // connection's own (empty: public).
    // password: asked when the server wants one libpq found nowhere.
    bool openServer(const QString& connInfo, const QStringList& searchPath = {},
                    const ServerPassword& password = {});
    // The server connection's schemas from now on, as openServer takes them,
    // so one transaction can make the tables of several schemas; a
    // transaction rolled back takes the change back on the server too.
    // False (with lastError) on a file, which has no schemas.
    bool useSchemas(const QStringList& searchPath);
    void close();
    bool isOpen() const {
        awaitOpen();
        return m_engine != nullptr;
    }
    bool isServer() const {
        awaitOpen();
        return m_engine && m_engine->isServer();
    }
    QString path() const {
        awaitOpen();
        return m_path;
    }
    // The file's name, or the server's with its database, for messages.
    QString displayName() const;
    QString lastError() const {
        awaitOpen();
        return m_lastError;
    }
    // The SQLCipher connection; null on a server.
    sqlite3* handle() const {
        awaitOpen();
        return m_engine ? m_engine->sqliteHandle() : nullptr;
    }

    // The server's libpq connection; null for a file.
    pg_conn* serverHandle() const {
        awaitOpen();
        return m_engine ? m_engine->serverHandle() : nullptr;
    }
    // A file's count of commits by other connections (invalid on a
    // server, where a saving transaction notifies kChangeChannel instead).
    QVariant changeCounter();
    // What a server's saving transaction notifies its listeners on.
    static constexpr const char* kChangeChannel = "norvane_kitchen";

    // Every write statement from now on fails with reason, nothing sent:
    // a login that may only read says so once, whatever tries to write.
    // Empty lets writes through again.
    void setWriteRefusal(const QString& reason) { m_writeRefusal = reason; }
    QString writeRefusal() const { return m_writeRefusal; }

    SqlQuery query(const QString& sql);
    bool exec(const QString& sql); // one or more statements without parameters
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // The first column of every row, as text.
    QStringList texts(const QString& sql, const QVariantList& params = {});
    // The key of the row the last INSERT added (its rowid in a file).
    qint64 lastInsertRowId() const;
    int changes() const; // rows changed by the last statement

    int schemaVersion();
    // Runs before a new database's first tables (a server's schema of its own).
    bool prepareSchema();
    // The column of the rows' posting order, naming a row for an update
    // or a delete: rowid in a file, the key on a server.
    QString rowKeyColumn(const QString& table);
    // The server's column that stands in for a file's hidden rowid in a
    // table without an integer key: posting order, not data. Empty in a
    // file and for a keyed table.
    QString standInRowKey(const QString& table);
    // The table's columns in their order; empty for no such table or a failed read.
    QList<SqlColumn> columns(const QString& table);
    // Whether the database holds any table (an empty file holds none).
    bool holdsTables();
    // Lets the page cache hold every page of the file, up to limitKiB, for
    // work that reads and rewrites most of it in one transaction: a smaller
    // cache decrypts pages twice and spills changed ones before the commit.
    // Never shrinks the cache; it grows only with what is read.
    void cacheWholeFile(qint64 limitKiB);
    // A page cache of that size, for a file being written at length (a new
    // file has no pages to size it by).
    void setCacheSize(qint64 kiB);
    bool setSchemaVersion(int version);
    // The statement that checks a file's pages (whole: the indexes'
    // agreement with their tables too), answering "ok" when sound; empty
    // on a server, which checks its own.
    QString pageCheckSql(bool whole) const {
        awaitOpen();
        return m_engine ? m_engine->pageCheckSql(whole) : QString();
    }
    // The page cache of a file, in KiB; a server keeps its own.
    void setCacheKiB(qint64 kiB);

    // Every failed statement (prepare, step or exec) is counted, its reason
    // the last error, so work of several statements can tell whether any
    // failed (SqlFailureWatch) instead of taking a short read for the whole.
    quint64 failureCount() const {
        awaitOpen();
        return m_failures;
    }
    // Whether the last failure only needs a retry (a lock someone holds).
    bool lastFailureBusy() const {
        awaitOpen();
        return m_lastFailureBusy;
    }
    // Whether the last failure was a unique index refusing a row.
    bool lastFailureDuplicate() const {
        awaitOpen();
        return m_lastFailureDuplicate;
    }

    bool inTransaction() const;
    bool beginTransaction();
    bool beginRead(); // a transaction for reads only, as SqlReadScope takes
    bool commit();
    bool rollback();
    // A fresh savepoint name for a transaction nested in another.
    QString nextSavepointName() { return QStringLiteral("sp%1").arg(++m_savepoints); }

private:
    friend class SqlQuery;
    friend class SqlTransaction;
    void giveBack(SqlStatement* stmt);
    void noteFailure(const SqlFailure& failure);
    // A write statement is about to run: false (the failure noted) when
    // writes are refused or a test injects a failure.
    bool admitWrite(QString* error);
    void noteWritten();
    bool notifyChange();
    bool notOpen() const;
    static QString notOpenText();

    mutable std::function<void()> m_pendingOpen;
    TestHooks* m_testHooks = nullptr;
    std::unique_ptr<SqlEngine> m_engine;
    QString m_path;
    QString m_lastError;
    QHash<QString, SqlStatement*> m_idle;  // prepared and free to use
    QHash<SqlStatement*, QString> m_sqlOf; // every cached statement (owned), for giving back
    QSet<QString> m_cachedSql;
    QSet<SqlQuery*> m_live; // queries in use, detached when the connection closes
    int m_savepoints = 0;
    quint64 m_failures = 0;
    QString m_writeRefusal;
    bool m_wroteInTransaction = false; // a server's commit then notifies

    bool m_lastFailureBusy = false;
    bool m_lastFailureDuplicate = false;
};

// Watches a connection over some work: whether any statement failed
// meanwhile, and what to tell the user. A file another program holds (or a
// lock on the server) is "in use", never "gone".
class SqlFailureWatch {
public:
    explicit SqlFailureWatch(const SqlDatabase& db) : m_db(db), m_start(db.failureCount()) {}
    bool failed() const { return m_db.failureCount() != m_start; }
    bool busy() const { return failed() && m_db.lastFailureBusy(); }
    QString reason() const { return failed() ? m_db.lastError() : QString(); }
    // "NORVANE_MAIN.mdb could not be read: <reason>", or "NORVANE_MAIN.mdb
    // is in use by another program; try again"; empty when nothing failed.
    QString readFailureText() const;

private:
    const SqlDatabase& m_db;
    quint64 m_start;
};

// Several reads under one shared lock: SQLite otherwise takes and drops the
// file lock and checks the journal for every statement, which costs more
// than a small indexed read. Nests: only the outermost scope begins and ends.
class SqlReadScope {
public:
    explicit SqlReadScope(SqlDatabase& db);
    ~SqlReadScope();
    SqlReadScope(const SqlReadScope&) = delete;
    SqlReadScope& operator=(const SqlReadScope&) = delete;

private:
    SqlDatabase& m_db;
    bool m_began = false;
};

// All or nothing: rolls back unless committed. Nests: inside another
// transaction (or a read scope) it is a savepoint, so a command's
// transaction can call services that open their own.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlDatabase& db);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    // False when it could not start; the connection's lastError says why.
    bool isActive() const { return m_active; }
    bool commit();

private:
    void rollback();

    SqlDatabase& m_db;
    QString m_savepoint; // empty for the outermost transaction
    bool m_active = false;
};
