#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A throwaway PostgreSQL cluster of Debian's binaries for one test run:
// made with initdb in a temporary folder, password logins (scram-sha-256)
// only, listening on 127.0.0.1 at a free port. Run as the postgres system
// user when the test runs as root. The server is stopped by its process id
// when this object goes (a crashed test takes it along: it dies with its
// parent) and the folder removed.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // Empty when the server runs; else why it could not be made or started.
    QString error() const { return m_error; }
    // host:port, as messages name the server.
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    // A connection string for the database, as the test user.
    QString connInfo(const QString& database) const;
    // A new empty database; false with error() set when it failed.
    bool createDatabase(const QString& name);

    // Stops the server as an outage would (open sessions are cut off) and
    // starts it again on the same port, so tests can see a connection lost.
    bool stop();
    bool start();

    static constexpr const char* kUser = "norvane_test";
    static constexpr const char* kPassword = "kitchen-test-password";

private:
    bool initCluster();
    bool run(const QString& program, const QStringList& arguments);
    void runAsOwner(QProcess& process) const;
    bool waitUntilReady();

    QTemporaryDir m_folder;
    QString m_binDir;
    int m_port = 0;
    // The server's user when the test runs as root (initdb refuses root).
    int m_uid = -1;
    int m_gid = -1;
    QProcess m_server;
    QString m_error;
};
