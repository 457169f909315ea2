/*
 * Gives each test its own databases, as encrypted files in a temporary folder or as a new kitchen
 * on a PostgreSQL server shared by the whole test binary. openFreshDatabases() chooses between the
 * two, builds a TestDatabases and opens it, which points the global MDB at the new connection.
 * Closing or destroying that object clears MDB again. Setup steps that fail end the run through
 * qFatal(), so tests need not check them. The remaining helpers run outside programs and inspect
 * or alter files.
 */
#include "test_support.h"

#include "data/test_hooks.h"
#include "data/tmdb.h"
#include "data/schema.h"
#include "postgres_server.h"
#include "setup/db_creator.h"
#include "setup/kitchen_cooks.h"
#include "setup/seed_data.h"
#include "setup/server_kitchen.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>

// Null until TestDatabases::open() sets it, so fixture helpers that dereference it need open
// databases first.
TMDB* MDB = nullptr;

QString testDatabasePassword() {
    return PasswordSession().password();
}

// One object for the whole process: open() hands its address to every TMDB it makes, so a hook set
// in one test stays set for the next until it is reset.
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
    // Id128 gives 32 hex digits without braces or dashes. With the prefix that makes 40
    // characters, within PostgreSQL's limit of 63 bytes for a name.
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

// Where the tool finds a user's settings file beside a kitchen on a server:
// the data folder of XDG_DATA_HOME.
const QString kDataHome = QStringLiteral("data");
// The leading slash joins it to kDataHome, and the trailing one lets path() append a file name
// directly.
const QString kProgramData = QStringLiteral("/Norvane/Norvane Nutrient Calculator/");

std::unique_ptr<PostgresServer>& serverOfThisBinary() {
    static std::unique_ptr<PostgresServer> server;
    return server;
}

void stopServerOfThisBinary() {
    serverOfThisBinary().reset();
}

} // namespace

TestDatabases::TestDatabases() : m_folder(m_dir.path() + QLatin1Char('/')) {
    for (DbKind kind : DbFiles::allKinds())
        createFile(path(DbFiles::fileName(kind)), kind);
}

// Only the Cust file is made locally here. Its folder follows the layout under XDG_DATA_HOME that
// toolEnvironment() announces, so the two must change together.
TestDatabases::TestDatabases(PostgresServer& server)
    : m_folder(m_dir.path() + QLatin1Char('/') + kDataHome + kProgramData),
      m_server(makeServerKitchen(server)) {
    if (!QDir().mkpath(m_folder))
        qFatal("cannot make %s", qPrintable(m_folder));
    createFile(path(DbFiles::fileName(DbKind::Cust)), DbKind::Cust);
}

// Needs the server constructor, as m_server is empty otherwise. A base name "anna" becomes
// something like "anna_1f2e3d4c". The returned string is m_server with user and password swapped;
// each pattern ends at the next space, so neither value may contain one.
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

QStringList TestDatabases::toolArguments() const {
    if (m_server.isEmpty())
        return {QStringLiteral("--dir"), dir()};
    QString connInfo = m_server;
    // The password is kept off the command line and travels in PGPASSWORD instead, so a tool needs
    // toolEnvironment() along with these arguments. simplified() closes the gap left by the
    // removal.
    connInfo.replace(QStringLiteral("password=%1").arg(QLatin1String(PostgresServer::kPassword)),
                     QString());
    return {QStringLiteral("--server"), connInfo.simplified()};
}

QProcessEnvironment TestDatabases::toolEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!m_server.isEmpty()) {
        environment.insert(QStringLiteral("PGPASSWORD"), QLatin1String(PostgresServer::kPassword));
        environment.insert(QStringLiteral("XDG_DATA_HOME"),
                           m_dir.path() + QLatin1Char('/') + kDataHome);
    }
    return environment;
}

// Closes the connection before the members, and with them the temporary folder, are destroyed.
TestDatabases::~TestDatabases() {
    closeMdb();
}

QString TestDatabases::dir() const {
    return m_folder;
}

QString TestDatabases::path(const QString& fileName) const {
    return dir() + fileName;
}

// Hooks and server are set before DataModuleCreate() runs. MDB already points at the new object by
// then and keeps doing so if the call returns false.
bool TestDatabases::open() {
    closeMdb();
    m_mdb = std::make_unique<TMDB>(dir(), m_passwords);
    m_mdb->setTestHooks(&testHooks());
    m_mdb->setServer(m_server);
    MDB = m_mdb.get();
    return m_mdb->DataModuleCreate();
}

// A second connection to the same data, as another workstation would have. It belongs to the
// caller, leaves MDB alone and gets no test hooks; null means it could not open.
std::unique_ptr<TMDB> TestDatabases::openStation() {
    auto station = std::make_unique<TMDB>(dir(), m_passwords);
    station->setServer(m_server);
    if (!station->DataModuleCreate())
        return nullptr;
    return station;
}

void TestDatabases::closeMdb() {
    // Another TestDatabases may have opened since. If A opens and then B, MDB is B's, and closing
    // A must not clear it.
    if (MDB == m_mdb.get())
        MDB = nullptr;
    m_mdb.reset();
}

// Changes this process's environment, which toolEnvironment() copies for child programs. A
// password already set by the caller is kept.
void enterTestMode() {
    QStandardPaths::setTestModeEnabled(true);
    // An installed package's shipped files never stand in for a test's own.
    qputenv("NORVANE_SHARE_DIR", "/nonexistent/norvane-share");
    if (qEnvironmentVariableIsEmpty("NORVANE_DB_PASSWORD"))
        qputenv("NORVANE_DB_PASSWORD", "test-secret");
}

bool testsOnServer() {
    return qEnvironmentVariable("NORVANE_TEST_ENGINE") == QLatin1String("server");
}

// Started on the first call, so runs on files never launch it. The stop routine is registered
// once, right after that start.
PostgresServer& testServer() {
    std::unique_ptr<PostgresServer>& server = serverOfThisBinary();
    if (!server) {
        server = std::make_unique<PostgresServer>();
        if (!server->error().isEmpty())
            qFatal("cannot start the test server: %s", qPrintable(server->error()));
        // Stopped while the application still runs its process handling.
        qAddPostRoutine(stopServerOfThisBinary);
    }
    return *server;
}

std::unique_ptr<TestDatabases> openFreshDatabases() {
    auto databases = testsOnServer() ? std::make_unique<TestDatabases>(testServer())
                                     : std::make_unique<TestDatabases>();
    if (!databases->open())
        qFatal("cannot open the test databases");
    return databases;
}

ProgramResult finishedProgram(QProcess& process) {
    if (!process.waitForFinished(60000))
        process.kill();
    ProgramResult result;
    // A crash is reported as -1, which a normal exit cannot yield, since those codes run from 0 to
    // 255.
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// An empty result means the file could not be opened; an existing empty file still gives a 32-byte
// digest.
QByteArray fileDigest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Replaces the first occurrence only, and the lengths may differ. When the bytes are not found the
// file is left untouched, as it is reopened for writing only after the search.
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
    // Doubling keeps a quote inside the SQL literal: it's becomes it''s. The key must come before
    // the compatibility setting, and both before the first statement that reads the file.
    QString quoted = password;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    shell.write(QStringLiteral("PRAGMA key = '%1';\nPRAGMA cipher_compatibility = 3;\n%2\n")
                    .arg(quoted, sql)
                    .toUtf8());
    // End of input makes the shell quit after the last statement. Its error output is appended to
    // the result, so a failed statement shows up in the returned text.
    shell.closeWriteChannel();
    shell.waitForFinished(60000);
    return QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError());
}
