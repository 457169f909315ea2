#include "test_support.h"

#include "data/test_hooks.h"
#include "data/tmdb.h"
#include "data/schema.h"
#include "postgres_server.h"
#include "setup/db_creator.h"
#include "setup/kitchen_cooks.h"
#include "setup/seed_data.h"
#include "setup/server_kitchen.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>

TMDB* MDB = nullptr;

QString testDatabasePassword() {
    return PasswordSession().password();
}

TestHooks& testHooks() {
    static TestHooks hooks;
    return hooks;
}

namespace {

void createFile(const QString& path, DbKind kind) {
    QString error;
    if (!DbCreator::create(kind, path, testDatabasePassword(), QStringLiteral("SR21"), &error))
        qFatal("cannot create test database: %s", qPrintable(error));
}

// What a new kitchen on a server holds, as a fresh main file and an empty
// USDA file do.
QString makeServerKitchen(PostgresServer& server) {
    const QString name = QStringLiteral("kitchen_%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    if (!server.createDatabase(name))
        qFatal("cannot create the test kitchen: %s", qPrintable(server.error()));
    const QString connInfo = server.connInfo(name);
    // Made as norvane-db create --server makes a kitchen: its cooks' roles
    // and rights included.
    const ServerKitchen::Result made =
        ServerKitchen::create(connInfo, ServerPassword(), QString(), QStringLiteral("SR21"));
    if (!made.ok)
        qFatal("cannot make the test kitchen: %s", qPrintable(made.error));
    return connInfo;
}

} // namespace

TestDatabases::TestDatabases() {
    for (DbKind kind : DbFiles::allKinds())
        createFile(path(DbFiles::fileName(kind)), kind);
}

TestDatabases::TestDatabases(PostgresServer& server) : m_server(makeServerKitchen(server)) {
    createFile(path(DbFiles::fileName(DbKind::Cust)), DbKind::Cust);
}

QString TestDatabases::addCook(const QString& baseName, bool readOnly) {
    // Roles are the whole server's: each kitchen of a test run its own.
    const QString name =
        baseName + QLatin1Char('_') + QUuid::createUuid().toString(QUuid::Id128).left(8);
    const QString password = name + QStringLiteral("-password");
    const KitchenCooks::Result added = KitchenCooks::add(m_server, name, password, readOnly);
    if (!added.ok)
        qFatal("cannot add the cook %s: %s", qPrintable(name), qPrintable(added.error));
    QString connInfo = m_server;
    connInfo.replace(QRegularExpression(QStringLiteral(" user=\\S+")), QStringLiteral(" user=") + name);
    connInfo.replace(QRegularExpression(QStringLiteral(" password=\\S+")),
                     QStringLiteral(" password=") + password);
    return connInfo;
}

TestDatabases::~TestDatabases() {
    closeMdb();
}

QString TestDatabases::dir() const {
    return m_dir.path() + QLatin1Char('/');
}

QString TestDatabases::path(const QString& fileName) const {
    return dir() + fileName;
}

bool TestDatabases::open() {
    closeMdb();
    m_mdb = std::make_unique<TMDB>(dir(), m_passwords);
    m_mdb->setTestHooks(&testHooks());
    m_mdb->setServer(m_server);
    MDB = m_mdb.get();
    return m_mdb->DataModuleCreate();
}

void TestDatabases::closeMdb() {
    if (MDB == m_mdb.get())
        MDB = nullptr;
    m_mdb.reset();
}

void enterTestMode() {
    QStandardPaths::setTestModeEnabled(true);
    // An installed package's shipped files never stand in for a test's own.
    qputenv("NORVANE_SHARE_DIR", "/nonexistent/norvane-share");
    if (qEnvironmentVariableIsEmpty("NORVANE_DB_PASSWORD"))
        qputenv("NORVANE_DB_PASSWORD", "test-secret");
}

std::unique_ptr<TestDatabases> openFreshDatabases() {
    auto databases = std::make_unique<TestDatabases>();
    if (!databases->open())
        qFatal("cannot open the test databases");
    return databases;
}

QByteArray fileDigest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

bool replaceInFile(const QString& path, const QByteArray& from, const QByteArray& to) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    const qsizetype at = bytes.indexOf(from);
    if (at < 0)
        return false;
    bytes.replace(at, from.size(), to);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString runSqlcipherShell(const QString& file, const QString& password, const QString& sql) {
    QProcess shell;
    shell.start(QStandardPaths::findExecutable(QStringLiteral("sqlcipher")), {file});
    if (!shell.waitForStarted())
        return QStringLiteral("the sqlcipher shell did not start");
    QString quoted = password;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    shell.write(QStringLiteral("PRAGMA key = '%1';\nPRAGMA cipher_compatibility = 3;\n%2\n")
                    .arg(quoted, sql)
                    .toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(60000);
    return QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError());
}
