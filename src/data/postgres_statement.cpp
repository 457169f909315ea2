/*
 * Runs one SQL statement on a PostgreSQL server through libpq's prepared statements. The
 * constructor rewrites the placeholders, bind keeps each value as bytes, and the first step after
 * a reset sends them. Reads are streamed row by row, while other statements get their whole result
 * at once. The connection is shared and carries one command at a time, so a new command takes it
 * through freeConnection, and only the statement that is streaming reads from it directly.
 * Comparing session numbers tells whether the server still knows the prepared name.
 */
#include "data/postgres_statement.h"

#include "data/postgres_engine.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <libpq-fe.h>

namespace {

// Type oids of the server's built-in types (pg_type.h).
constexpr Oid kBoolOid = 16;
constexpr Oid kByteaOid = 17;
constexpr Oid kInt8Oid = 20;
constexpr Oid kInt2Oid = 21;
constexpr Oid kInt4Oid = 23;
constexpr Oid kOidOid = 26;
constexpr Oid kFloat4Oid = 700;
constexpr Oid kFloat8Oid = 701;
constexpr Oid kNumericOid = 1700;

// Looks at the first keyword only. The answer decides whether step streams the rows and whether it
// may send the statement a second time.
bool startsRead(const QString& sql) {
    static const QRegularExpression kRead(
        QStringLiteral("^\\s*(SELECT|WITH|VALUES|SHOW)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return kRead.match(sql).hasMatch();
}

} // namespace

// For example, a = ? AND "Name" = '?' becomes a = $1 AND "name" = '?' with a count of 1.
QByteArray PostgresStatement::serverSql(const QString& sql, int* count) {
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    *count = 0;
    for (const QChar c : sql) {
        // A doubled quote closes the quoted part and opens it again at once, so a ? after it in
        // the same literal, as in 'it''s ?', is still left alone.
        if (!quote.isNull()) {
            out += quote == u'"' ? c.toLower() : c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            out += QLatin1Char('$') + QString::number(++*count);
            continue;
        }
        out += c;
    }
    return out.toUtf8();
}

PostgresStatement::PostgresStatement(PostgresEngine& engine, const QString& sql,
                                     const QString& returning)
    : m_engine(engine), m_returnsKey(!returning.isEmpty()), m_readOnly(startsRead(sql)) {
    QString text = sql;
    if (m_returnsKey)
        text += QStringLiteral(" RETURNING ") + returning;
    m_sql = serverSql(text, &m_paramCount);
    m_values.resize(m_paramCount);
    // A parameter that is never bound is sent as NULL.
    m_isNull.fill(true, m_paramCount);
    m_isBinary.fill(0, m_paramCount);
}

PostgresStatement::~PostgresStatement() {
    // Results still arriving must be read off before the connection can take the DEALLOCATE below.
    clearResult();
    // Statements of a lost session are gone with it.
    if (m_session == m_engine.session() && PQstatus(m_engine.connection()) == CONNECTION_OK) {
        PGresult* done = PQexec(m_engine.freeConnection(), ("DEALLOCATE " + m_name).constData());
        PQclear(done);
    }
}

bool PostgresStatement::prepareOnServer(SqlFailure* failure) {
    if (!m_engine.ensureConnected(failure))
        return false;
    m_name = m_engine.nextStatementName().toUtf8();
    // No parameter types are given, so the server infers each one from where it stands in the
    // statement.
    PGresult* result =
        PQprepare(m_engine.freeConnection(), m_name.constData(), m_sql.constData(), 0, nullptr);
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!ok)
        *failure = m_engine.failureOf(result);
    PQclear(result);
    // The engine counts sessions from 1, so 0 matches none: run prepares again and the destructor
    // has nothing to deallocate.
    m_session = ok ? m_engine.session() : 0;
    return ok;
}

// Positions count from 1. Binding clears no result, so new values take effect only at the first
// step after a reset.
bool PostgresStatement::bind(int position, const QVariant& value, QString* error) {
    const int i = position - 1;
    if (i < 0 || i >= m_paramCount) {
        *error = QCoreApplication::translate("SqlDatabase", "column index out of range");
        return false;
    }
    m_isNull[i] = !value.isValid() || value.isNull();
    // Clears the binary mark an earlier bind of a byte array may have left at this position.
    m_isBinary[i] = 0;
    if (m_isNull[i])
        return true;
    switch (value.typeId()) {
    case QMetaType::Bool:
        m_values[i] = value.toBool() ? "1" : "0";
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        // Shortest text that reads back as the same double.
        m_values[i] = QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    case QMetaType::QByteArray:
        m_values[i] = value.toByteArray();
        // Binary format sends the bytes unescaped. libpq then relies on the length, so zero bytes
        // inside the value survive.
        m_isBinary[i] = 1;
        break;
    default:
        m_values[i] = value.toString().toUtf8();
    }
    return true;
}

SqlStatement::Step PostgresStatement::step(SqlFailure* failure) {
    if (m_ran)
        return nextRow(failure);
    m_ran = true;
    // Asked before the run, because a lost connection changes the answer afterwards.
    const bool idle = m_engine.isIdle();
    const Step first = run(failure);
    // A server restarted since the last statement shows only now: a read
    // outside a transaction is safe to send again on a new connection.
    if (first != Step::Failed || !m_readOnly || !m_engine.lostWhileIdle(idle))
        return first;
    *failure = SqlFailure();
    // Drops the failed run but keeps the bound values, which reset would have turned to NULL. It
    // also clears m_ran, so that is set again below.
    clearResult();
    m_ran = true;
    return run(failure);
}

SqlStatement::Step PostgresStatement::run(SqlFailure* failure) {
    // Statements of a lost session are prepared again on the new one.
    if (!m_engine.ensureConnected(failure))
        return Step::Failed;
    if (m_session != m_engine.session() && !prepareOnServer(failure))
        return Step::Failed;
    // These pointers lead into m_values, which must stay unchanged until the statement has been
    // sent.
    QList<const char*> values(m_paramCount);
    QList<int> lengths(m_paramCount);
    for (int i = 0; i < m_paramCount; ++i) {
        values[i] = m_isNull.at(i) ? nullptr : m_values.at(i).constData();
        lengths[i] = int(m_values.at(i).size());
    }
    pg_conn* conn = m_engine.freeConnection();
    if (m_readOnly) {
        // Rows come one by one, so a long list is never held whole.
        if (!PQsendQueryPrepared(conn, m_name.constData(), m_paramCount, values.constData(),
                                 lengths.constData(), m_isBinary.constData(), 0)) {
            *failure = m_engine.failureOf(nullptr);
            return Step::Failed;
        }
        // libpq accepts this only right after the send, before the first result is fetched.
        PQsetSingleRowMode(conn);
        m_streaming = true;
        m_engine.noteStream(this);
        return nextRow(failure);
    }
    PGresult* result = PQexecPrepared(conn, m_name.constData(), m_paramCount, values.constData(),
                                      lengths.constData(), m_isBinary.constData(), 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        *failure = m_engine.failureOf(result);
        PQclear(result);
        return Step::Failed;
    }
    // The count is an empty string for commands that affect no rows by nature, which toInt turns
    // into 0.
    m_engine.noteCommand(QByteArray(PQcmdTuples(result)).toInt());
    // The returned key goes to the engine and not to the caller, who sees a plain Done. When no
    // row was inserted, the key noted earlier stays.
    if (m_returnsKey) {
        if (PQntuples(result) > 0)
            m_engine.noteInsertedKey(QByteArray(PQgetvalue(result, 0, 0)).toLongLong());
        PQclear(result);
        return Step::Done;
    }
    m_result = result;
    m_row = 0;
    return PQntuples(m_result) > 0 ? Step::Row : Step::Done;
}

SqlStatement::Step PostgresStatement::nextRow(SqlFailure* failure) {
    // A streamed result holds a single row, so the index goes from 0 to 1 and the next result is
    // fetched. A result fetched whole is walked to its end here.
    if (m_result && ++m_row < PQntuples(m_result))
        return Step::Row;
    PGresult* next = nullptr;
    // Rows read ahead came first, so they are served first. readRest leaves nothing on the
    // connection behind them.
    if (!m_readAhead.empty()) {
        next = m_readAhead.front();
        m_readAhead.pop_front();
    } else if (m_streaming) {
        next = PQgetResult(m_engine.connection());
    }
    // A null result is libpq's sign that the command is finished and the connection can take
    // another.
    if (!next) {
        m_streaming = false;
        m_engine.endStream(this);
        return Step::Done;
    }
    const ExecStatusType status = PQresultStatus(next);
    if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK &&
        status != PGRES_COMMAND_OK) {
        // The rows already walked stay walked; the rest never comes. Read
        // to the end first: a server that shut down sends its reason before
        // it closes the connection, which only then shows as lost.
        dropRest();
        *failure = m_engine.failureOf(next);
        PQclear(next);
        return Step::Failed;
    }
    // The last result of a run holds no row, only the column names and the count.
    PQclear(m_result);
    m_result = next;
    m_row = 0;
    if (status == PGRES_SINGLE_TUPLE)
        return Step::Row;
    // The closing result has no rows to walk, so the call below goes on to fetch the null that
    // ends the stream.
    m_engine.noteCommand(QByteArray(PQcmdTuples(next)).toInt());
    return nextRow(failure);
}

// Queues error results as well, so a failure surfaces in nextRow once the rows before it have been
// walked.
void PostgresStatement::readRest() {
    if (!m_streaming)
        return;
    while (PGresult* result = PQgetResult(m_engine.connection()))
        m_readAhead.push_back(result);
    m_streaming = false;
}

// Reads the connection until it returns null, since libpq refuses a new command before that.
void PostgresStatement::dropRest() {
    if (m_streaming) {
        while (PGresult* result = PQgetResult(m_engine.connection()))
            PQclear(result);
        m_streaming = false;
    }
    m_engine.endStream(this);
    for (PGresult* result : m_readAhead)
        PQclear(result);
    m_readAhead.clear();
}

void PostgresStatement::clearResult() {
    dropRest();
    PQclear(m_result);
    m_result = nullptr;
    // With the row at -1, value and utf8 return nothing until a step yields a row.
    m_row = -1;
    m_ran = false;
}

void PostgresStatement::reset() {
    clearResult();
    m_isNull.fill(true);
}

int PostgresStatement::columnCount() const {
    // Known before the first step too, as SQLite knows it.
    if (m_result)
        return PQnfields(m_result);
    // Without a prepared statement in this session there is nothing to describe.
    if (m_session != m_engine.session())
        return 0;
    PGresult* description = PQdescribePrepared(m_engine.freeConnection(), m_name.constData());
    const int count = PQnfields(description);
    PQclear(description);
    return count;
}

QString PostgresStatement::columnName(int column) const {
    return m_result ? QString::fromUtf8(PQfname(m_result, column)) : QString();
}

// The view points into m_result, so it is valid only until the next step, a reset or destruction.
// NULL gives a null view, an empty text an empty one that is not null.
QByteArrayView PostgresStatement::utf8(int column) const {
    if (!m_result || m_row < 0 || m_row >= PQntuples(m_result) ||
        PQgetisnull(m_result, m_row, column))
        return {};
    return QByteArrayView(PQgetvalue(m_result, m_row, column),
                          PQgetlength(m_result, m_row, column));
}

QVariant PostgresStatement::value(int column) const {
    if (!m_result || m_row < 0 || m_row >= PQntuples(m_result) ||
        PQgetisnull(m_result, m_row, column))
        return QVariant();
    // Values are always text here, because run asks for result format 0.
    const char* text = PQgetvalue(m_result, m_row, column);
    const int length = PQgetlength(m_result, m_row, column);
    switch (PQftype(m_result, column)) {
    case kBoolOid:
        // Booleans come back as the integers 1 and 0.
        return QVariant(qlonglong(text[0] == 't' ? 1 : 0));
    case kInt2Oid:
    case kInt4Oid:
    case kInt8Oid:
    case kOidOid:
        return QVariant(QByteArray(text, length).toLongLong());
    // So "42" gives the integer 42 and "42.50" the double 42.5; the 'N' test sends NaN to the
    // double branch.
    case kNumericOid: {
        // A sum of integers comes back as numeric: whole numbers stay integers.
        const QByteArray number(text, length);
        if (!number.contains('.') && !number.contains('e') && !number.contains('N'))
            return QVariant(number.toLongLong());
        return QVariant(number.toDouble());
    }
    case kFloat4Oid:
    case kFloat8Oid:
        return QVariant(QByteArray(text, length).toDouble());
    case kByteaOid: {
        size_t size = 0;
        unsigned char* bytes =
            PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        // Copies the bytes before libpq's own buffer is released.
        const QByteArray data(reinterpret_cast<const char*>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return QVariant(data);
    }
    default:
        return QVariant(QString::fromUtf8(text, length));
    }
}
