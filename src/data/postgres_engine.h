#pragma once

#include "data/sql_engine.h"

#include <QHash>
#include <QStringList>

struct pg_conn;
struct pg_result;
class PostgresStatement;

// A connection to a PostgreSQL server through libpq. A connection the
// server lost is made anew at the next statement; what failed meanwhile
// names the server.
class PostgresEngine : public SqlEngine {
public:
    // searchPath: the schemas unqualified names resolve in, the first one
    // this connection's own (it keeps the schema version); empty: public.
    // Null, with a reason naming host and port, when the server cannot be
    // reached or refuses the login.
    static std::unique_ptr<PostgresEngine> open(const QString& connInfo,
                                                const QStringList& searchPath, QString* error,
                                                const ServerPassword& password = {});
    ~PostgresEngine() override;

    QString displayName() const override;
    std::unique_ptr<SqlStatement> prepare(const QString& sql, SqlFailure* failure) override;
    bool exec(const QString& sql, SqlFailure* failure) override;
    qint64 lastInsertRowId() override { return m_lastInsertId; }
    int changes() const override { return m_changes; }
    bool inTransaction() const override;
    QString beginWriteSql() const override { return QStringLiteral("BEGIN"); }
    QString beginReadSql() const override { return QStringLiteral("BEGIN"); }
    QVariant schemaVersion(SqlFailure* failure) override;
    bool setSchemaVersion(int version, SqlFailure* failure) override;
    QString rowKeyColumn(const QString& table) override;
    QList<SqlColumn> columns(const QString& table, SqlFailure* failure) override;
    QVariant holdsTables(SqlFailure* failure) override;
    QString prepareSchemaSql() const override;
    bool useSchemas(const QStringList& searchPath, SqlFailure* failure) override;
    bool isServer() const override { return true; }
    pg_conn* serverHandle() const override { return m_conn; }
    bool notifyChange(const char* channel, SqlFailure* failure) override;

    // For this engine's statements.
    pg_conn* connection() const { return m_conn; }
    // The connection, once a statement whose rows are still arriving has
    // read them in, so another statement can use it.
    pg_conn* freeConnection() const;
    void noteStream(PostgresStatement* statement) { m_stream = statement; }
    void endStream(const PostgresStatement* statement) {
        if (m_stream == statement)
            m_stream = nullptr;
    }
    quint64 session() const { return m_session; }
    bool ensureConnected(SqlFailure* failure);
    // No transaction in hand: what fails now loses nothing begun.
    bool isIdle() const;
    // The connection was found lost by a statement sent while idle: the
    // server ran nothing of it, so it may be sent again once reconnected.
    bool lostWhileIdle(bool wasIdle) const;
    SqlFailure failureOf(const pg_result* result) const;
    void noteCommand(int changes) { m_changes = changes; }
    void noteInsertedKey(qint64 key) { m_lastInsertId = key; }
    QString nextStatementName() { return QStringLiteral("n%1").arg(++m_statements); }

private:
    PostgresEngine(pg_conn* conn, QStringList searchPath);
    bool setUpSession(QString* error);
    bool runOnce(const QString& sql, SqlFailure* failure);
    QString searchPathSql() const;
    QString serverName() const;
    // The key column an INSERT into this table should return, if any.
    QString identityColumn(const QString& table);
    QHash<QString, QString> m_identityOf; // by table, as asked
    QVariant scalar(const QString& sql, const QList<QByteArray>& params, SqlFailure* failure);

    pg_conn* m_conn;
    // Whose rows are still arriving; reading them in changes no state a caller sees.
    mutable PostgresStatement* m_stream = nullptr;
    QStringList m_searchPath;
    quint64 m_session = 1;
    int m_statements = 0;
    int m_changes = 0;
    qint64 m_lastInsertId = 0;
};
