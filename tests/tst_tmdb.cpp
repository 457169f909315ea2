// Record services, usage checks and table operations of the data module.
#include "data/cipher_key.h"
#include "data/folded_keys.h"
#include "data/schema.h"
#include "data/tmdb.h"
#include "postgres_server.h"
#include "test_support.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

// Checks the data module's lookups, usage checks, table walks and start-up against real databases.
// init picks the engine from the current data tag, so tests whose data comes from bothEngines run
// once on files and once on a PostgreSQL server. Most tests add rows with addRow and its wrappers,
// then read them back through MDB. Tests about opening a kitchen first drop the databases init
// made and build their own.
class TestTmdb : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;

    // The record services and tables on a kitchen's files and on a server.
    static void bothEngines() {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("files") << false;
        // init compares the tag with this exact name; under another name the row would run on
        // files again and still pass.
        QTest::newRow("server") << true;
    }

    // A row written as the screens' saves write it: name keys folded.
    qint64 addRow(const QString& table, const QList<QPair<QString, QVariant>>& values) {
        // The three lists grow in step, so a column, its mark and its value share one position. A
        // name with a folded key followed by a measure gives name, key, measure: three columns,
        // three marks and three values.
        QStringList columns;
        QStringList marks;
        QVariantList params;
        for (const auto& value : values) {
            columns << value.first;
            marks << "?";
            params << value.second;
            // An empty result means the column has no key column. Where there is one, the key must
            // be folded from the same value, or lookups that ignore case would not find the row.
            const QString key = foldedKeyColumn(table, value.first);
            if (!key.isEmpty()) {
                columns << key;
                marks << "?";
                params << foldKey(value.second.toString());
            }
        }
        // Table and column names cannot be bound as parameters, so they go into the text; the
        // values are bound, counting from 1 while the list counts from 0.
        SqlQuery insert = MDB->ADO_MAIN.query(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                  .arg(table, columns.join(','), marks.join(',')));
        for (int i = 0; i < params.size(); ++i)
            insert.bind(i + 1, params.at(i));
        // QVERIFY returns without a value and so cannot be used in a function that returns a key;
        // a failed insert ends the whole run instead.
        if (!insert.exec())
            qFatal("insert failed: %s", qPrintable(insert.error()));
        // Read straight after the insert, before another one on this connection can change it.
        return MDB->ADO_MAIN.lastInsertRowId();
    }
    qint64 addPantry(const QString& name, const QString& meas = QStringLiteral("cup")) {
        return addRow("T_Pantry", {{"PANTRY_NAME", name}, {"PANTRY_MEAS", meas}});
    }
    qint64 addRecipe(const QString& name) {
        return addRow("T_Recipe", {{"RCPE_NAME", name}, {"RCPE_SERV", 4}});
    }
    void addIngredient(qint64 recipe, qint64 pantry, const QString& meas) {
        // Parent keys are passed as text, the same form in which the lookups return them and the
        // usage checks take them.
        addRow("T_Indg", {{"INDG_RCPE_ID", QString::number(recipe)},
                          {"INDG_AMNT", "1 1/2"},
                          {"INDG_MEAS", meas},
                          {"INDG_PANTRY_ID", QString::number(pantry)}});
    }

private slots:
    void initTestCase() { enterTestMode(); }
    void init() {
        // A test without data rows has a null tag, which is not equal to "server", so it runs on
        // files.
        db = QTest::currentDataTag() == QByteArrayLiteral("server")
                 ? std::make_unique<TestDatabases>(testServer())
                 : std::make_unique<TestDatabases>();
        QVERIFY(db->open());
        // Stops the test at once if the module opened on the other engine, where the remaining
        // checks could pass without testing the intended one.
        QCOMPARE(MDB->onServer(), QTest::currentDataTag() == QByteArrayLiteral("server"));
    }
    void cleanup() { db.reset(); }

    void each_file_has_a_salt_of_its_own_and_a_foreign_file_still_opens() {
        db.reset();
        TestDatabases shared;
        // The salts are read from the files before open is called, so they exist from the moment
        // the files are made.
        const QByteArray salt = CipherKey::fileSalt(shared.path("NORVANE_MAIN.mdb"));
        QCOMPARE(salt.size(), CipherKey::kSaltSize);
        QVERIFY(CipherKey::fileSalt(shared.path("NORVANE_CUST.mdb")) != salt);
        QVERIFY(CipherKey::fileSalt(shared.path("NORVANE_USDA.mdb")) != salt);

        // A settings file made in another folder opens among them.
        TestDatabases other;
        QVERIFY(CipherKey::fileSalt(other.path("NORVANE_CUST.mdb")) != salt);
        // QFile::copy does not overwrite, so the old settings file has to go first. Afterwards the
        // folder holds files with unrelated salts, and open must use the salt of each file, not
        // one for the folder.
        QVERIFY(QFile::remove(shared.path("NORVANE_CUST.mdb")));
        QVERIFY(QFile::copy(other.path("NORVANE_CUST.mdb"), shared.path("NORVANE_CUST.mdb")));
        QVERIFY(shared.open());
        QCOMPARE(MDB->Cust_Settings.Num_Logins, 1);
    }

    // A kitchen's server that fails at the start stops it with a message
    // naming what failed, and nothing is written, the settings file included.
    void a_failing_kitchen_server_is_said_at_the_start_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unreachable")
            << "unreachable"
            << "cannot reach the server 127.0.0.1:1: connection to server at \"127.0.0.1\", port 1 "
               "failed: Connection refused\nIs the server running on that host and accepting "
               "TCP/IP connections?";
        QTest::newRow("wrong password")
            << "password"
            << QStringLiteral("cannot reach the server %1: connection to server at \"127.0.0.1\", "
                              "port %2 failed: FATAL:  password authentication failed for user "
                              "\"norvane_test\"")
                   .arg(testServer().address(), testServer().address().section(':', 1));
        QTest::newRow("no schema")
            << "empty" << "the database holds no kitchen; make one with norvane-db create --server";
        QTest::newRow("newer schema") << "newer" << "it was made by a newer version of the program";
    }
    void a_failing_kitchen_server_is_said_at_the_start() {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        db.reset();
        TestDatabases kitchen(testServer());
        QString connInfo = kitchen.serverConnInfo();
        if (fault == "unreachable") {
            // The timeout bounds the wait on a machine where the attempt hangs instead of being
            // refused.
            connInfo = "host=127.0.0.1 port=1 dbname=none user=norvane_test connect_timeout=5";
        } else if (fault == "password") {
            connInfo.replace(PostgresServer::kPassword, "not-the-password");
        } else if (fault == "empty") {
            QVERIFY(testServer().createDatabase("empty_kitchen"));
            // The login works here and the database exists, so the start must fail on the absent
            // schema and not on the connection.
            connInfo = testServer().connInfo("empty_kitchen");
        } else {
            // This connection is closed at the end of the branch, before the module connects. One
            // version above the current one is enough to be refused.
            SqlDatabase main;
            QVERIFY(main.openServer(connInfo));
            QVERIFY(main.setSchemaVersion(Schema::currentVersion(DbKind::Main) + 1));
        }
        const QString settings = kitchen.path(DbFiles::fileName(DbKind::Cust));
        // The digest is taken after the set-up and before the start, so any byte the failed start
        // wrote to the settings file would show.
        const QByteArray before = fileDigest(settings);
        TMDB mdb(kitchen.dir(), kitchen.passwords());
        mdb.setServer(connInfo);
        TMDB::OpenFailure failure;
        QVERIFY(!mdb.DataModuleCreate(&failure));
        QCOMPARE(failure.message(),
                 QStringLiteral("Can not open the kitchen's database on the server\n") + reason);
        // Only the "wrong password" row puts this text into the connection string; there it proves
        // that the message does not repeat the password.
        QVERIFY(!failure.message().contains("not-the-password"));
        QCOMPARE(fileDigest(settings), before);
    }

    // With no password of libpq's own (none in the string, no PGPASSWORD, no
    // ~/.pgpass), the server's comes from the keyring the settings name,
    // asked only then; a wrong one is said naming the server, never itself.
    void the_servers_password_comes_from_the_keyring_when_libpq_has_none() {
        db.reset();
        TestDatabases kitchen(testServer());
        const QString withPassword = kitchen.serverConnInfo();
        // The pattern takes the space before the word as well, so "port=5433 password=abc user=x"
        // becomes "port=5433 user=x". It needs a password that is not first in the string and has
        // no spaces.
        const QString connInfo =
            QString(withPassword).remove(QRegularExpression(QStringLiteral(" password=\\S+")));
        const QString filePassword = testDatabasePassword();
        const QByteArray passFile = qgetenv("PGPASSFILE");
        const QByteArray pgPassword = qgetenv("PGPASSWORD");
        QSettings settings(QStringLiteral("Norvane"),
                           QStringLiteral("Norvane Nutrient Calculator"));
        // A failed QVERIFY returns from the test, and this guard still runs then, so the changed
        // environment and setting do not reach later tests.
        const auto restore = qScopeGuard([&] {
            qputenv("PGPASSFILE", passFile);
            qputenv("PGPASSWORD", pgPassword);
            qputenv("NORVANE_DB_PASSWORD", filePassword.toUtf8());
            settings.remove(DbPassword::kSettingKey);
        });
        // A path with no file behind it keeps libpq from reading the user's own ~/.pgpass, which
        // could supply a password and hide the failure expected below.
        qputenv("PGPASSFILE", "/nonexistent/norvane-test-pgpass");
        qunsetenv("PGPASSWORD");

        int asked = 0;
        // Calling answer only builds the callback; the counter rises when openServer runs it. Thus
        // asked counts real requests for a password.
        const auto answer = [&asked](const QString& secret) -> ServerPassword {
            return [&asked, secret] {
                ++asked;
                return std::optional<QString>(secret);
            };
        };
        SqlDatabase direct;
        QVERIFY(direct.openServer(withPassword, {}, answer(QStringLiteral("unused"))));
        QCOMPARE(asked, 0); // libpq's own password comes first
        // No callback and no password anywhere: libpq's own complaint must come through.
        QVERIFY(!direct.openServer(connInfo));
        const QString refused =
            QStringLiteral("cannot reach the server %1: connection to server "
                           "at \"127.0.0.1\", port %2 failed: ")
                .arg(testServer().address(), testServer().address().section(':', 1));
        QCOMPARE(direct.lastError(), refused + "fe_sendauth: no password supplied");
        QVERIFY(!direct.openServer(connInfo, {}, answer(QStringLiteral("not-the-password"))));
        // Still one after the refusal: a wrong password is not asked for a second time.
        QCOMPARE(asked, 1);
        QCOMPARE(direct.lastError(),
                 refused + "FATAL:  password authentication failed for user \"norvane_test\"");

        // One password for the kitchen: the settings file's and the server's
        // both in the keyring.
        SqlDatabase owner;
        QVERIFY(owner.openServer(withPassword));
        // The role takes the settings file's password, so one secret can open both. A role
        // password is written as an SQL literal, hence the doubled quotes: it's becomes it''s.
        QVERIFY(owner.exec(QStringLiteral("ALTER ROLE %1 PASSWORD '%2'")
                               .arg(PostgresServer::kUser,
                                    QString(filePassword).replace('\'', QStringLiteral("''")))));
        // The owner connection was logged in before the change and stays usable, so it can put the
        // old password back. The guard is declared after owner and therefore runs before that
        // connection closes.
        const auto restoreRole = qScopeGuard([&owner] {
            owner.exec(QStringLiteral("ALTER ROLE %1 PASSWORD '%2'")
                           .arg(PostgresServer::kUser, PostgresServer::kPassword));
        });
        // A secret store in memory that gives the same secret at each read, reports no error and
        // counts the reads.
        class Keyring : public DbPassword::SecretStore {
        public:
            explicit Keyring(QString secret) : m_secret(std::move(secret)) {}
            std::optional<QString> read(QString*) override {
                ++reads;
                return m_secret;
            }
            int reads = 0;

        private:
            QString m_secret;
        } keyring(filePassword);
        // With the variable gone and the setting holding the keyring marker in place of a
        // password, the session has to turn to the store.
        qunsetenv("NORVANE_DB_PASSWORD");
        settings.setValue(DbPassword::kSettingKey, DbPassword::kKeyringMarker);
        settings.sync();
        PasswordSession passwords(&keyring);
        TMDB mdb(kitchen.dir(), passwords);
        mdb.setServer(connInfo);
        TMDB::OpenFailure failure;
        QVERIFY2(mdb.DataModuleCreate(&failure), qPrintable(failure.message()));
        // The settings file and the server both needed the password, yet the store was read once:
        // the session keeps the answer for the second use.
        QCOMPARE(keyring.reads, 1);
        QVERIFY(mdb.queryMeasNames(false).contains(QStringLiteral("gram")));
    }

    void keys_come_from_the_database_and_name_lookups_ignore_case_data() { bothEngines(); }
    void keys_come_from_the_database_and_name_lookups_ignore_case() {
        const qint64 flour = addPantry(QStringLiteral("Flour"));
        const qint64 creme = addPantry(QStringLiteral("Crème fraîche"));
        // Keys come from the database and rise with each insert; the tests that depend on key
        // order build on this.
        QVERIFY(creme > flour);
        QCOMPARE(MDB->Get_Pantry_ID(QStringLiteral("FLOUR")), QString::number(flour));
        // The accented letters differ in case too, so folding must reach beyond ASCII.
        QCOMPARE(MDB->Get_Pantry_ID(QStringLiteral("CRÈME FRAÎCHE")), QString::number(creme));
        // The beginning of a name is not a match. A name that is not found gives the text "-1"
        // instead of an empty string.
        QCOMPARE(MDB->Get_Pantry_ID(QStringLiteral("Flo")), QStringLiteral("-1"));
        QVERIFY(MDB->Pantry_Exists(QStringLiteral("crème fraîche")));
        QCOMPARE(MDB->Get_Pantry_Meas(QStringLiteral("flour")), QStringLiteral("cup"));
        // Unlike the key lookup, the measure of an unknown item is an empty string.
        QCOMPARE(MDB->Get_Pantry_Meas(QStringLiteral("salt")), QString());

        const qint64 pie = addRecipe(QStringLiteral("Apple Pie"));
        QCOMPARE(MDB->Get_Rcpe_ID(QStringLiteral("apple pie")), QString::number(pie));
        QCOMPARE(MDB->Get_Rcpe_ID(QStringLiteral("Apple")), QStringLiteral("-1"));
        QVERIFY(MDB->Rcpe_Exists(QStringLiteral("APPLE PIE")));
        QVERIFY(MDB->Rcpe_ID_Exists(QString::number(pie)));
        QVERIFY(!MDB->Rcpe_ID_Exists(QStringLiteral("999")));
    }

    void lookups_by_key_answer_the_lost_names_data() { bothEngines(); }
    void lookups_by_key_answer_the_lost_names() {
        const qint64 pantry = addPantry(QStringLiteral("Sugar"));
        const qint64 recipe = addRecipe(QStringLiteral("Cake"));
        const qint64 meal = addRow("T_Meal", {{"MEAL_NAME", "Lunch"}});
        const qint64 group = addRow("T_Group", {{"GROUP_NAME", "Desserts"}});
        QCOMPARE(MDB->Get_Pantry_Name(pantry), QStringLiteral("Sugar"));
        QCOMPARE(MDB->Get_Rcpe_Name(recipe), QStringLiteral("Cake"));
        QCOMPARE(MDB->Get_Meal_Name(meal), QStringLiteral("Lunch"));
        QCOMPARE(MDB->Get_Group_Name(group), QStringLiteral("Desserts"));
        QCOMPARE(MDB->Get_Meal_ID(QStringLiteral("LUNCH")), QString::number(meal));
        QCOMPARE(MDB->Get_Group_ID(QStringLiteral("desserts")), QString::number(group));
        QVERIFY(MDB->Meal_Exists(QStringLiteral("lunch")));

        // The same key answered "Sugar" a moment ago, so the lookup after this must see the
        // deletion and not an earlier result.
        QVERIFY(
            MDB->ADO_MAIN.query("DELETE FROM T_Pantry WHERE PANTRY_ID = ?").bind(1, pantry).exec());
        QCOMPARE(MDB->Get_Pantry_Name(pantry), QStringLiteral("*** Lost Pantry Item ****"));
        // One above the only key issued in this table, so no such row exists. The placeholder
        // texts are compared exactly, with three asterisks in front and four behind.
        QCOMPARE(MDB->Get_Rcpe_Name(recipe + 1), QStringLiteral("*** Lost Recipe ****"));
        QCOMPARE(MDB->Get_Meal_Name(meal + 1), QStringLiteral("*** Lost Meal ****"));
        QCOMPARE(MDB->Get_Group_Name(group + 1), QStringLiteral("*** Lost Group ****"));
    }

    void usage_checks_search_children_of_every_parent_data() { bothEngines(); }
    void usage_checks_search_children_of_every_parent() {
        const qint64 flour = addPantry(QStringLiteral("Flour"));
        const qint64 salt = addPantry(QStringLiteral("Salt"));
        const qint64 bread = addRecipe(QStringLiteral("Bread"));
        const qint64 soup = addRecipe(QStringLiteral("Soup"));
        addIngredient(bread, flour, QStringLiteral("cup"));
        // Salt goes into Soup before it goes into Bread, while Bread has the lower key. The two
        // possible orders thus name different recipes, and the check on salt can tell them apart.
        addIngredient(soup, salt, QStringLiteral("pinch"));
        addIngredient(bread, salt, QStringLiteral("tsp"));

        // Flour is used only in Bread.
        QString recipe;
        QVERIFY(MDB->Pantry_In_Recipe(QString::number(flour), recipe));
        QCOMPARE(recipe, QStringLiteral("Bread"));
        // First in the child table's order (by recipe key), not in posting order.
        QVERIFY(MDB->Pantry_In_Recipe(QString::number(salt), recipe));
        QCOMPARE(recipe, QStringLiteral("Bread"));
        // The row was stored as "pinch", so the match ignores case; an unused measure gives an
        // empty string.
        QCOMPARE(MDB->Meas_In_Recipe(QStringLiteral("PINCH")), QStringLiteral("Soup"));
        QCOMPARE(MDB->Meas_In_Recipe(QStringLiteral("gallon")), QString());
        QVERIFY(!MDB->Pantry_In_Recipe(QStringLiteral("999"), recipe));

        // Lunch comes first and has no children, so a search that looked only under the first meal
        // would miss Soup in Dinner.
        addRow("T_Meal", {{"MEAL_NAME", "Lunch"}});
        const qint64 dinner = addRow("T_Meal", {{"MEAL_NAME", "Dinner"}});
        addRow("T_Meal_Child", {{"MEAL_CHILD_PARENT_ID", QString::number(dinner)},
                                {"MEAL_CHILD_RCPE_ID", QString::number(soup)}});
        const qint64 starters = addRow("T_Group", {{"GROUP_NAME", "Starters"}});
        addRow("T_Group_Child", {{"GROUP_CHILD_PARENT_ID", QString::number(starters)},
                                 {"GROUP_CHILD_RCPE_ID", QString::number(soup)}});
        QString name;
        QVERIFY(MDB->Rcpe_In_Meal(QString::number(soup), name));
        QCOMPARE(name, QStringLiteral("Dinner"));
        QVERIFY(!MDB->Rcpe_In_Meal(QString::number(bread), name));
        QVERIFY(MDB->Rcpe_In_Group(QString::number(soup), name));
        QCOMPARE(name, QStringLiteral("Starters"));
        QVERIFY(!MDB->Rcpe_In_Group(QString::number(bread), name));
    }

    void tables_walk_in_their_own_order_and_columns_in_any_case_data() { bothEngines(); }
    void tables_walk_in_their_own_order_and_columns_in_any_case() {
        // Measurements come in name order whatever their posting order.
        QStringList walked;
        // first and next return whether there is a row to read, so an empty table skips the loop,
        // and a full walk ends with eof true. The column name is in mixed case on purpose.
        for (bool more = MDB->T_MEAS->first(); more; more = MDB->T_MEAS->next())
            walked << MDB->T_MEAS->text(QStringLiteral("Meas_Name"));
        QStringList sorted = walked;
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(walked, sorted);
        QCOMPARE(walked, MDB->queryMeasNames(false));
        QVERIFY(MDB->T_MEAS->eof());

        // Every mass unit converts directly to gram; the detail follows its master.
        QVERIFY(MDB->T_MEAS->locate(QStringLiteral("MEAS_NAME"), QStringLiteral("pound")));
        // Without this flag the test would pass if the loop met no gram row at all.
        bool toGram = false;
        for (bool more = MDB->T_MEAS_CONV->first(); more; more = MDB->T_MEAS_CONV->next())
            if (MDB->T_MEAS_CONV->text(QStringLiteral("MEAS_CONV_MEAS")) == QLatin1String("gram")) {
                toGram = true;
                // Compared as text, so the factor must come back with all its digits: one pound is
                // 453.59237 grams.
                QCOMPARE(MDB->T_MEAS_CONV->text(QStringLiteral("meas_conv_factor")),
                         QStringLiteral("453.59237"));
            }
        QVERIFY(toGram);
        QVERIFY(MDB->T_MEAS->locate(QStringLiteral("MEAS_NAME"), QStringLiteral("cup")));
        QVERIFY(MDB->T_MEAS_CONV->locate(QStringLiteral("MEAS_CONV_MEAS"), QStringLiteral("tbsp")));
        // Moving the master to "cup" changed the detail rows: one cup is 16 tablespoons, read as a
        // number this time.
        QCOMPARE(MDB->T_MEAS_CONV->real(QStringLiteral("MEAS_CONV_FACTOR")), 16.0);

        // With true the names are a selection that has "cup" but not "gallon"; with false they
        // matched the full walk above.
        const QStringList myList = MDB->queryMeasNames(true);
        QVERIFY(myList.contains(QStringLiteral("cup")) &&
                !myList.contains(QStringLiteral("gallon")));
    }

    void the_pantry_cost_query_is_in_name_order_data() { bothEngines(); }
    void the_pantry_cost_query_is_in_name_order() {
        addPantry(QStringLiteral("zucchini"));
        // There is no WHERE clause, so this must run while zucchini is the only item; those added
        // later keep no cost from it.
        QVERIFY(MDB->ADO_MAIN.exec("UPDATE T_Pantry SET PANTRY_COST = 1.25,"
                                   " PANTRY_COST_LAST_TOUCHED = '2026-03-04 00:00:00'"));
        addPantry(QStringLiteral("Apple"), QStringLiteral("each"));
        addPantry(QStringLiteral("\u00c9clair"));
        addPantry(QStringLiteral("apple pie"), QStringLiteral("lb"));
        const auto rows = MDB->queryPantryCosts();
        // Letter case ignored; letters beyond ASCII follow "z", as in the names' index.
        QStringList shown;
        for (const auto& row : rows)
            shown << row.name + QLatin1Char('/') + row.meas;
        // Folded, "apple" sorts before "apple pie" because it is its beginning. The accented E
        // lies above "z" (U+007A) in either case, so it comes last although a dictionary would put
        // it under E.
        QCOMPARE(shown, QStringList({"Apple/each", "apple pie/lb", "zucchini/cup",
                                     QStringLiteral("\u00c9clair/cup")}));
        // Index 2 is zucchini, the one row that was given a cost and a date.
        QCOMPARE(rows.at(2).cost, 1.25);
        QCOMPARE(rows.at(2).costLastTouched.date(), QDate(2026, 3, 4));
    }

    // A stored date and time reads back as the date written, in the form
    // the tables write and in the other forms of ISO 8601 a file may hold.
    void storedDateReadsTheWrittenDate_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDate>("date");
        // A round trip: what asStored writes, storedDate must read.
        QTest::newRow("as written") << asStored(QDate(2026, 3, 4)) << QDate(2026, 3, 4);
        QTest::newRow("with a time") << QVariant("2025-12-31 23:59:59") << QDate(2025, 12, 31);
        QTest::newRow("a T") << QVariant("2025-01-02T08:30:00") << QDate(2025, 1, 2);
        // This moment is 18:30 UTC, which is already 3 January in a zone nine hours ahead. The
        // written day must win over any conversion to local time.
        QTest::newRow("an offset") << QVariant("2025-01-02T23:30:00+05:00") << QDate(2025, 1, 2);
        // ISO 8601 lets 24:00 mean the end of a day, so here the date read is one later than the
        // date written.
        QTest::newRow("24:00 is the next day")
            << QVariant("2025-01-02 24:00:00") << QDate(2025, 1, 3);
        QTest::newRow("date alone") << QVariant("2025-01-02") << QDate(2025, 1, 2);
        QTest::newRow("no such day") << QVariant("2025-02-30 00:00:00") << QDate();
        // The day itself is valid, but a bad time spoils the whole value; the date is not rescued
        // from it.
        QTest::newRow("no such hour") << QVariant("2025-02-03 25:00:00") << QDate();
        QTest::newRow("none") << QVariant() << QDate();
        QTest::newRow("no date") << QVariant("tomorrow at noon") << QDate();
    }
    void storedDateReadsTheWrittenDate() {
        QFETCH(QVariant, stored);
        QFETCH(QDate, date);
        // Two invalid dates compare equal, so the rows that expect QDate() pass only when nothing
        // could be read.
        QCOMPARE(storedDate(stored), date);
    }
};

QTEST_GUILESS_MAIN(TestTmdb)
#include "tst_tmdb.moc"
