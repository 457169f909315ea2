// norvane-db on a shared kitchen's server: --server in place of --dir, the
// same output as on the files, and the uses it refuses with their reason.
#include "postgres_server.h"
#include "test_support.h"

#include "data/db_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Result {
    int code = -1;
    QString out;
    QString err;
};

} // namespace

class TestServerCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<PostgresServer> m_server;
    std::unique_ptr<TestDatabases> m_serverKitchen;
    std::unique_ptr<TestDatabases> m_fileKitchen;
    QTemporaryDir m_home;

    // The kitchen's connection string as a user writes it: the password
    // comes from the environment, never the command line.
    QString serverArgument() const {
        QString connInfo = m_serverKitchen->serverConnInfo();
        connInfo.remove(QRegularExpression(QStringLiteral(" password=\\S+")));
        return connInfo;
    }

    Result run(const QStringList& arguments) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path() + "/data");
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path() + "/config");
        environment.insert(QStringLiteral("PGPASSWORD"), PostgresServer::kPassword);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationDirPath() + "/norvane-db", arguments);
        if (!process.waitForFinished(60000))
            process.kill();
        Result result;
        result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

private slots:
    void initTestCase() {
        m_server = std::make_unique<PostgresServer>();
        QVERIFY2(m_server->error().isEmpty(), qPrintable(m_server->error()));
        m_serverKitchen = std::make_unique<TestDatabases>(*m_server);
        m_fileKitchen = std::make_unique<TestDatabases>();
        // The user's own settings file, where the program keeps it.
        const QString settingsFolder = m_home.path() + "/data/Norvane/Norvane Nutrient Calculator";
        QVERIFY(QDir().mkpath(settingsFolder));
        const QString cust = DbFiles::fileName(DbKind::Cust);
        QVERIFY(QFile::copy(m_serverKitchen->path(cust), settingsFolder + '/' + cust));
    }

    void cleanupTestCase() {
        m_serverKitchen.reset();
        m_server.reset(); // stopped by its process id
    }

    void sameOutputAsTheFiles_data() {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<bool>("shows");
        QTest::newRow("measures") << QStringList{"list", "measures"} << true;
        QTest::newRow("measures as json")
            << QStringList{"list", "measures", "--format", "json"} << true;
        QTest::newRow("empty pantry") << QStringList{"list", "pantry"} << false;
    }

    void sameOutputAsTheFiles() {
        QFETCH(QStringList, command);
        QFETCH(bool, shows);
        const Result onFiles = run(command + QStringList{"--dir", m_fileKitchen->dir()});
        const Result onServer = run(command + QStringList{"--server", serverArgument()});
        QCOMPARE(onFiles.err, QString());
        QCOMPARE(onFiles.code, 0);
        QCOMPARE(onServer.err, QString());
        QCOMPARE(onServer.code, 0);
        QCOMPARE(onServer.out, onFiles.out);
        QCOMPARE(!onFiles.out.isEmpty(), shows); // the seed measures, in the files' order
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        const QString connInfo = "host=127.0.0.1 port=1 dbname=kitchen";
        QTest::newRow("--dir and --server")
            << QStringList{"list", "measures", "--dir", "/tmp", "--server", connInfo}
            << "norvane-db list: give --dir FOLDER or --server CONNINFO, not both\n";
        QTest::newRow("password on the command line")
            << QStringList{"report", "recipe", "Soup", "--server", connInfo + " password=s3cret"}
            << "norvane-db report: --server names a password, which others can read on a "
               "command line; give it in ~/.pgpass, a service file or PGPASSWORD. Nothing was "
               "done.\n";
        QTest::newRow("password in a URI")
            << QStringList{"list", "pantry", "--server", "postgresql://cook:s3cret@kitchen/norvane"}
            << "norvane-db list: --server names a password, which others can read on a "
               "command line; give it in ~/.pgpass, a service file or PGPASSWORD. Nothing was "
               "done.\n";
        QTest::newRow("unreadable")
            << QStringList{"list", "pantry", "--server", "host"}
            << "norvane-db list: --server: missing \"=\" after \"host\" in connection info "
               "string\n";
        for (const char* command : {"rekey", "recover", "store-password"})
            QTest::newRow(command) << QStringList{command, "--server", connInfo}
                                   << QStringLiteral("norvane-db %1 works on the encrypted files "
                                                     "only: give --dir FOLDER, not --server\n")
                                          .arg(command);
    }

    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const Result result = run(arguments);
        QCOMPARE(result.err, error);
        QCOMPARE(result.out, QString());
        QCOMPARE(result.code, 2);
    }

    void unreachableServerNamedWithoutPassword() {
        const Result result = run({"list", "pantry", "--server",
                                   "host=127.0.0.1 port=1 dbname=kitchen connect_timeout=5"});
        QCOMPARE(result.code, 1);
        QVERIFY2(result.err.startsWith("Can not open the kitchen's database on the server\n"
                                       "cannot reach the server 127.0.0.1:1: "),
                 qPrintable(result.err));
        QVERIFY(!result.err.contains(PostgresServer::kPassword));
    }
};

QTEST_GUILESS_MAIN(TestServerCommands)
#include "tst_server_commands.moc"
