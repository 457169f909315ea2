/*
 * Runs SQL text over one connection, leaving what differs between a file and a server to the
 * engine. query() lends out a prepared statement, next() steps it, and the SqlQuery's end resets
 * it and puts it back into the cache or deletes it. The connection keeps a set of the queries
 * holding statements, so close() can take these away before the engine goes. Failures of prepares,
 * steps and plain statements end in noteFailure(), whose rising count is what SqlFailureWatch
 * compares. Transactions nest through savepoints, and on a server the first step of a write leads
 * to a notification at the commit.
 */
#include "data/sql_database.h"

#include "data/postgres_engine.h"
#include "data/sqlite_engine.h"
#include "data/test_hooks.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <utility>

// Only a query that holds a statement is registered as live: one that failed to prepare has
// nothing for close() to take away.
SqlQuery::SqlQuery(SqlDatabase* db, SqlStatement* stmt, bool cached, QString error)
    : m_db(db), m_stmt(stmt), m_cached(cached), m_error(std::move(error)) {
    if (m_stmt)
        m_db->m_live.insert(this);
}

// The live set holds addresses, so the new object must replace the old one there, or close() would
// detach an object that is gone. The source loses its statement and its destructor then does
// nothing.
SqlQuery::SqlQuery(SqlQuery&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_cached(other.m_cached), m_done(other.m_done),
      m_stepped(other.m_stepped), m_error(std::move(other.m_error)) {
    if (m_stmt) {
        m_db->m_live.remove(&other);
        m_db->m_live.insert(this);
    }
    other.m_stmt = nullptr;
}

// Called by close(), which sees to the statement itself. With no statement left, the query's
// destructor no longer touches the connection, so it may outlive it. An earlier error is kept as
// the reason.
void SqlQuery::detach() {
    m_stmt = nullptr;
    m_done = true;
    if (m_error.isEmpty())
        m_error = QCoreApplication::translate("SqlDatabase", "database is closed");
}

SqlQuery::~SqlQuery() {
    release();
}

void SqlQuery::release() {
    if (!m_stmt)
        return;
    m_db->m_live.remove(this);
    // Reset before it is given back, so that the next user of the same text does not start in the
    // middle of this run.
    m_stmt->reset();
    if (m_cached)
        m_db->giveBack(m_stmt);
    else
        delete m_stmt;
    m_stmt = nullptr;
}

SqlQuery& SqlQuery::bind(int position, const QVariant& value) {
    QString why;
    // The first bind error is kept and next() then refuses to run, so a chain of binds needs no
    // check between them.
    if (m_stmt && !m_stmt->bind(position, value, &why) && m_error.isEmpty())
        m_error = why;
    return *this;
}

SqlQuery& SqlQuery::bindAll(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
    return *this;
}

bool SqlQuery::next() {
    if (!m_stmt || m_done || !m_error.isEmpty())
        return false;
    // Admission and the change notice belong to the run, not to the row: a write that returns
    // three rows is stepped four times but admitted and noted once.
    const bool firstStep = !std::exchange(m_stepped, true);
    const bool writes = firstStep && !m_stmt->isReadOnly();
    if (writes && !m_db->admitWrite(&m_error)) {
        m_done = true;
        return false;
    }
    SqlFailure failure;
    const SqlStatement::Step step = m_stmt->step(&failure);
    if (writes && step != SqlStatement::Step::Failed)
        m_db->noteWritten();
    if (step == SqlStatement::Step::Row)
        return true;
    // Finished or failed, the query is not stepped again; value() and utf8() answer nothing from
    // here on.
    m_done = true;
    if (step == SqlStatement::Step::Failed) {
        m_error = failure.reason;
        m_db->noteFailure(failure);
    }
    return false;
}

bool SqlQuery::exec() {
    // Rows are stepped over and dropped, so a statement that returns some still runs to its end.
    while (next()) {
    }
    return m_stmt && m_error.isEmpty();
}

int SqlQuery::columnCount() const {
    return m_stmt ? m_stmt->columnCount() : 0;
}

QString SqlQuery::columnName(int column) const {
    if (!m_stmt || column < 0 || column >= columnCount())
        return QString();
    return m_stmt->columnName(column);
}

bool SqlQuery::isNull(int column) const {
    return value(column).isNull();
}

QByteArrayView SqlQuery::utf8(int column) const {
    if (!m_stmt || m_done || column < 0 || column >= columnCount())
        return {};
    return m_stmt->utf8(column);
}

QVariant SqlQuery::value(int column) const {
    if (!m_stmt || m_done || column < 0 || column >= columnCount())
        return QVariant();
    return m_stmt->value(column);
}

SqlDatabase::~SqlDatabase() {
    close();
}

bool SqlDatabase::open(const QString& path, const QString& password, OpenMode mode) {
    return openWithKey(path, SecretBytes::fromUtf8(password), mode);
}

// Closing first also runs a pending open. awaitOpen() clears the pending function before calling
// it, so a takeover made from inside that function does not start it again. The other connection
// may have no live query, because a query keeps a pointer to the connection it came from.
void SqlDatabase::takeOver(SqlDatabase& other) {
    close();
    Q_ASSERT(other.m_live.isEmpty());
    m_engine = std::move(other.m_engine);
    m_path = other.m_path;
    m_lastError = other.m_lastError;
    m_idle = std::exchange(other.m_idle, {});
    m_sqlOf = std::exchange(other.m_sqlOf, {});
    m_cachedSql = std::exchange(other.m_cachedSql, {});
    m_savepoints = other.m_savepoints;
}

// A failed statement during the open is counted as a failure, with its busy flag. Another reason
// for not opening only becomes the last error, so a watch's failed() stays false for it.
bool SqlDatabase::openWithKey(const QString& path, const SecretBytes& keyText, OpenMode mode) {
    close();
    m_path = path;
    SqlFailure failure;
    bool statementFailed = false;
    m_engine = SqliteEngine::open(
        path, keyText, mode == OpenMode::ReadOnlyFile, mode == OpenMode::CreateFile,
        m_testHooks ? m_testHooks->busyTimeoutMs : TestHooks::kBusyTimeoutMs, &failure,
        &statementFailed);
    if (statementFailed)
        noteFailure(failure); // seen by a watch: a file held elsewhere is "in use"
    else if (!m_engine)
        m_lastError = failure.reason;
    return m_engine != nullptr;
}

// On a server the path is the engine's display name, and it is empty when the connection failed.
bool SqlDatabase::openServer(const QString& connInfo, const QStringList& searchPath,
                             const ServerPassword& password) {
    close();
    m_engine = PostgresEngine::open(connInfo, searchPath, &m_lastError, password);
    m_path = m_engine ? m_engine->displayName() : QString();
    return m_engine != nullptr;
}

bool SqlDatabase::useSchemas(const QStringList& searchPath) {
    if (notOpen())
        return false;
    SqlFailure failure;
    if (m_engine->useSchemas(searchPath, &failure))
        return true;
    noteFailure(failure);
    return false;
}

// Without an engine the name comes from the path, which close() leaves in place, so messages can
// still name a file that failed to open.
QString SqlDatabase::displayName() const {
    awaitOpen();
    return m_engine ? m_engine->displayName() : QFileInfo(m_path).fileName();
}

void SqlDatabase::close() {
    awaitOpen();
    if (!m_engine)
        return;
    // Queries still in use keep their objects but lose their statements.
    for (SqlQuery* query : std::as_const(m_live)) {
        // A second copy of a statement is owned by its query alone and is deleted here. The cached
        // ones, idle or in use, are all keys of m_sqlOf and are deleted once below, before the
        // engine they were prepared on.
        if (!m_sqlOf.contains(query->m_stmt))
            delete query->m_stmt;
        query->detach();
    }
    m_live.clear();
    qDeleteAll(m_sqlOf.keyBegin(), m_sqlOf.keyEnd());
    m_idle.clear();
    m_sqlOf.clear();
    m_cachedSql.clear();
    m_engine.reset();
}

bool SqlDatabase::notOpen() const {
    awaitOpen();
    return !m_engine;
}

QString SqlDatabase::notOpenText() {
    return QCoreApplication::translate("SqlDatabase", "database is not open");
}

// A statement leaves the idle table while it is used. If a loop over some text asks for the same
// text again inside, the second call finds nothing idle, prepares its own copy and, as the text is
// already in m_cachedSql, marks it uncached, so it is deleted after use.
SqlQuery SqlDatabase::query(const QString& sql) {
    if (notOpen())
        return SqlQuery(this, nullptr, false, notOpenText());
    auto idle = m_idle.find(sql);
    if (idle != m_idle.end()) {
        SqlStatement* stmt = idle.value();
        m_idle.erase(idle);
        return SqlQuery(this, stmt, true, QString());
    }
    SqlFailure failure;
    SqlStatement* stmt = m_engine->prepare(sql, &failure).release();
    if (!stmt) {
        noteFailure(failure);
        return SqlQuery(this, nullptr, false, m_lastError);
    }
    // A statement already in use by an outer caller is prepared a second
    // time; only the first copy is kept in the cache.
    const bool cache = !m_cachedSql.contains(sql);
    if (cache) {
        m_sqlOf.insert(stmt, sql);
        m_cachedSql.insert(sql);
    }
    return SqlQuery(this, stmt, cache, QString());
}

void SqlDatabase::giveBack(SqlStatement* stmt) {
    m_idle.insert(m_sqlOf.value(stmt), stmt);
}

bool SqlDatabase::exec(const QString& sql) {
    if (notOpen()) {
        m_lastError = notOpenText();
        return false;
    }
    SqlFailure failure;
    if (m_engine->exec(sql, &failure))
        return true;
    noteFailure(failure);
    return false;
}

void SqlDatabase::noteFailure(const SqlFailure& failure) {
    m_lastError = failure.reason;
    m_lastFailureBusy = failure.busy;
    m_lastFailureDuplicate = failure.duplicate;
    ++m_failures;
}

QString SqlFailureWatch::readFailureText() const {
    if (!failed())
        return QString();
    const QString name = m_db.displayName();
    if (busy())
        return name + QCoreApplication::translate("SqlDatabase",
                                                  " is in use by another program; try again");
    return name + QCoreApplication::translate("SqlDatabase", " could not be read: ") + reason();
}

// Both no row and a failure give an invalid QVariant, so the result alone does not tell them
// apart.
QVariant SqlDatabase::scalar(const QString& sql, const QVariantList& params) {
    SqlQuery q = query(sql);
    q.bindAll(params);
    return q.next() ? q.value(0) : QVariant();
}

// A step that fails midway ends the loop like the last row does, and the texts read so far are
// returned; a SqlFailureWatch around the call shows the difference.
QStringList SqlDatabase::texts(const QString& sql, const QVariantList& params) {
    SqlQuery q = query(sql);
    q.bindAll(params);
    QStringList texts;
    while (q.next())
        texts << q.value(0).toString();
    return texts;
}

qint64 SqlDatabase::lastInsertRowId() const {
    awaitOpen();
    return m_engine ? m_engine->lastInsertRowId() : 0;
}

int SqlDatabase::changes() const {
    awaitOpen();
    return m_engine ? m_engine->changes() : 0;
}

// A closed connection and a failed read both answer 0, the same number as an empty file. The
// failed read is also counted in failureCount().
int SqlDatabase::schemaVersion() {
    if (notOpen())
        return 0;
    SqlFailure failure;
    const QVariant version = m_engine->schemaVersion(&failure);
    if (!version.isValid())
        noteFailure(failure);
    return version.toInt();
}

bool SqlDatabase::prepareSchema() {
    if (notOpen())
        return false;
    const QString sql = m_engine->prepareSchemaSql();
    return sql.isEmpty() || exec(sql);
}

QString SqlDatabase::rowKeyColumn(const QString& table) {
    return notOpen() ? QStringLiteral("rowid") : m_engine->rowKeyColumn(table);
}

// A key column with a name of its own is the table's data, so only a server column called rowid is
// reported.
QString SqlDatabase::standInRowKey(const QString& table) {
    const QString key = isServer() ? rowKeyColumn(table) : QString();
    return key == QLatin1String("rowid") ? key : QString();
}

QList<SqlColumn> SqlDatabase::columns(const QString& table) {
    if (notOpen())
        return {};
    SqlFailure failure;
    // An empty list alone may just mean no such table, so the failure is judged by its reason.
    const QList<SqlColumn> found = m_engine->columns(table, &failure);
    if (!failure.reason.isEmpty())
        noteFailure(failure);
    return found;
}

bool SqlDatabase::holdsTables() {
    if (notOpen())
        return false;
    SqlFailure failure;
    const QVariant holds = m_engine->holdsTables(&failure);
    if (!holds.isValid())
        noteFailure(failure);
    return holds.toBool();
}

void SqlDatabase::cacheWholeFile(qint64 limitKiB) {
    if (!notOpen())
        m_engine->cacheWholeFile(limitKiB);
}

void SqlDatabase::setCacheKiB(qint64 kiB) {
    const QString sql = notOpen() ? QString() : m_engine->cacheSizeSql(kiB);
    if (!sql.isEmpty())
        exec(sql);
}

void SqlDatabase::setCacheSize(qint64 kiB) {
    // SQLite takes a negative cache_size as KiB and a positive one as pages: 8192 is sent as
    // -8192.
    exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kiB));
}

bool SqlDatabase::setSchemaVersion(int version) {
    if (notOpen()) {
        m_lastError = notOpenText();
        return false;
    }
    SqlFailure failure;
    if (m_engine->setSchemaVersion(version, &failure))
        return true;
    noteFailure(failure);
    return false;
}

bool SqlDatabase::inTransaction() const {
    awaitOpen();
    return m_engine && m_engine->inTransaction();
}

// The refusal is looked at first, so a refused write does not use up an injected failure. Either
// is noted as not busy, since trying again would not help.
bool SqlDatabase::admitWrite(QString* error) {
    if (!m_writeRefusal.isEmpty())
        *error = m_writeRefusal;
    else if (m_testHooks && m_testHooks->takeWriteFailure())
        *error = QStringLiteral("injected write failure");
    else
        return true;
    noteFailure({*error, false});
    return false;
}

// Other stations hear of a save on the server: inside the saving
// transaction, so they hear only of what was committed, or straight after
// a write made outside one.
void SqlDatabase::noteWritten() {
    if (!isServer())
        return;
    if (inTransaction())
        m_wroteInTransaction = true;
    else
        notifyChange();
}

bool SqlDatabase::notifyChange() {
    SqlFailure failure;
    if (m_engine->notifyChange(kChangeChannel, &failure))
        return true;
    noteFailure(failure);
    return false;
}

QVariant SqlDatabase::changeCounter() {
    if (notOpen())
        return QVariant();
    SqlFailure failure;
    const QVariant counter = m_engine->changeCounter(&failure);
    // An invalid counter is the normal answer on a server, so unlike in schemaVersion() only a
    // reason counts as a failure.
    if (!failure.reason.isEmpty())
        noteFailure(failure);
    return counter;
}

bool SqlDatabase::beginTransaction() {
    m_wroteInTransaction = false;
    // On a closed connection exec() fails with the not-open reason before it looks at the text;
    // the test here only avoids a null engine.
    return exec(notOpen() ? QString() : m_engine->beginWriteSql());
}
bool SqlDatabase::beginRead() {
    m_wroteInTransaction = false;
    return exec(notOpen() ? QString() : m_engine->beginReadSql());
}
bool SqlDatabase::commit() {
    // The flag is cleared whatever follows. If the notification fails, COMMIT is not sent and the
    // transaction is still open, so the caller must roll back, as SqlTransaction and SqlReadScope
    // do.
    if (std::exchange(m_wroteInTransaction, false) && !notOpen() && !notifyChange())
        return false;
    return exec(QStringLiteral("COMMIT"));
}
bool SqlDatabase::rollback() {
    m_wroteInTransaction = false;
    return exec(QStringLiteral("ROLLBACK"));
}

// Inside a transaction the scope begins nothing and so ends nothing. If the begin fails, the reads
// still run, each on its own.
SqlReadScope::SqlReadScope(SqlDatabase& db) : m_db(db) {
    if (db.isOpen() && !db.inTransaction())
        m_began = db.beginRead();
}

SqlReadScope::~SqlReadScope() {
    // A nested transaction may have written inside the scope; its work is
    // kept only if the scope's commit succeeds.
    if (m_began && m_db.inTransaction() && !m_db.commit())
        m_db.rollback();
}

// The first transaction begins for real; one opened inside it becomes savepoint sp1, the next sp2.
// The counter is not set back, so names do not repeat on a connection.
SqlTransaction::SqlTransaction(SqlDatabase& db) : m_db(db) {
    if (db.inTransaction()) {
        m_savepoint = db.nextSavepointName();
        m_active = db.exec(QStringLiteral("SAVEPOINT ") + m_savepoint);
    } else {
        m_active = db.beginTransaction();
    }
}

SqlTransaction::~SqlTransaction() {
    if (m_active)
        rollback();
}

// The reason that made the work fail stays the connection's last error: a
// rollback after SQLite already rolled back (a full disk) would otherwise
// leave only "cannot rollback - no transaction is active".
void SqlTransaction::rollback() {
    // Cleared first so the destructor does not roll back a second time. For a savepoint, ROLLBACK
    // TO undoes the work but leaves the savepoint standing, so RELEASE must follow to remove it;
    // the outer transaction goes on.
    m_active = false;
    const QString why = m_db.m_lastError;
    if (m_savepoint.isEmpty())
        m_db.rollback();
    else
        m_db.exec(QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(m_savepoint));
    if (!why.isEmpty())
        m_db.m_lastError = why;
}

// Releasing a savepoint only hands its work to the transaction around it, and an outer rollback
// still undoes it. After a failure the work is rolled back here, so a second commit() returns
// false.
bool SqlTransaction::commit() {
    if (!m_active)
        return false;
    const bool done =
        m_savepoint.isEmpty() ? m_db.commit() : m_db.exec(QStringLiteral("RELEASE ") + m_savepoint);
    if (done) {
        m_active = false;
        return true;
    }
    rollback(); // keeps the commit's reason
    return false;
}
