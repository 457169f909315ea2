#pragma once

#include "data/sql_engine.h"

#include <QList>
#include <deque>

struct pg_result;
class PostgresEngine;

// A statement prepared on the server under a name of its own. A read's rows
// arrive one at a time as the caller walks them, so a list of many rows is
// never held whole; when something else needs the connection meanwhile (a
// look-up made while walking), the rows not yet walked are read in first.
// Prepared again when the connection was made anew.
class PostgresStatement : public SqlStatement {
public:
    // sql is written with `?` placeholders; returning names a key column
    // an INSERT hands back for lastInsertRowId.
    PostgresStatement(PostgresEngine& engine, const QString& sql, const QString& returning);
    ~PostgresStatement() override;
    bool prepareOnServer(SqlFailure* failure);

    bool bind(int position, const QVariant& value, QString* error) override;
    bool isReadOnly() const override { return m_readOnly; }
    Step step(SqlFailure* failure) override;
    void reset() override;
    int columnCount() const override;
    QString columnName(int column) const override;
    QVariant value(int column) const override;
    QByteArrayView utf8(int column) const override;

    // The statement as the server takes it: `?` outside quotes becomes $1,
    // $2 and so on (count says how many), and quoted names are lower case,
    // as the server made every name of the schema (SQLite ignores case in
    // names, the server only outside quotes).
    static QByteArray serverSql(const QString& sql, int* count);

    // The connection is wanted for another statement: the rows still on
    // their way are read now and walked from memory.
    void readRest();

private:
    void clearResult();
    // One run of the statement, prepared first on a new session.
    Step run(SqlFailure* failure);
    Step nextRow(SqlFailure* failure);
    // Whatever of this run's rows the server still sends is dropped.
    void dropRest();

    PostgresEngine& m_engine;
    QByteArray m_sql;
    QByteArray m_name;
    bool m_returnsKey;
    bool m_readOnly;
    quint64 m_session = 0;
    int m_paramCount = 0;
    QList<QByteArray> m_values;
    QList<bool> m_isNull;
    QList<int> m_isBinary;
    pg_result* m_result = nullptr;
    int m_row = -1;
    bool m_ran = false;       // stepped since the last reset
    bool m_streaming = false; // rows still to come from the connection
    std::deque<pg_result*> m_readAhead;
};
