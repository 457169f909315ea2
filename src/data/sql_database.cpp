#include "data/sql_database.h"

#include "data/test_hooks.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <sqlcipher/sqlite3.h>

SqlQuery::SqlQuery(SqlDatabase* db, sqlite3_stmt* stmt, bool cached, QString error)
    : m_db(db), m_stmt(stmt), m_cached(cached), m_error(std::move(error)) {
    if (m_stmt)
        m_db->m_live.insert(this);
}

SqlQuery::SqlQuery(SqlQuery&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_cached(other.m_cached), m_done(other.m_done),
      m_stepped(other.m_stepped), m_error(std::move(other.m_error)) {
    if (m_stmt) {
        m_db->m_live.remove(&other);
        m_db->m_live.insert(this);
    }
    other.m_stmt = nullptr;
}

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
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (m_cached)
        m_db->giveBack(m_stmt);
    else
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

SqlQuery& SqlQuery::bind(int position, const QVariant& value) {
    if (!m_stmt)
        return *this;
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(m_stmt, position, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, position, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(m_stmt, position, bytes.constData(), int(bytes.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, position, utf8.constData(), int(utf8.size()),
                                   SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK && m_error.isEmpty())
        m_error = QString::fromUtf8(sqlite3_errstr(rc));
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
    if (!m_stepped) {
        m_stepped = true;
        if (!sqlite3_stmt_readonly(m_stmt) && m_db->testHooks() &&
            m_db->testHooks()->takeWriteFailure()) {
            m_done = true;
            m_error = QStringLiteral("injected write failure");
            m_db->noteFailure(m_error, SQLITE_IOERR);
            return false;
        }
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    m_done = true;
    if (rc != SQLITE_DONE) {
        m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
        m_db->noteFailure(m_error, rc);
    }
    return false;
}

bool SqlQuery::exec() {
    while (next()) {
    }
    return m_stmt && m_error.isEmpty();
}

int SqlQuery::columnCount() const {
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString SqlQuery::columnName(int column) const {
    if (!m_stmt || column < 0 || column >= columnCount())
        return QString();
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

bool SqlQuery::isNull(int column) const {
    return value(column).isNull();
}

QByteArrayView SqlQuery::utf8(int column) const {
    if (!m_stmt || m_done || column < 0 || column >= columnCount())
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
}

QVariant SqlQuery::value(int column) const {
    if (!m_stmt || m_done || column < 0 || column >= columnCount())
        return QVariant();
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, column)));
    }
    default:
        return QVariant();
    }
}

SqlDatabase::~SqlDatabase() {
    close();
}

bool SqlDatabase::open(const QString& path, const QString& password, OpenMode mode) {
    return openWithKey(path, SecretBytes::fromUtf8(password), mode);
}

void SqlDatabase::takeOver(SqlDatabase& other) {
    close();
    Q_ASSERT(other.m_live.isEmpty());
    m_db = std::exchange(other.m_db, nullptr);
    m_path = other.m_path;
    m_lastError = other.m_lastError;
    m_idle = std::exchange(other.m_idle, {});
    m_sqlOf = std::exchange(other.m_sqlOf, {});
    m_cachedSql = std::exchange(other.m_cachedSql, {});
    m_savepoints = other.m_savepoints;
}

bool SqlDatabase::openWithKey(const QString& path, const SecretBytes& keyText, OpenMode mode) {
    close();
    m_path = path;
    if (mode != OpenMode::CreateFile && !QFileInfo(path).isFile()) {
        m_lastError = QCoreApplication::translate("SqlDatabase", "file not found");
        return false;
    }
    int flags = (mode == OpenMode::ReadOnlyFile ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                SQLITE_OPEN_FULLMUTEX;
    if (mode == OpenMode::CreateFile)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        m_lastError = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    // Before any statement: another program's save may hold the file, and
    // a large pantry's save takes a while.
    sqlite3_busy_timeout(m_db,
                         m_testHooks ? m_testHooks->busyTimeoutMs : TestHooks::kBusyTimeoutMs);
    sqlite3_key(m_db, keyText.constData(), int(keyText.size()));
    // Ignored by SQLCipher 3; lets a SQLCipher 4 build read these files unchanged.
    exec(QStringLiteral("PRAGMA cipher_compatibility = 3"));
    // A wrong key or a file that is not a database fails at the first real read.
    if (!exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QString why = m_lastError;
        close();
        m_lastError = why;
        return false;
    }
    exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    return true;
}

void SqlDatabase::close() {
    awaitOpen();
    if (!m_db)
        return;
    // Queries still in use keep their objects but lose their statements.
    for (SqlQuery* query : std::as_const(m_live)) {
        if (!m_sqlOf.contains(query->m_stmt))
            sqlite3_finalize(query->m_stmt);
        query->detach();
    }
    m_live.clear();
    for (sqlite3_stmt* stmt : m_sqlOf.keys())
        sqlite3_finalize(stmt);
    m_idle.clear();
    m_sqlOf.clear();
    m_cachedSql.clear();
    sqlite3_close(m_db);
    m_db = nullptr;
}

SqlQuery SqlDatabase::query(const QString& sql) {
    awaitOpen();
    if (!m_db)
        return SqlQuery(this, nullptr, false,
                        QCoreApplication::translate("SqlDatabase", "database is not open"));
    auto idle = m_idle.find(sql);
    if (idle != m_idle.end()) {
        sqlite3_stmt* stmt = idle.value();
        m_idle.erase(idle);
        return SqlQuery(this, stmt, true, QString());
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        noteFailure(QString::fromUtf8(sqlite3_errmsg(m_db)), rc);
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

void SqlDatabase::giveBack(sqlite3_stmt* stmt) {
    m_idle.insert(m_sqlOf.value(stmt), stmt);
}

bool SqlDatabase::exec(const QString& sql) {
    awaitOpen();
    if (!m_db) {
        m_lastError = QCoreApplication::translate("SqlDatabase", "database is not open");
        return false;
    }
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        noteFailure(QString::fromUtf8(message ? message : sqlite3_errmsg(m_db)), rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

void SqlDatabase::noteFailure(const QString& reason, int code) {
    m_lastError = reason;
    m_lastFailureCode = code & 0xff; // the primary code of an extended one
    ++m_failures;
}

bool SqlFailureWatch::busy() const {
    return failed() &&
           (m_db.lastFailureCode() == SQLITE_BUSY || m_db.lastFailureCode() == SQLITE_LOCKED);
}

QString SqlFailureWatch::readFailureText() const {
    if (!failed())
        return QString();
    const QString file = QFileInfo(m_db.path()).fileName();
    if (busy())
        return file + QCoreApplication::translate("SqlDatabase",
                                                  " is in use by another program; try again");
    return file + QCoreApplication::translate("SqlDatabase", " could not be read: ") + reason();
}

QVariant SqlDatabase::scalar(const QString& sql, const QVariantList& params) {
    SqlQuery q = query(sql);
    q.bindAll(params);
    return q.next() ? q.value(0) : QVariant();
}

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
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int SqlDatabase::changes() const {
    awaitOpen();
    return m_db ? sqlite3_changes(m_db) : 0;
}

int SqlDatabase::schemaVersion() {
    return scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

void SqlDatabase::cacheWholeFile(qint64 limitKiB) {
    // A cached page takes its bytes and the cache's own record of it.
    constexpr qint64 kPageOverhead = 256;
    const qint64 pages = scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
    const qint64 pageSize = scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    const qint64 current = scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
    // A positive setting counts pages, a negative one KiB.
    const qint64 currentKiB = current < 0 ? -current : current * (pageSize + kPageOverhead) / 1024;
    const qint64 wanted = qMin(limitKiB, pages * (pageSize + kPageOverhead) / 1024 + 1);
    if (wanted > currentKiB)
        exec(QStringLiteral("PRAGMA cache_size = -%1").arg(wanted));
}

void SqlDatabase::setCacheSize(qint64 kiB) {
    exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kiB));
}

bool SqlDatabase::setSchemaVersion(int version) {
    return exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

bool SqlDatabase::inTransaction() const {
    awaitOpen();
    return m_db && !sqlite3_get_autocommit(m_db);
}

bool SqlDatabase::beginTransaction() {
    return exec(QStringLiteral("BEGIN IMMEDIATE"));
}
bool SqlDatabase::commit() {
    return exec(QStringLiteral("COMMIT"));
}
bool SqlDatabase::rollback() {
    return exec(QStringLiteral("ROLLBACK"));
}

SqlReadScope::SqlReadScope(SqlDatabase& db) : m_db(db) {
    if (db.isOpen() && !db.inTransaction())
        m_began = db.exec(QStringLiteral("BEGIN"));
}

SqlReadScope::~SqlReadScope() {
    // A nested transaction may have written inside the scope; its work is
    // kept only if the scope's commit succeeds.
    if (m_began && m_db.inTransaction() && !m_db.commit())
        m_db.rollback();
}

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
    m_active = false;
    const QString why = m_db.m_lastError;
    if (m_savepoint.isEmpty())
        m_db.rollback();
    else
        m_db.exec(QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(m_savepoint));
    if (!why.isEmpty())
        m_db.m_lastError = why;
}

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
