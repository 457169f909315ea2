#pragma once

#include "data/sql_engine.h"

#include <QList>

struct pg_result;
class PostgresEngine;

// A statement prepared on the server under a name of its own. The whole
// result of a run is read at the first step (the connection stays free for
// the look-ups a caller makes while it walks the rows). Prepared again when
// the connection was made anew.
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

private:
    void clearResult();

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
};
