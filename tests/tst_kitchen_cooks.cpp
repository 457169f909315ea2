// The cooks of a shared kitchen on a throwaway server: who may save, who may
// only look (refused by the program and by the server), and that no cook
// can change the schema.
#include "postgres_server.h"
#include "test_support.h"

#include "data/sql_database.h"
#include "data/tmdb.h"
#include "pantry/pantry_item.h"
#include "recipes/recipe_store.h"
#include "setup/kitchen_cooks.h"

#include <QTest>

// Checks the rights of two logins, one that may save and one that may only read, on a temporary
// PostgreSQL server. Both are made once in initTestCase() and shared by the slots, which run in
// the order they are declared. The rights are tried at two levels: through a station's TMDB, where
// the program refuses, and through a bare SqlDatabase, where the server has to. The kitchen's own
// connection serves as the neutral view of what really changed.
class TestKitchenCooks : public QObject {
    Q_OBJECT

    std::unique_ptr<PostgresServer> m_server;
    // Lives on m_server, so it is declared after it and destroyed before it.
    std::unique_ptr<TestDatabases> m_kitchen;
    QString m_cook;     // connection strings
    QString m_readOnly;

    // Counts through the kitchen's own connection, not that of the cook under test. The table name
    // goes into the SQL as it stands, so pass fixed names.
    int count(const QString& table) {
        return m_kitchen->mdb().ADO_MAIN.scalar("SELECT count(*) FROM " + table).toInt();
    }
    // A station's data module on the kitchen, logged in by connInfo.
    std::unique_ptr<TMDB> station(const QString& connInfo) {
        // The server is set before DataModuleCreate() runs. A module that fails to open is given
        // up and null returned, which callers check before use.
        auto mdb = std::make_unique<TMDB>(m_kitchen->dir(), m_kitchen->passwords());
        mdb->setServer(connInfo);
        if (!mdb->DataModuleCreate())
            return nullptr;
        return mdb;
    }

private slots:
    void initTestCase() {
        enterTestMode();
        m_server = std::make_unique<PostgresServer>();
        // A constructor returns nothing, so a server that did not start is known by its error
        // text.
        QVERIFY2(m_server->error().isEmpty(), qPrintable(m_server->error()));
        m_kitchen = std::make_unique<TestDatabases>(*m_server);
        QVERIFY(m_kitchen->open());
        m_cook = m_kitchen->addCook("anna", false);
        m_readOnly = m_kitchen->addCook("guest", true);
    }
    void cleanupTestCase() {
        // The kitchen goes first, while the server it is on still runs.
        m_kitchen.reset();
        m_server.reset();
    }

    void a_cook_saves_and_deletes() {
        const auto anna = station(m_cook);
        QVERIFY(anna);
        // An empty refusal means that this station may write.
        QCOMPARE(anna->writeRefusal(), QString());
        PantryItem flour;
        flour.name = "Flour";
        flour.meas = "cup";
        flour.costText = "0.5";
        QString why;
        // The flour must be in the pantry first, because the recipe row below refers to it by its
        // ID.
        QVERIFY2(Pantry::save(*anna, true, QString(), flour, &why), qPrintable(why));
        RecipeRecord bread;
        bread.name = "Bread";
        bread.servings = "4";
        bread.rows << IngredientRow{"2", "cup", "Flour", anna->Get_Pantry_ID("Flour")};
        const qint64 saved = Recipes::save(*anna, true, 0, bread, &why);
        QVERIFY2(saved > 0, qPrintable(why));
        QCOMPARE(anna->Get_Rcpe_Name(saved), QStringLiteral("Bread"));
        QCOMPARE(count("T_Indg"), 1);
        QVERIFY(Recipes::remove(*anna, "Bread"));
        // The bread was the one recipe, so none is left. The flour stays in the pantry for the
        // slots that follow.
        QCOMPARE(count("T_Recipe"), 0);
    }

    void a_read_only_cook_is_refused_by_the_program() {
        // Counted beforehand and compared at the end, since earlier slots leave rows behind.
        const int items = count("T_Pantry");
        const int measures = count("T_Meas");
        const auto guest = station(m_readOnly);
        QVERIFY(guest); // it opens, and reads
        const QString refusal = "This station may look but not change the kitchen.";
        QCOMPARE(guest->writeRefusal(), refusal);
        // Reading still works for this login.
        QVERIFY(!guest->queryMeasNames(false).isEmpty());
        PantryItem salt;
        salt.name = "Salt";
        salt.meas = "cup";
        salt.costText = "1";
        QString why;
        QVERIFY(!Pantry::save(*guest, true, QString(), salt, &why));
        QCOMPARE(why, refusal);
        // Plain SQL on the station's connection meets the same refusal as Pantry::save, so the
        // rule holds below the pantry code too.
        QVERIFY(!guest->ADO_MAIN.query("DELETE FROM T_Meas").exec());
        QCOMPARE(guest->ADO_MAIN.lastError(), refusal);
        QCOMPARE(count("T_Pantry"), items);
        QCOMPARE(count("T_Meas"), measures);
    }

    // What the server itself refuses, past the program's own refusal.
    void the_server_refuses_what_a_login_may_not_do_data() {
        // readOnly picks the login that tries the statement. The rows with true try to change
        // data, those with false try what even a saving cook may not do.
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("sql");
        QTest::newRow("read-only insert")
            << true << "INSERT INTO T_Meas (MEAS_NAME, MEAS_NAME_KEY) VALUES ('jug', 'jug')";
        QTest::newRow("read-only update") << true << "UPDATE T_Meas SET MEAS_NAME = 'x'";
        QTest::newRow("read-only delete") << true << "DELETE FROM T_Meas";
        QTest::newRow("cook creates a table") << false << "CREATE TABLE t_extra (a integer)";
        QTest::newRow("cook creates a schema") << false << "CREATE SCHEMA extra";
        QTest::newRow("cook alters a table") << false << "ALTER TABLE T_Pantry ADD COLUMN x integer";
        QTest::newRow("cook drops a table") << false << "DROP TABLE T_Recipe";
        QTest::newRow("cook empties a table") << false << "TRUNCATE T_Meas";
        QTest::newRow("cook sets the schema version")
            << false << "UPDATE norvane_schema_version SET version = 1";
        QTest::newRow("cook writes the USDA tables") << false << "DELETE FROM T_VERSION";
    }
    void the_server_refuses_what_a_login_may_not_do() {
        QFETCH(bool, readOnly);
        QFETCH(QString, sql);
        // A bare connection without a TMDB, so the refusal has to come from the server.
        SqlDatabase login;
        QVERIFY(login.openServer(readOnly ? m_readOnly : m_cook, {"public", "usda"}));
        QVERIFY(!login.exec(sql));
        // The reason is checked as well, so that a misspelt table or bad syntax cannot pass for a
        // refusal. PostgreSQL says "must be owner" for altering or dropping another role's table.
        QVERIFY2(login.lastError().contains("permission denied") ||
                     login.lastError().contains("must be owner"),
                 qPrintable(login.lastError()));
        // Seen from the kitchen's own connection, the rows are still there after the attempt.
        QCOMPARE(count("T_Meas") > 0, true);
        QCOMPARE(m_kitchen->mdb().ADO_MAIN.scalar("SELECT count(*) FROM T_VERSION").toInt(), 1);
    }

    void cooks_are_listed_and_removed() {
        const QString conn = m_kitchen->serverConnInfo();
        QVERIFY(KitchenCooks::add(conn, "Bea", "bea-password", false).ok);
        QVERIFY(KitchenCooks::add(conn, "cal", "cal-password", true).ok);
        // Cuts the role out of a connection string: "host=h user=anna dbname=k" gives "anna". The
        // test so needs no knowledge of the role names addCook() makes.
        const auto user = [](const QString& connInfo) {
            return connInfo.section("user=", 1).section(' ', 0, 0);
        };
        // Each entry is the role, a tab and its kind, and their order is checked too. "Bea" was
        // added with a capital and is listed as "bea".
        QCOMPARE(KitchenCooks::list(conn).done,
                 (QStringList{user(m_cook) + "\tcook", "bea\tcook", "cal\tread-only",
                              user(m_readOnly) + "\tread-only"}));
        const QString where = "the database " + conn.section("dbname=", 1).section(' ', 0, 0) +
                              " on " + m_server->address();
        // Adding an existing name is an error even with another password and other rights; it does
        // not update the role.
        const KitchenCooks::Result again = KitchenCooks::add(conn, "bea", "other", true);
        QVERIFY(!again.ok);
        QCOMPARE(again.error, "a role named bea exists already on " + where);
        QCOMPARE(KitchenCooks::remove(conn, "bea").done, QStringList{"Removed the cook bea from " + where});
        QVERIFY(!KitchenCooks::list(conn).done.contains("bea\tcook"));
        // A role that is no cook of this kitchen stays.
        const KitchenCooks::Result owner = KitchenCooks::remove(conn, PostgresServer::kUser);
        QVERIFY(!owner.ok);
        QCOMPARE(owner.error, QString(PostgresServer::kUser) + " is no cook of the kitchen on " + where);
        QVERIFY(KitchenCooks::remove(conn, "cal").ok);
    }
};

// No widgets are used, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(TestKitchenCooks)
#include "tst_kitchen_cooks.moc"
