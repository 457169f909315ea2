#include "data/postgres_engine.h"

#include "data/postgres_statement.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <utility>
#include <libpq-fe.h>

namespace {

QString trimmedMessage(const char* message) {
    return QString::fromUtf8(message).trimmed();
}

// libpq indents its hints with a tab, which a message box shows as a gap.
QString connectionMessage(const pg_conn* conn) {
    QStringList lines = trimmedMessage(PQerrorMessage(conn)).split(u'\n');
    for (QString& line : lines)
        line = line.trimmed();
    return lines.join(u'\n');
}

// What the server says when a lock held by someone else stops a statement:
// lock_not_available, deadlock_detected, serialization_failure.
bool isBusyState(const char* sqlState) {
    const QByteArray state(sqlState ? sqlState : "");
    return state == "55P03" || state == "40P01" || state == "40001";
}

QString quotedIdentifier(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(u'"', QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The connection string with a password beside it: the string's own words
// come first, so the password given later is the one libpq sends.
pg_conn* connectWithPassword(const QString& connInfo, const QString& password) {
    const QByteArray info = connInfo.toUtf8();
    const QByteArray secret = password.toUtf8();
    const char* const keywords[] = {"dbname", "password", nullptr};
    const char* const values[] = {info.constData(), secret.constData(), nullptr};
    return PQconnectdbParams(keywords, values, 1);
}

// libpq's own places for a password come first (the string, PGPASSWORD,
// ~/.pgpass, a service file); the program's is asked only when the server
// wanted one that none of them gave.
pg_conn* connectTo(const QString& connInfo, const ServerPassword& password) {
    pg_conn* conn = PQconnectdb(connInfo.toUtf8().constData());
    if (!conn || PQstatus(conn) == CONNECTION_OK || !PQconnectionNeedsPassword(conn) || !password)
        return conn;
    const std::optional<QString> secret = password();
    if (!secret)
        return conn;
    PQfinish(conn);
    return connectWithPassword(connInfo, *secret);
}

} // namespace

PostgresEngine::PostgresEngine(pg_conn* conn, QStringList searchPath)
    : m_conn(conn), m_searchPath(std::move(searchPath)) {
    if (m_searchPath.isEmpty())
        m_searchPath = QStringList{QStringLiteral("public")};
}

std::unique_ptr<PostgresEngine> PostgresEngine::open(const QString& connInfo,
                                                     const QStringList& searchPath,
                                                     QString* error,
                                                     const ServerPassword& password) {
    std::unique_ptr<PostgresEngine> engine(
        new PostgresEngine(connectTo(connInfo, password), searchPath));
    if (!engine->m_conn) {
        *error = QCoreApplication::translate("SqlDatabase", "out of memory");
        return nullptr;
    }
    if (PQstatus(engine->m_conn) != CONNECTION_OK) {
        *error = QCoreApplication::translate("SqlDatabase", "cannot reach the server %1: %2")
                     .arg(engine->serverName(), connectionMessage(engine->m_conn));
        return nullptr;
    }
    if (!engine->setUpSession(error))
        return nullptr;
    return engine;
}

PostgresEngine::~PostgresEngine() {
    PQfinish(m_conn);
}

QString PostgresEngine::searchPathSql() const {
    QStringList schemas;
    for (const QString& schema : std::as_const(m_searchPath))
        schemas << quotedIdentifier(schema);
    return QStringLiteral("SET search_path TO ") + schemas.join(QStringLiteral(", "));
}

bool PostgresEngine::useSchemas(const QStringList& searchPath, SqlFailure* failure) {
    const QStringList before = m_searchPath;
    m_searchPath = searchPath.isEmpty() ? QStringList{QStringLiteral("public")} : searchPath;
    if (!exec(searchPathSql(), failure)) {
        m_searchPath = before;
        return false;
    }
    // A table's name may now stand for another schema's table.
    m_identityOf.clear();
    return true;
}

bool PostgresEngine::setUpSession(QString* error) {
    SqlFailure failure;
    // Notices (such as "schema does not exist" for the path) are not for users.
    PQsetNoticeProcessor(m_conn, [](void*, const char*) {}, nullptr);
    if (PQsetClientEncoding(m_conn, "UTF8") != 0 ||
        !exec(searchPathSql(), &failure)) {
        *error = failure.reason.isEmpty() ? trimmedMessage(PQerrorMessage(m_conn))
                                          : failure.reason;
        return false;
    }
    return true;
}

QString PostgresEngine::serverName() const {
    const QString host = QString::fromUtf8(PQhost(m_conn));
    return QStringLiteral("%1:%2").arg(host.isEmpty() ? QStringLiteral("localhost") : host,
                                       QString::fromUtf8(PQport(m_conn)));
}

QString PostgresEngine::displayName() const {
    return QCoreApplication::translate("SqlDatabase", "the database %1 on %2")
        .arg(QString::fromUtf8(PQdb(m_conn)), serverName());
}

SqlFailure PostgresEngine::failureOf(const pg_result* result) const {
    // A lost connection may leave no result at all, only the connection's message.
    QString message = result ? trimmedMessage(PQresultErrorMessage(result)) : QString();
    if (message.isEmpty())
        message = trimmedMessage(PQerrorMessage(m_conn));
    if (PQstatus(m_conn) == CONNECTION_BAD)
        return {QCoreApplication::translate("SqlDatabase",
                                            "lost the connection to the server %1: %2")
                    .arg(serverName(), message),
                false};
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return {message, state && isBusyState(state), state && qstrcmp(state, "23505") == 0};
}

pg_conn* PostgresEngine::freeConnection() const {
    if (PostgresStatement* stream = std::exchange(m_stream, nullptr))
        stream->readRest();
    return m_conn;
}

bool PostgresEngine::ensureConnected(SqlFailure* failure) {
    freeConnection();
    if (PQstatus(m_conn) == CONNECTION_OK)
        return true;
    // What was prepared and any transaction in hand went with the old
    // session; the server rolled that transaction back.
    PQreset(m_conn);
    ++m_session;
    QString why;
    if (PQstatus(m_conn) == CONNECTION_OK && setUpSession(&why))
        return true;
    failure->reason = QCoreApplication::translate("SqlDatabase", "cannot reach the server %1: %2")
                          .arg(serverName(), why.isEmpty() ? connectionMessage(m_conn) : why);
    failure->busy = false;
    return false;
}

QString PostgresEngine::rowKeyColumn(const QString& table) {
    const QString key = identityColumn(table);
    return key.isEmpty() ? QStringLiteral("rowid") : key;
}

// Tables keep their columns while the program runs, so each is asked once.
QString PostgresEngine::identityColumn(const QString& table) {
    // A quoted name ("T_Recipe", as DbTable writes it) means the same
    // lower-case table as a plain one: every name on the server is lower case.
    QString name = table;
    if (name.size() > 1 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    name = name.toLower();
    const auto known = m_identityOf.constFind(name);
    if (known != m_identityOf.cend())
        return known.value();
    SqlFailure failure;
    const QString column =
        scalar(QByteArrayLiteral("SELECT attname FROM pg_attribute WHERE attrelid ="
                                 " to_regclass($1) AND attidentity <> '' AND NOT attisdropped"),
               {name.toUtf8()}, &failure)
            .toString();
    if (failure.reason.isEmpty() && !column.isEmpty())
        m_identityOf.insert(name, column);
    return column;
}

std::unique_ptr<SqlStatement> PostgresEngine::prepare(const QString& sql, SqlFailure* failure) {
    if (!ensureConnected(failure))
        return nullptr;
    // An INSERT hands back its new key, as SQLite keeps the last rowid.
    static const QRegularExpression kInsert(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+(\"[^\"]+\"|\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kInsert.match(sql);
    // Quoted names are lower-cased on the server, as the statement's text is.
    const QString returning =
        match.hasMatch() ? identityColumn(match.captured(1).toLower()) : QString();
    auto statement = std::make_unique<PostgresStatement>(
        *this, sql, returning.isEmpty() ? QString() : quotedIdentifier(returning));
    if (!statement->prepareOnServer(failure))
        return nullptr;
    return statement;
}

bool PostgresEngine::isIdle() const {
    return PQstatus(m_conn) != CONNECTION_OK ||
           PQtransactionStatus(freeConnection()) == PQTRANS_IDLE;
}

bool PostgresEngine::lostWhileIdle(bool wasIdle) const {
    return wasIdle && PQstatus(m_conn) == CONNECTION_BAD;
}

bool PostgresEngine::exec(const QString& sql, SqlFailure* failure) {
    const bool idle = isIdle();
    if (runOnce(sql, failure))
        return true;
    // A server restarted since the last statement shows only now; what
    // writes nothing (a transaction's start, a session setting, a read) is
    // sent again on a new connection, so the action in hand goes on.
    static const QRegularExpression kHarmless(
        QStringLiteral("^\\s*(BEGIN|START|SET|LISTEN|SELECT|SHOW)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    if (!lostWhileIdle(idle) || !kHarmless.match(sql).hasMatch())
        return false;
    *failure = SqlFailure();
    return runOnce(sql, failure);
}

bool PostgresEngine::runOnce(const QString& sql, SqlFailure* failure) {
    if (!ensureConnected(failure))
        return false;
    int placeholders = 0;
    PGresult* result = PQexec(m_conn, PostgresStatement::serverSql(sql, &placeholders).constData());
    const ExecStatusType status = PQresultStatus(result);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (ok)
        m_changes = QByteArray(PQcmdTuples(result)).toInt();
    else
        *failure = failureOf(result);
    PQclear(result);
    return ok;
}

bool PostgresEngine::notifyChange(const char* channel, SqlFailure* failure) {
    const int changes = m_changes;
    const bool ok = exec(QStringLiteral("NOTIFY ") + QLatin1String(channel), failure);
    m_changes = changes;
    return ok;
}

bool PostgresEngine::inTransaction() const {
    // While rows arrive the connection reads as busy, whether in a transaction or not.
    const PGTransactionStatusType status = PQtransactionStatus(freeConnection());
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

QVariant PostgresEngine::scalar(const QString& sql, const QList<QByteArray>& params,
                                SqlFailure* failure) {
    if (!ensureConnected(failure))
        return QVariant();
    QList<const char*> values;
    for (const QByteArray& param : params)
        values << param.constData();
    PGresult* result = PQexecParams(m_conn, sql.toUtf8().constData(), int(values.size()),
                                    nullptr, values.constData(), nullptr, nullptr, 0);
    QVariant value;
    if (PQresultStatus(result) != PGRES_TUPLES_OK)
        *failure = failureOf(result);
    else if (PQntuples(result) > 0 && !PQgetisnull(result, 0, 0))
        value = QString::fromUtf8(PQgetvalue(result, 0, 0));
    else
        value = QString();
    PQclear(result);
    return value;
}

// The version sits in a one-row table of the connection's own schema.
QVariant PostgresEngine::schemaVersion(SqlFailure* failure) {
    const QByteArray table =
        (quotedIdentifier(m_searchPath.first()) + QStringLiteral(".norvane_schema_version")).toUtf8();
    const QVariant present = scalar(QStringLiteral("SELECT to_regclass($1) IS NOT NULL"),
                                    {table}, failure);
    if (!present.isValid())
        return QVariant();
    if (present.toString() != QLatin1String("t"))
        return 0;
    const QVariant version =
        scalar(QStringLiteral("SELECT max(version) FROM ") + QString::fromUtf8(table), {}, failure);
    return version.isValid() ? QVariant(version.toInt()) : QVariant();
}

bool PostgresEngine::setSchemaVersion(int version, SqlFailure* failure) {
    const QString table =
        quotedIdentifier(m_searchPath.first()) + QStringLiteral(".norvane_schema_version");
    return exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (version integer NOT NULL);"
                               "DELETE FROM %1; INSERT INTO %1 VALUES (%2)")
                    .arg(table)
                    .arg(version),
                failure);
}

QVariant PostgresEngine::holdsTables(SqlFailure* failure) {
    const QVariant found = scalar(QStringLiteral("SELECT count(*) > 0 FROM pg_tables"
                                                 " WHERE schemaname = $1"),
                                  {m_searchPath.first().toUtf8()}, failure);
    return found.isValid() ? QVariant(found.toString() == QLatin1String("t")) : QVariant();
}

QString PostgresEngine::prepareSchemaSql() const {
    return QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + quotedIdentifier(m_searchPath.first());
}

QList<SqlColumn> PostgresEngine::columns(const QString& table, SqlFailure* failure) {
    QList<SqlColumn> found;
    if (!ensureConnected(failure))
        return found;
    const QByteArray name = table.toUtf8();
    const char* values[] = {name.constData()};
    PGresult* result = PQexecParams(
        m_conn,
        "SELECT attname, format_type(atttypid, atttypmod) IN ('text', 'character varying')"
        " FROM pg_attribute WHERE attrelid = to_regclass($1) AND attnum > 0"
        " AND NOT attisdropped ORDER BY attnum",
        1, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_TUPLES_OK)
        *failure = failureOf(result);
    for (int row = 0; row < PQntuples(result) && failure->reason.isEmpty(); ++row)
        found.append({QString::fromUtf8(PQgetvalue(result, row, 0)),
                      PQgetvalue(result, row, 1)[0] == 't'});
    PQclear(result);
    return found;
}
