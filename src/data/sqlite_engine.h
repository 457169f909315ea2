#pragma once

#include "data/secret_bytes.h"
#include "data/sql_engine.h"

// A SQLCipher file.
class SqliteEngine : public SqlEngine {
public:
    // Null, with the reason, when the file cannot be opened with this key;
    // statementFailed tells a failed first read (a wrong key, a file held
    // by another program) from a file that could not be opened at all.
    static std::unique_ptr<SqliteEngine> open(const QString& path, const SecretBytes& keyText,
                                              bool readOnly, bool create, int busyTimeoutMs,
                                              SqlFailure* failure, bool* statementFailed);
    ~SqliteEngine() override;

    QString displayName() const override;
    std::unique_ptr<SqlStatement> prepare(const QString& sql, SqlFailure* failure) override;
    bool exec(const QString& sql, SqlFailure* failure) override;
    qint64 lastInsertRowId() override;
    int changes() const override;
    bool inTransaction() const override;
    QString beginWriteSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QString beginReadSql() const override { return QStringLiteral("BEGIN"); }
    QVariant schemaVersion(SqlFailure* failure) override;
    bool setSchemaVersion(int version, SqlFailure* failure) override;
    QString rowKeyColumn(const QString&) override { return QStringLiteral("rowid"); }
    QList<SqlColumn> columns(const QString& table, SqlFailure* failure) override;
    QVariant holdsTables(SqlFailure* failure) override;
    void cacheWholeFile(qint64 limitKiB) override;
    QString pageCheckSql(bool whole) const override {
        return whole ? QStringLiteral("PRAGMA integrity_check") : QStringLiteral("PRAGMA quick_check");
    }
    QString cacheSizeSql(qint64 kiB) const override {
        return QStringLiteral("PRAGMA cache_size = -%1").arg(kiB);
    }
    sqlite3* sqliteHandle() const override { return m_db; }
    QVariant changeCounter(SqlFailure* failure) override;

private:
    SqliteEngine(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}
    QVariant scalar(const QString& sql, SqlFailure* failure);

    sqlite3* m_db = nullptr;
    QString m_path;
};
