// norvane-db on a shared kitchen's server: --server in place of --dir, the
// same output as on the files, and the uses it refuses with their reason.
#include "postgres_server.h"
#include "test_support.h"
#include "usda_fixture.h"

#include "data/db_files.h"
#include "data/schema.h"
#include "data/sql_database.h"
#include "data/test_hooks.h"
#include "setup/backup.h"
#include "data/tmdb.h"
#include "pantry/pantry_item.h"
#include "setup/server_kitchen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Result = ProgramResult;

// Two foods of an SR21 abbreviated release, with their names and weights.
const QByteArray kSr21Abbrev =
    kButterSr21 +
    "~01145~^~BUTTER,WITHOUT SALT~^17.94^717^0.85^81.11^0.04^0.06^0.0^0.06^24^0.02^2^24^24^11^0.09^"
    "0.016^0.004^1.0^0.0^0.005^0.034^0.042^0.110^0.003^3^0^3^3^18.8^0.17^2499^684^671^0^158^0^0^0^"
    "2.32^7.0^51.368^21.021^3.043^215^227.00^~1 cup~^14.20^~1 tbsp~^0\r\n";
const QByteArray kSr21FoodDes =
    "~01001~^~0100~^~Butter, salted~^~BUTTER,WITH SALT~^~~^~~^~Y~^~~^0^~~^6.38^4.27^8.79^3.87\r\n"
    "~01145~^~0100~^~Butter, without salt~^~BUTTER,WITHOUT SALT~^~~^~~^~Y~^~~^0^~~^6.38^4.27^"
    "8.79^3.87\r\n";
const QByteArray kSr21Weight = "~01001~^1^1^~cup~^227^^\r\n~01001~^2^.5^~tbsp~^14.2^^\r\n"
                               "~01145~^1^1^~cup~^227^^\r\n";

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writeSr21(const QString& dir, const QByteArray& abbrev) {
    return writeFile(dir + "/ABBREV.txt", abbrev) &&
           writeFile(dir + "/FOOD_DES.txt", kSr21FoodDes) &&
           writeFile(dir + "/WEIGHT.txt", kSr21Weight);
}

} // namespace

class TestServerCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<PostgresServer> m_server;
    std::unique_ptr<TestDatabases> m_serverKitchen;
    std::unique_ptr<TestDatabases> m_fileKitchen;
    QTemporaryDir m_home;

    // The kitchen's connection string as a user writes it: the password
    // comes from the environment, never the command line.
    QString serverArgument() const { return withoutPassword(m_serverKitchen->serverConnInfo()); }

    static QString withoutPassword(QString connInfo) {
        connInfo.remove(QRegularExpression(QStringLiteral(" password=\\S+")));
        return connInfo;
    }

    // The tool started in the test's home, the password from the environment.
    void start(QProcess& process, const QStringList& arguments,
               const QString& password = PostgresServer::kPassword) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path() + "/data");
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path() + "/config");
        environment.insert(QStringLiteral("PGPASSWORD"), password);
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationDirPath() + "/norvane-db", arguments);
    }

    Result run(const QStringList& arguments, const QByteArray& input = QByteArray(),
               const QString& password = PostgresServer::kPassword) const {
        QProcess process;
        start(process, arguments, password);
        process.write(input);
        process.closeWriteChannel();
        return finishedProgram(process);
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

    // A kitchen made on an empty database reads as a fresh folder does, and
    // a role other than the owner may read the USDA tables but not change them.
    void createMakesAKitchen() {
        QVERIFY(m_server->createDatabase("made"));
        const QString made = withoutPassword(m_server->connInfo("made"));
        const Result create = run({"create", "--server", made, "--usda-source",
                                   qEnvironmentVariable("NORVANE_USDA_SR21_DIR")});
        QCOMPARE(create.err, QString());
        const QString where = "the database made on " + m_server->address();
        QCOMPARE(create.out, "Created the kitchen's tables and seed measurements on " + where +
                                 "\nImported 7413 foods and 13087 weights (SR21) into schema "
                                 "usda on " +
                                 where + "\n");
        QCOMPARE(create.code, 0);
        QCOMPARE(run({"list", "measures", "--server", made}).out,
                 run({"list", "measures", "--dir", m_fileKitchen->dir()}).out);

        SqlDatabase owner;
        QVERIFY(owner.openServer(m_server->connInfo("made")));
        QVERIFY(owner.exec("CREATE ROLE cook LOGIN PASSWORD 'cook-password'"));
        SqlDatabase cook;
        QVERIFY(cook.openServer(QString(made).replace(PostgresServer::kUser, "cook") +
                                    " password=cook-password",
                                {"usda"}));
        QCOMPARE(cook.texts("SELECT count(*) FROM T_DESC"),
                 owner.texts("SELECT count(*) FROM usda.T_DESC"));
        QVERIFY(!cook.exec("DELETE FROM T_WEIGHT"));
        QVERIFY2(cook.lastError().contains("permission denied"), qPrintable(cook.lastError()));
    }

    void createRefusesADatabaseInUse() {
        QVERIFY(m_server->createDatabase("in_use"));
        SqlDatabase owner;
        QVERIFY(owner.openServer(m_server->connInfo("in_use")));
        QVERIFY(owner.exec("CREATE TABLE orders (id integer)"));
        const Result create =
            run({"create", "--server", withoutPassword(m_server->connInfo("in_use"))});
        QCOMPARE(create.out, QString());
        QCOMPARE(create.err, "Cannot create the kitchen: the database in_use on " +
                                 m_server->address() +
                                 " holds tables already (public.orders); a kitchen is made only "
                                 "in an empty database. Nothing was written.\n");
        QCOMPARE(create.code, 1);
        QCOMPARE(owner.texts("SELECT table_schema || '.' || table_name FROM "
                             "information_schema.tables WHERE table_schema NOT IN "
                             "('pg_catalog', 'information_schema')"),
                 QStringList{"public.orders"});
    }

    // One kitchen in files, moved to the server: every command gives the
    // same bytes on both, and the files are left as they were.
    void movedKitchenGivesTheSameOutput() {
        QTemporaryDir folder;
        const QString dir = folder.path() + '/';
        const QString usda = qEnvironmentVariable("NORVANE_USDA_SR21_DIR");
        QCOMPARE(run({"create", "--dir", dir, "--usda-source", usda}).code, 0);
        QProcess demo;
        demo.start(QCoreApplication::applicationDirPath() + "/make_demo_data", {dir});
        QVERIFY(demo.waitForFinished(60000));
        QCOMPARE(demo.readAllStandardError(), QByteArray());
        QCOMPARE(demo.exitCode(), 0);
        QMap<QString, QByteArray> digests;
        for (DbKind kind : DbFiles::allKinds())
            digests[DbFiles::fileName(kind)] = fileDigest(dir + DbFiles::fileName(kind));

        QVERIFY(m_server->createDatabase("moved"));
        const QString server = withoutPassword(m_server->connInfo("moved"));
        const Result moved = run({"move-to-server", "--dir", dir, "--server", server});
        QCOMPARE(moved.err, QString());
        QCOMPARE(moved.out, "T_Pantry: 13 rows\nT_Meas: 23 rows\nT_Meas_Conv: 130 rows\n"
                            "T_Recipe: 3 rows\nT_Indg: 19 rows\nT_Meal: 1 row\n"
                            "T_Meal_Child: 2 rows\nT_Group: 1 row\nT_Group_Child: 2 rows\n"
                            "T_DESC: 7413 rows\nT_USDA: 7413 rows\nT_WEIGHT: 13087 rows\n"
                            "T_BRAND: 0 rows\nT_VERSION: 1 row\nMoved the kitchen in " +
                                dir +
                                " to the database "
                                "moved on " +
                                m_server->address() + "\n");
        QCOMPARE(moved.code, 0);
        for (DbKind kind : DbFiles::allKinds())
            QCOMPARE(fileDigest(dir + DbFiles::fileName(kind)), digests[DbFiles::fileName(kind)]);

        const QList<QStringList> commands = {
            {"report", "recipe", "Pancakes"},
            {"report", "meal", "Sunday Dinner", "--nutrients", "all", "--format", "csv"},
            {"report", "group", "Weekday", "--format", "json"},
            {"list", "pantry"},
            {"list", "recipes"},
            {"list", "measures"},
            {"shopping-list", "meal", "Sunday Dinner", "--times", "2"},
            {"menu-prices"},
            {"prices", "export", "-"},
        };
        const auto sameOnBoth = [&](const QStringList& other) {
            for (const QStringList& command : commands) {
                const Result onFiles = run(command + QStringList{"--dir", dir});
                const Result onServer = run(command + other);
                QCOMPARE(onFiles.err, QString());
                QVERIFY2(!onFiles.out.isEmpty(), qPrintable(command.join(' ')));
                QCOMPARE(onServer.err, QString());
                QCOMPARE(onServer.out, onFiles.out);
            }
        };
        sameOnBoth({"--server", server});
        if (QTest::currentTestFailed())
            return;

        // A backup of the server restored into a folder, and into another
        // empty database, is the same kitchen.
        const QString backup = folder.filePath("kitchen.json");
        QCOMPARE(run({"backup", backup, "--server", server}).err, QString());
        const Result intoFolder =
            run({"restore", backup, "--dir", folder.filePath("restored"), "--usda-source", usda});
        QCOMPARE(intoFolder.err, QString());
        QCOMPARE(intoFolder.code, 0);
        sameOnBoth({"--dir", folder.filePath("restored")});
        QVERIFY(m_server->createDatabase("restored"));
        const QString restoredServer = withoutPassword(m_server->connInfo("restored"));
        const Result restored =
            run({"restore", backup, "--server", restoredServer, "--usda-source", usda});
        QCOMPARE(restored.err, QString());
        QCOMPARE(restored.code, 0);
        sameOnBoth({"--server", restoredServer});
        const Result again = run({"restore", backup, "--server", server, "--usda-source", usda});
        QVERIFY2(again.err.startsWith(backup + ": the database moved on " + m_server->address() +
                                      " holds tables already"),
                 qPrintable(again.err));
        QCOMPARE(again.code, 1);

        // check names the schema versions, then rows left naming a recipe that is gone.
        const QString where = "on the database restored on " + m_server->address();
        const Result sound = run({"check", "--server", restoredServer});
        QCOMPARE(sound.err, QString());
        QCOMPARE(sound.out, QString("the kitchen %1: schema version %2: ok\n"
                                    "the USDA tables %1: schema version %3: ok\n"
                                    "the stored rows %1: ok\n")
                                .arg(where)
                                .arg(Schema::currentVersion(DbKind::Main))
                                .arg(Schema::currentVersion(DbKind::Usda)));
        SqlDatabase owner2;
        QVERIFY(owner2.openServer(m_server->connInfo("restored")));
        QVERIFY(owner2.exec("DELETE FROM T_Recipe WHERE RCPE_NAME = 'Pancakes'"));
        const Result lost = run({"check", "--server", restoredServer});
        QCOMPARE(lost.err, "7 recipe lines name no recipe\n1 group members name no recipe\n");
        QCOMPARE(lost.code, 1);
        // A recipe added on the server takes a key of its own after the copied ones.
        SqlDatabase owner;
        QVERIFY(owner.openServer(m_server->connInfo("moved")));
        QVERIFY(owner.query("INSERT INTO T_Recipe (RCPE_NAME) VALUES (?)").bind(1, "Toast").exec());
        QCOMPARE(owner.texts("SELECT count(*) FROM T_Recipe"), QStringList{"4"});
    }

    // A write that fails midway, in the USDA part or in the main part after
    // the whole USDA part was written, leaves the server's database as empty
    // as it was.
    void failedMoveLeavesTheServerEmpty_data() {
        QTest::addColumn<bool>("afterUsda");
        QTest::addColumn<QString>("failedTable");
        QTest::newRow("in the USDA part") << false << QStringLiteral("T_DESC");
        // A made folder holds no pantry item: its measurements come first.
        QTest::newRow("after the USDA part") << true << QStringLiteral("T_Meas");
    }
    void failedMoveLeavesTheServerEmpty() {
        QFETCH(bool, afterUsda);
        QFETCH(QString, failedTable);
        QTemporaryDir folder;
        QCOMPARE(run({"create", "--dir", folder.path(), "--usda-source",
                      qEnvironmentVariable("NORVANE_USDA_SR21_DIR")})
                     .code,
                 0);
        int failingWrite = 40;
        if (afterUsda) {
            // Each USDA row is one write; the next one is the main part's first.
            SqlDatabase usda;
            QVERIFY(usda.open(QDir(folder.path()).filePath("NORVANE_USDA.mdb"),
                              qEnvironmentVariable("NORVANE_DB_PASSWORD"),
                              SqlDatabase::OpenMode::ReadOnlyFile));
            failingWrite = 1;
            for (const QString& table : Backup::usdaTables())
                failingWrite += usda.scalar("SELECT count(*) FROM " + table).toInt();
        }
        const QString name = QStringLiteral("failed%1").arg(afterUsda);
        QVERIFY(m_server->createDatabase(name));
        TestHooks hooks;
        hooks.failNthWrite(failingWrite);
        const ServerKitchen::Result moved =
            ServerKitchen::moveFrom(folder.path(), qEnvironmentVariable("NORVANE_DB_PASSWORD"),
                                    m_server->connInfo(name), ServerPassword(), &hooks);
        QVERIFY(!moved.ok);
        QCOMPARE(moved.error, failedTable + ": injected write failure");
        SqlDatabase owner;
        QVERIFY(owner.openServer(m_server->connInfo(name)));
        QCOMPARE(owner.texts("SELECT table_schema || '.' || table_name FROM information_schema.tables"
                             " WHERE table_schema NOT IN ('pg_catalog', 'information_schema')"),
                 QStringList());
        QCOMPARE(owner.texts("SELECT nspname FROM pg_namespace WHERE nspname = 'usda'"),
                 QStringList());
    }

    // import-usda --server replaces the kitchen's USDA tables in one
    // transaction; a release that fails midway leaves the old ones whole,
    // and pantry items keep their ties either way.
    void importUsdaReplacesTheServersTables() {
        TestDatabases kitchen(*m_server);
        QVERIFY(kitchen.open());
        PantryItem tied;
        tied.name = "Cheddar";
        tied.meas = "oz";
        tied.ndbNo = "01009"; // not in the release below
        QVERIFY(Pantry::save(kitchen.mdb(), true, QString(), tied));
        tied.name = "Butter";
        tied.ndbNo = "01001";
        QVERIFY(Pantry::save(kitchen.mdb(), true, QString(), tied));
        kitchen.closeMdb();
        QTemporaryDir good;
        QTemporaryDir broken;
        QVERIFY(writeSr21(good.path(), kSr21Abbrev));
        // The second food's line lacks its last fields.
        QVERIFY(writeSr21(broken.path(), kSr21Abbrev.left(kSr21Abbrev.indexOf("^227.00", 400))));
        const QString server = withoutPassword(kitchen.serverConnInfo());
        const QString database = kitchen.serverConnInfo().section("dbname=", 1).section(' ', 0, 0);
        const QString where =
            QString("schema usda on the database %1 on %2").arg(database, m_server->address());

        const Result imported = run({"import-usda", "--server", server, "--usda-source",
                                     good.path(), "--release", "SR21 test"});
        QCOMPARE(imported.err, QString());
        QCOMPARE(imported.out,
                 good.path() + ": 40% (1 rows read)\n" + good.path() +
                     ": 100% (7 rows read)\nImported 2 foods and 3 weights (SR21) into " + where +
                     "\n1 pantry item is tied to a food the new data lacks; they "
                     "keep their stored values.\n");
        QCOMPARE(imported.code, 0);
        SqlDatabase owner;
        QVERIFY(owner.openServer(kitchen.serverConnInfo(), {"public", "usda"}));
        const QString stored = "SELECT NDB_No || ' ' || Long_Desc FROM T_DESC ORDER BY NDB_No";
        const QStringList foods{"01001 Butter, salted", "01145 Butter, without salt"};
        QCOMPARE(owner.texts(stored), foods);
        QCOMPARE(owner.texts("SELECT VERSION FROM T_VERSION"), QStringList{"SR21 test"});
        QCOMPARE(owner.texts("SELECT count(*) FROM T_WEIGHT"), QStringList{"3"});

        const Result failed = run({"import-usda", "--server", server, "--usda-source",
                                   broken.path(), "--release", "SR21 broken"});
        QCOMPARE(failed.out, QString());
        QCOMPARE(failed.err, "USDA import failed: ABBREV.txt line 2: expected 51 fields, found 46 "
                             "(the line is cut short)\nNothing was imported; the kitchen keeps its "
                             "USDA data.\n");
        QCOMPARE(failed.code, 1);
        QCOMPARE(owner.texts(stored), foods);
        QCOMPARE(owner.texts("SELECT VERSION FROM T_VERSION"), QStringList{"SR21 test"});
        QCOMPARE(owner.texts("SELECT count(*) FROM T_WEIGHT"), QStringList{"3"});
        QCOMPARE(
            owner.texts("SELECT PANTRY_NAME || ' ' || NDB_NO FROM T_Pantry ORDER BY PANTRY_ID"),
            (QStringList{"Cheddar 01009", "Butter 01001"}));

        QVERIFY(m_server->createDatabase("no_kitchen"));
        const Result none =
            run({"import-usda", "--server", withoutPassword(m_server->connInfo("no_kitchen")),
                 "--usda-source", good.path()});
        QCOMPARE(none.err, "USDA import failed: the database no_kitchen on " + m_server->address() +
                               " holds no kitchen; make one with norvane-db create --server\n"
                               "Nothing was imported; the kitchen keeps its USDA data.\n");
        QCOMPARE(none.code, 1);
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

    // A cook's password comes on standard input, and logs in afterwards.
    void cooksAreAddedListedAndRemoved() {
        const QString where = "the database " +
                              serverArgument().section("dbname=", 1).section(' ', 0, 0) + " on " +
                              m_server->address();
        const auto server = [this](QStringList words) {
            return words << "--server" << serverArgument();
        };
        const Result added =
            run(server({"server", "add-cook", "Dora", "--read-only"}), "dora-secret\n");
        QCOMPARE(added.err, QString());
        QCOMPARE(added.out, "Added the read-only cook dora on " + where + "\n");
        QCOMPARE(added.code, 0);
        SqlDatabase dora;
        QVERIFY2(dora.openServer(withoutPassword(serverArgument())
                                     .replace("user=" + QString(PostgresServer::kUser), "user=dora") +
                                 " password=dora-secret"),
                 qPrintable(dora.lastError()));
        const Result listed = run(server({"server", "list-cooks"}));
        QCOMPARE(listed.out, QStringLiteral("dora\tread-only\n"));
        const Result removed = run(server({"server", "remove-cook", "dora"}));
        QCOMPARE(removed.out, "Removed the cook dora from " + where + "\n");
        QCOMPARE(run(server({"server", "list-cooks"})).out, QString());

        const Result noPassword = run(server({"server", "add-cook", "eve"}));
        QCOMPARE(noPassword.err,
                 QStringLiteral("norvane-db server add-cook: a cook needs a password (on standard "
                                "input)\n"));
        QCOMPARE(noPassword.code, 1);
        const Result noName = run(server({"server", "remove-cook"}));
        QCOMPARE(noName.err, QStringLiteral("norvane-db server remove-cook needs NAME\n"));
        QCOMPARE(noName.code, 2);
        const Result noServer = run({"server", "list-cooks"});
        QCOMPARE(noServer.err, QStringLiteral("norvane-db server needs --server CONNINFO\n"));
        QCOMPARE(noServer.code, 2);
    }

    // The tool on a read-only cook's login refuses as the program does.
    void aReadOnlyCookImportsNoPrices() {
        const QString guest = m_serverKitchen->addCook("guest", true);
        SqlDatabase owner;
        QVERIFY(owner.openServer(m_serverKitchen->serverConnInfo()));
        QVERIFY(owner.exec("INSERT INTO T_Pantry (PANTRY_NAME, PANTRY_NAME_KEY, PANTRY_MEAS, "
                           "PANTRY_COST) VALUES ('Flour', 'flour', 'cup', 0.25)"));
        QFile list(m_home.filePath("prices.csv"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("name,cost\nFlour,0.95\n");
        list.close();
        const Result refused =
            run({"prices", "import", list.fileName(), "--server", withoutPassword(guest)}, {},
                guest.section("password=", 1).section(' ', 0, 0));
        QCOMPARE(refused.err, QStringLiteral("Nothing was written: This station may look but not "
                                             "change the kitchen.\n"));
        QCOMPARE(refused.code, 1);
        QCOMPARE(owner.scalar("SELECT PANTRY_COST FROM T_Pantry").toDouble(), 0.25);
        QVERIFY(owner.exec("DELETE FROM T_Pantry"));
    }

    // Two stations import a price list each at the same moment: the kitchen
    // ends with one list whole, never some rows of each, and an import the
    // server could not order after the other says so and writes nothing.
    void twoPriceImportsAtOnceLeaveOneListWhole() {
        SqlDatabase owner;
        QVERIFY(owner.openServer(m_serverKitchen->serverConnInfo()));
        QStringList rows;
        QByteArray first = "name,cost\n";
        QByteArray second = "name,cost\n";
        for (int item = 1; item <= 300; ++item) {
            const QString name = QStringLiteral("Item %1").arg(item, 3, 10, QLatin1Char('0'));
            rows << QStringLiteral("('%1', '%2', 'cup', 0.25)").arg(name, name.toLower());
            first += name.toUtf8() + ",1.25\n";
            second += name.toUtf8() + ",2.5\n";
        }
        QVERIFY(owner.exec("INSERT INTO T_Pantry (PANTRY_NAME, PANTRY_NAME_KEY, PANTRY_MEAS, "
                           "PANTRY_COST) VALUES " +
                           rows.join(',')));
        const QString firstList = m_home.filePath("first.csv");
        const QString secondList = m_home.filePath("second.csv");
        QVERIFY(writeFile(firstList, first) && writeFile(secondList, second));

        QProcess one;
        QProcess other;
        start(one, {"prices", "import", firstList, "--server", serverArgument()});
        start(other, {"prices", "import", secondList, "--server", serverArgument()});
        const QList<Result> results = {finishedProgram(one), finishedProgram(other)};
        int imported = 0;
        for (const Result& result : results) {
            if (result.code == 0) {
                ++imported;
                QCOMPARE(result.err, QString());
            } else {
                QCOMPARE(result.code, 1);
                QVERIFY2(result.err.startsWith("Nothing was written: "), qPrintable(result.err));
            }
        }
        QVERIFY(imported >= 1);
        const QStringList costs =
            owner.texts("SELECT DISTINCT CAST(PANTRY_COST AS text) FROM T_Pantry");
        QCOMPARE(costs.size(), 1);
        QVERIFY2(costs.first() == "1.25" || costs.first() == "2.5", qPrintable(costs.first()));
        QVERIFY(owner.exec("DELETE FROM T_Pantry"));
    }
};

QTEST_GUILESS_MAIN(TestServerCommands)
#include "tst_server_commands.moc"
