#include "data/sqlite_engine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <sqlcipher/sqlite3.h>

namespace {

// Must run before another call on the connection replaces its error. The mask folds extended codes
// into their family: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY. The duplicate
// test needs the extended code instead, since the primary one is the same for every kind of
// constraint.
SqlFailure failureOf(sqlite3* db, int rc, const char* message = nullptr) {
    const int primary = rc & 0xff; // the primary code of an extended one
    return {QString::fromUtf8(message ? message : sqlite3_errmsg(db)),
            primary == SQLITE_BUSY || primary == SQLITE_LOCKED,
            db && sqlite3_extended_errcode(db) == SQLITE_CONSTRAINT_UNIQUE};
}

class SqliteStatement : public SqlStatement {
public:
    explicit SqliteStatement(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    ~SqliteStatement() override { sqlite3_finalize(m_stmt); }

    bool bind(int position, const QVariant& value, QString* error) override {
        const int rc = bindValue(position, value);
        if (rc != SQLITE_OK)
            *error = QString::fromUtf8(sqlite3_errstr(rc));
        return rc == SQLITE_OK;
    }
    bool isReadOnly() const override { return sqlite3_stmt_readonly(m_stmt); }
    Step step(SqlFailure* failure) override {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return Step::Row;
        if (rc == SQLITE_DONE)
            return Step::Done;
        *failure = failureOf(sqlite3_db_handle(m_stmt), rc);
        return Step::Failed;
    }
    // sqlite3_reset keeps the bound values, so they are cleared separately; a parameter not bound
    // again is then NULL.
    void reset() override {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    int columnCount() const override { return sqlite3_column_count(m_stmt); }
    QString columnName(int column) const override {
        return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
    }
    QByteArrayView utf8(int column) const override {
        // The text is fetched before its length because this call may convert the cell to UTF-8,
        // and the length must be that of the converted form. The view points into SQLite's memory
        // and ends with the next step, reset or destruction.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
    }
    QVariant value(int column) const override;

private:
    int bindValue(int position, const QVariant& value);

    sqlite3_stmt* m_stmt;
};

// Positions count from 1, as SQLite numbers its parameters. Booleans and integers share the 64-bit
// call, so true is stored as 1.
int SqliteStatement::bindValue(int position, const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(m_stmt, position);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(m_stmt, position, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(m_stmt, position, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the local array is gone when this
        // returns, well before the statement is stepped.
        return sqlite3_bind_blob(m_stmt, position, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    // Other types go in as the text QVariant gives for them, a QDate for instance as
    // year-month-day.
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        return sqlite3_bind_text(m_stmt, position, utf8.constData(), int(utf8.size()),
                                 SQLITE_TRANSIENT);
    }
    }
}

// Goes by how this row's cell is stored, not by the column's declared type, so one column can
// yield different types. NULL becomes an invalid QVariant. Text and blobs are copied and outlive
// the next step.
QVariant SqliteStatement::value(int column) const {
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

} // namespace

std::unique_ptr<SqliteEngine> SqliteEngine::open(const QString& path, const SecretBytes& keyText,
                                                 bool readOnly, bool create, int busyTimeoutMs,
                                                 SqlFailure* failure, bool* statementFailed) {
    *statementFailed = false;
    // Checked first so that a missing file, or a folder at that path, gets its own message.
    if (!create && !QFileInfo(path).isFile()) {
        failure->reason = QCoreApplication::translate("SqlDatabase", "file not found");
        return nullptr;
    }
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_FULLMUTEX;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. It holds the reason, so
        // the message is read before the close; without one, memory ran out.
        failure->reason = db ? QString::fromUtf8(sqlite3_errmsg(db))
                             : QCoreApplication::translate("SqlDatabase", "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    // From here the engine owns the connection, and every early return closes it.
    std::unique_ptr<SqliteEngine> engine(new SqliteEngine(db, path));
    // Before any statement: another program's save may hold the file, and
    // a large pantry's save takes a while.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // This only sets the key and does not test it. It has to come before the first statement that
    // reads the file.
    sqlite3_key(db, keyText.constData(), int(keyText.size()));
    // Ignored by SQLCipher 3; lets a SQLCipher 4 build read these files unchanged.
    engine->exec(QStringLiteral("PRAGMA cipher_compatibility = 3"), failure);
    // A wrong key or a file that is not a database fails at the first real read.
    if (!engine->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"), failure)) {
        *statementFailed = true;
        return nullptr;
    }
    // SQLite keeps this setting per connection, not in the file, so it is made at each opening.
    engine->exec(QStringLiteral("PRAGMA foreign_keys = OFF"), failure);
    return engine;
}

SqliteEngine::~SqliteEngine() {
    sqlite3_close(m_db);
}

QString SqliteEngine::displayName() const {
    return QFileInfo(m_path).fileName();
}

std::unique_ptr<SqlStatement> SqliteEngine::prepare(const QString& sql, SqlFailure* failure) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // Only the first statement in the text is compiled. The v2 call also lets a later step return
    // the detailed error code directly.
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        *failure = failureOf(m_db, rc);
        return nullptr;
    }
    return std::make_unique<SqliteStatement>(stmt);
}

// Runs the statements in order, stops at the first that fails and discards any rows. Those before
// it stay done unless a surrounding transaction is rolled back.
bool SqliteEngine::exec(const QString& sql, SqlFailure* failure) {
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        *failure = failureOf(m_db, rc, message);
        // SQLite allocated the message; failureOf has already copied it into a QString.
        sqlite3_free(message);
        return false;
    }
    return true;
}

qint64 SqliteEngine::lastInsertRowId() {
    return sqlite3_last_insert_rowid(m_db);
}

int SqliteEngine::changes() const {
    return sqlite3_changes(m_db);
}

// Asks SQLite rather than keeping a flag, because some errors make it roll a transaction back by
// itself.
bool SqliteEngine::inTransaction() const {
    return !sqlite3_get_autocommit(m_db);
}

// First column of the first row. Invalid on failure, but also for no row or a NULL; only a failure
// fills in the reason.
QVariant SqliteEngine::scalar(const QString& sql, SqlFailure* failure) {
    std::unique_ptr<SqlStatement> statement = prepare(sql, failure);
    if (!statement)
        return QVariant();
    return statement->step(failure) == SqlStatement::Step::Row ? statement->value(0) : QVariant();
}

QVariant SqliteEngine::schemaVersion(SqlFailure* failure) {
    return scalar(QStringLiteral("PRAGMA user_version"), failure);
}

bool SqliteEngine::setSchemaVersion(int version, SqlFailure* failure) {
    return exec(QStringLiteral("PRAGMA user_version = %1").arg(version), failure);
}

// This connection's own commits leave the number alone, and it can only be compared with earlier
// values from the same connection.
QVariant SqliteEngine::changeCounter(SqlFailure* failure) {
    return scalar(QStringLiteral("PRAGMA data_version"), failure);
}

QVariant SqliteEngine::holdsTables(SqlFailure* failure) {
    const QVariant count = scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"), failure);
    // A failed count stays invalid, so it cannot be mistaken for an empty database.
    return count.isValid() ? QVariant(count.toInt() > 0) : QVariant();
}

// Only ever raises the cache. With 10000 pages of 1024 bytes the file needs 10000 * 1280 / 1024 +
// 1 = 12501 KiB; a limit of 8000 makes that 8000, which is set if the present cache is smaller.
// The added 1 makes up for the division rounding down.
void SqliteEngine::cacheWholeFile(qint64 limitKiB) {
    // A cached page takes its bytes and the cache's own record of it.
    constexpr qint64 kPageOverhead = 256;
    SqlFailure failure;
    const qint64 pages = scalar(QStringLiteral("PRAGMA page_count"), &failure).toLongLong();
    const qint64 pageSize = scalar(QStringLiteral("PRAGMA page_size"), &failure).toLongLong();
    const qint64 current = scalar(QStringLiteral("PRAGMA cache_size"), &failure).toLongLong();
    // A positive setting counts pages, a negative one KiB.
    const qint64 currentKiB = current < 0 ? -current : current * (pageSize + kPageOverhead) / 1024;
    const qint64 wanted = qMin(limitKiB, pages * (pageSize + kPageOverhead) / 1024 + 1);
    if (wanted > currentKiB)
        exec(QStringLiteral("PRAGMA cache_size = -%1").arg(wanted), &failure);
}

QList<SqlColumn> SqliteEngine::columns(const QString& table, SqlFailure* failure) {
    QList<SqlColumn> found;
    // The name cannot be bound here, so it is quoted as an identifier with inner quotes doubled:
    // a"b becomes "a""b".
    const QString quoted = QLatin1Char('"') + QString(table).replace(u'"', QStringLiteral("\"\"")) +
                           QLatin1Char('"');
    std::unique_ptr<SqlStatement> info =
        prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quoted), failure);
    if (!info)
        return found;
    SqlStatement::Step step;
    // In each row, field 1 is the column's name and field 2 its declared type. A failure midway
    // drops the columns already read, so a partial list never passes for the whole table.
    while ((step = info->step(failure)) == SqlStatement::Step::Row)
        found.append({info->value(1).toString(),
                      info->value(2).toString().toUpper().contains(QLatin1String("TEXT"))});
    return step == SqlStatement::Step::Failed ? QList<SqlColumn>() : found;
}
