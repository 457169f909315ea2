/*
 * Builds a private database cluster and keeps one postgres child process serving it. The
 * constructor finds the binaries, picks a port, settles which system user owns the files, then
 * runs initCluster() and, if that succeeds, start(). Both launch their programs through
 * runAsOwner(), and a freshly launched server is polled by waitUntilReady() until a login succeeds
 * or time runs out. Port and folder stay fixed for the object's life, so stop() followed by
 * start() brings back the same data under the same connInfo().
 */
#include "postgres_server.h"

#include "data/sql_database.h"

#include <QCollator>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The newest of Debian's installed server versions.
QString serverBinDir() {
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql"))
                               .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Numeric mode compares digit runs as numbers: "9.6" sorts before "15", where a plain string
    // sort would put it last. The loop below walks backwards, so it tries 15 first and passes over
    // folders that lack initdb.
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(versions.begin(), versions.end(), numeric);
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
        if (QFile::exists(bin + QStringLiteral("/initdb")))
            return bin;
    }
    return QString();
}

// A port nobody listens on now: the kernel's pick for a socket bound to 0.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // bind() does not write the chosen port back into address, so getsockname() has to fetch it.
    // The result is 0 when one of the calls fails.
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

} // namespace

PostgresServer::PostgresServer() : m_binDir(serverBinDir()), m_port(freePort()) {
    if (m_binDir.isEmpty()) {
        m_error = QStringLiteral("no PostgreSQL server under /usr/lib/postgresql "
                                 "(scripts/setup.sh installs Debian's postgresql)");
        return;
    }
    if (::geteuid() == 0) {
        const passwd* owner = ::getpwnam("postgres");
        if (!owner) {
            m_error = QStringLiteral("running as root, and there is no postgres user to run the "
                                     "server as");
            return;
        }
        m_uid = int(owner->pw_uid);
        m_gid = int(owner->pw_gid);
        // The folder changes hands before initCluster(), because initdb then runs as the postgres
        // user and must create the data directory inside it.
        if (::chown(m_folder.path().toLocal8Bit().constData(), owner->pw_uid, owner->pw_gid) != 0) {
            m_error = QStringLiteral("cannot hand %1 to the postgres user").arg(m_folder.path());
            return;
        }
    }
    if (initCluster())
        start();
}

// Runs before the members are destroyed, so the server gets its orderly shutdown while its files
// still exist. m_folder is declared first and therefore goes last, after m_server.
PostgresServer::~PostgresServer() {
    stop();
}

// Must be called before process.start(): the modifier runs in the child between fork and exec. A
// uid of -1 means the test is not root and the child keeps the current user.
void PostgresServer::runAsOwner(QProcess& process) const {
    const int uid = m_uid;
    const int gid = m_gid;
    process.setChildProcessModifier([uid, gid] {
        if (uid >= 0) {
            const gid_t groups[] = {gid_t(gid)};
            // Groups go first and the user last, since a process that has given up root may no
            // longer change its groups. _exit() leaves without running the exit handlers inherited
            // from the test, and its nonzero code makes run() report a failure.
            if (::setgroups(1, groups) != 0 || ::setgid(gid_t(gid)) != 0 ||
                ::setuid(uid_t(uid)) != 0)
                ::_exit(126);
        }
        // Set after the change of user, which would clear it: the server
        // goes with the test even when the test crashes.
        ::prctl(PR_SET_PDEATHSIG, SIGINT);
    });
}

bool PostgresServer::run(const QString& program, const QStringList& arguments) {
    QProcess process;
    runAsOwner(process);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(m_binDir + QLatin1Char('/') + program, arguments);
    // Allows two minutes. With the channels merged, the error text below also carries what the
    // program wrote to stderr.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_error = program + QStringLiteral(" failed: ") +
                  QString::fromLocal8Bit(process.readAll()) + process.errorString();
        return false;
    }
    return true;
}

bool PostgresServer::initCluster() {
    const QString passwordFile = m_folder.filePath(QStringLiteral("password"));
    QFile file(passwordFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(kPassword) < 0)
        return false;
    file.close();
    // The test created the file as root, so initdb could not be sure of reading it under the other
    // user without this change of owner.
    if (m_uid >= 0 && ::chown(passwordFile.toLocal8Bit().constData(), uid_t(m_uid),
                              gid_t(m_gid)) != 0)
        return false;
    // Password logins need a password from the outset, hence --pwfile. The file is removed
    // afterwards whether or not initdb succeeded.
    const bool made =
        run(QStringLiteral("initdb"),
            {QStringLiteral("--pgdata=") + m_folder.filePath(QStringLiteral("data")),
             QStringLiteral("--username=") + QLatin1String(kUser),
             QStringLiteral("--pwfile=") + passwordFile, QStringLiteral("--auth=scram-sha-256"),
             QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale=C.UTF-8"),
             QStringLiteral("--no-sync")});
    QFile::remove(passwordFile);
    return made;
}

bool PostgresServer::start() {
    if (m_server.state() != QProcess::NotRunning)
        return true;
    if (!QDir(m_folder.filePath(QStringLiteral("data"))).exists())
        return false; // initdb failed; error() says why
    // A restart reuses the same QProcess, port and data directory. The postgres binary is launched
    // directly, so the process id that stop() signals is that of the main server process.
    runAsOwner(m_server);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // Durability is not what a throwaway cluster is for.
    m_server.start(m_binDir + QStringLiteral("/postgres"),
                   {QStringLiteral("-D"), m_folder.filePath(QStringLiteral("data")),
                    QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-c"),
                    QStringLiteral("listen_addresses=127.0.0.1"), QStringLiteral("-c"),
                    QStringLiteral("unix_socket_directories=") + m_folder.path(),
                    QStringLiteral("-c"), QStringLiteral("fsync=off"), QStringLiteral("-c"),
                    QStringLiteral("synchronous_commit=off"), QStringLiteral("-c"),
                    QStringLiteral("full_page_writes=off")});
    return waitUntilReady();
}

bool PostgresServer::waitUntilReady() {
    // A running process may not accept logins yet, so readiness is tested by really connecting,
    // with a 50 ms pause between tries. When the 30 seconds run out, m_error keeps the reason of
    // the last failed try.
    QDeadlineTimer deadline(30000);
    SqlDatabase probe;
    while (!deadline.hasExpired()) {
        if (m_server.state() == QProcess::NotRunning) {
            m_error = QStringLiteral("postgres stopped at start: ") +
                      QString::fromLocal8Bit(m_server.readAll());
            return false;
        }
        if (probe.openServer(connInfo(QStringLiteral("postgres")))) {
            m_error.clear();
            return true;
        }
        m_error = probe.lastError();
        QThread::msleep(50);
    }
    return false;
}

bool PostgresServer::stop() {
    if (m_server.state() == QProcess::NotRunning)
        return true;
    // SIGINT is the server's fast shutdown: sessions are ended, work in
    // hand rolled back.
    ::kill(pid_t(m_server.processId()), SIGINT);
    return m_server.waitForFinished(30000);
}

QString PostgresServer::connInfo(const QString& database) const {
    // The first arg() fills %1 with the port; the second fills %2 to %4 in one pass, so a percent
    // sign in a database name is not expanded again. TestDatabases edits this string as text and
    // relies on the key=value form with single spaces.
    return QStringLiteral("host=127.0.0.1 port=%1 dbname=%2 user=%3 password=%4 connect_timeout=10")
        .arg(m_port)
        .arg(database, QLatin1String(kUser), QLatin1String(kPassword));
}

// Connects to the "postgres" database that initdb makes, as a session needs an existing database
// to issue the command from. The name goes between the quotes unchanged, so its case is kept and
// it must not hold a double quote itself.
bool PostgresServer::createDatabase(const QString& name) {
    SqlDatabase admin;
    if (!admin.openServer(connInfo(QStringLiteral("postgres"))) ||
        !admin.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(name))) {
        m_error = admin.lastError();
        return false;
    }
    return true;
}
