// The connection layer and the schema on both engines, from one source:
// each case runs on a SQLCipher file and on a throwaway PostgreSQL server.
#include "postgres_server.h"
#include "test_support.h"

#include "data/db_files.h"
#include "data/db_table.h"
#include "data/schema.h"
#include "data/schema_ops.h"
#include "data/sql_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using SchemaOps::ColumnType;
using SchemaOps::Op;

namespace {

// Runs the same test bodies against an encrypted database file and a PostgreSQL server, with a
// bool data column named server choosing the engine. A case calls openFresh, which reads that
// column and opens a database under a new number, so its tables start empty. Cases that need one
// engine alone open it directly. The server process is shared by the whole run, and two cases stop
// it on purpose, so cleanup asks for a start after each test. One hooks object is shared in the
// same way, and init clears its armed failure before each test.
const QString kPassword = QStringLiteral("engine-test");

// Both engines as the rows of a test's data table.
void bothEngines() {
    // QFETCH looks a column up by name and type, so this must stay a bool called "server" for
    // openFresh and the tests to find it.
    QTest::addColumn<bool>("server");
    QTest::newRow("file") << false;
    QTest::newRow("server") << true;
}

// Pastes the table name into the statement, since SQL binds values and not identifiers; pass
// constants. A read without a result converts to 0.
int count(SqlDatabase& db, const QString& table) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

} // namespace

// QTest runs the private slots in order of declaration, and a slot ending in _data supplies the
// rows for the slot named before the suffix. The helpers above the slots section are not run as
// tests.
class SqlEnginesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PostgresServer> m_server;
    // Holds the database files of all cases; the folder goes with its contents when the test
    // object is destroyed.
    QTemporaryDir m_files;
    // Raised before each use and not set back, because the databases of earlier cases stay in the
    // same folder and on the same server. The first is kitchen1, the next kitchen2, and the schema
    // files draw from the same count.
    int m_made = 0;
    // Handed to databases by address, so it has to outlive them; they are locals of the test
    // functions.
    TestHooks m_hooks;

    // A new empty database of the row's engine, with the test's hooks.
    void openFresh(SqlDatabase& db, const QStringList& searchPath = {}) {
        // Reads the row of the test that is running, although the call stands in a helper. A test
        // that calls openFresh therefore needs the server column in its data.
        QFETCH(bool, server);
        // Set before the database opens, so the hooks are in place from its first statement on.
        db.setTestHooks(&m_hooks);
        const QString name = QStringLiteral("kitchen%1").arg(++m_made);
        if (server) {
            QVERIFY2(m_server->createDatabase(name), qPrintable(m_server->error()));
            QVERIFY2(db.openServer(m_server->connInfo(name), searchPath),
                     qPrintable(db.lastError()));
        } else {
            // Number 3 becomes kitchen3.mdb. The expected text in aFailedReadNamesWhereItFailed is
            // built on this pattern, so the two change together.
            QVERIFY2(db.open(m_files.filePath(name + QStringLiteral(".mdb")), kPassword,
                             SqlDatabase::OpenMode::CreateFile),
                     qPrintable(db.lastError()));
        }
    }

    // A table of every kind of value, keyed as the pantry is.
    static bool makeValueTable(SqlDatabase& db) {
        // The automatic key gives the first row 1 and the second 2, which the tests use to read
        // rows back. The other columns accept null, as insertValue fills WHOLE alone.
        return SchemaOps::apply(db, {Op::createTable(QStringLiteral("T_Value"),
                                                     {{QStringLiteral("VALUE_ID"), ColumnType::AutoKey},
                                                      {QStringLiteral("WHOLE"), ColumnType::Integer},
                                                      {QStringLiteral("FRACTION"), ColumnType::Real},
                                                      {QStringLiteral("WORDS"), ColumnType::Text},
                                                      {QStringLiteral("BYTES"), ColumnType::Blob}})});
    }

    // Hands back success instead of checking it, because some callers expect the insert to fail.
    // The statement text is the same on each call, so repeated calls can share one cached
    // statement.
    static bool insertValue(SqlDatabase& db, const QVariant& whole) {
        return db.query(QStringLiteral("INSERT INTO T_Value (WHOLE) VALUES (?)")).bind(1, whole).exec();
    }

private slots:
    void initTestCase() {
        enterTestMode();
        QVERIFY(m_files.isValid());
        m_server = std::make_unique<PostgresServer>();
        // An empty error text is the sign that the server came up; stopping here keeps the cases
        // from failing one by one for the same cause.
        QVERIFY2(m_server->error().isEmpty(), qPrintable(m_server->error()));
    }
    // Ends the server once the last case is done, without waiting for the test object to be
    // destroyed.
    void cleanupTestCase() { m_server.reset(); }
    // The hooks are shared, so a count armed by one case would otherwise fail a write in a later
    // one.
    void init() { m_hooks.failNthWrite(0); }
    // A test that stopped the server and failed before starting it again.
    void cleanup() { QVERIFY2(m_server->start(), qPrintable(m_server->error())); }

    void valuesComeBackAsTheyWentIn_data() { bothEngines(); }
    void valuesComeBackAsTheyWentIn() {
        SqlDatabase db;
        openFresh(db);
        QVERIFY(makeValueTable(db));
        // The length is given because the first byte is zero: without it the constructor would
        // stop there and make an empty array. The seven bytes are 0, 1, 255, an apostrophe, a
        // space, a double quote and a question mark.
        const QByteArray bytes("\0\x01\xff' \"?", 7);
        // Quotes, a question mark and letters outside ASCII would break a statement that had the
        // text spliced in; bound, they must pass through unchanged.
        const QString words = QStringLiteral("Crème brûlée, it's \"done\"? ✓");
        SqlQuery insert = db.query(
            QStringLiteral("INSERT INTO T_Value (WHOLE, FRACTION, WORDS, BYTES) VALUES (?, ?, ?, ?)"));
        // 1 << 40 is 1099511627776, beyond the 32-bit limit of 2147483647, so the integer column
        // has to be 64 bits wide on both engines.
        QVERIFY(insert.bindAll({qlonglong(1) << 40, 0.1 + 0.2, words, bytes}).exec());
        QCOMPARE(db.lastInsertRowId(), 1);
        // Binds a bool to an integer column and an empty QVariant to a real one. They have to
        // arrive as 1 and as null, which the reads of row 2 check below.
        QVERIFY(db.query(QStringLiteral("INSERT INTO T_Value (WHOLE, FRACTION) VALUES (?, ?)"))
                    .bindAll({true, QVariant()})
                    .exec());
        QCOMPARE(db.lastInsertRowId(), 2);

        // Selects a quoted question mark beside one real placeholder. If the quoted one were
        // counted too, the statement would want two values and get one.
        SqlQuery read = db.query(QStringLiteral(
            "SELECT WHOLE, FRACTION, WORDS, BYTES, '?' FROM T_Value WHERE VALUE_ID = ?"));
        QVERIFY(read.bind(1, 1).next());
        // The type is checked as well as the value, so that callers get a 64-bit integer from
        // either engine.
        QCOMPARE(read.value(0).typeId(), QMetaType::LongLong);
        QCOMPARE(read.value(0).toLongLong(), qlonglong(1) << 40);
        QCOMPARE(read.value(1).typeId(), QMetaType::Double);
        QCOMPARE(read.value(1).toDouble(), 0.1 + 0.2); // every bit of it
        QCOMPARE(read.value(2).toString(), words);
        // utf8 reads the same column as encoded bytes; both ways of reading have to yield the same
        // text.
        QCOMPARE(QString::fromUtf8(read.utf8(2).toByteArray()), words);
        QCOMPARE(read.value(3).toByteArray(), bytes);
        QCOMPARE(read.value(4).toString(), QStringLiteral("?")); // a quoted mark is no placeholder
        // PostgreSQL folds unquoted names to lower case while SQLite keeps the spelling, so the
        // comparison is made in upper case.
        QCOMPARE(read.columnName(0).toUpper(), QStringLiteral("WHOLE"));
        QVERIFY(!read.next());

        const QVariantList second = {db.scalar(QStringLiteral("SELECT WHOLE FROM T_Value WHERE VALUE_ID = 2")),
                                     db.scalar(QStringLiteral("SELECT FRACTION FROM T_Value WHERE VALUE_ID = 2"))};
        QCOMPARE(second.at(0), QVariant(qlonglong(1)));
        QVERIFY(second.at(1).isNull());
        // PostgreSQL gives the sum of 64-bit integers as numeric, not as an integer. The
        // connection layer has to turn it into the type SQLite gives.
        QCOMPARE(db.scalar(QStringLiteral("SELECT sum(WHOLE) FROM T_Value")).typeId(),
                 QMetaType::LongLong);

        QVERIFY(db.exec(QStringLiteral("UPDATE T_Value SET WORDS = 'x'")));
        // Without a WHERE the update touches both rows, so 2; the delete that follows matches one
        // key, so 1. The figure belongs to the latest statement and must be read before the next
        // write.
        QCOMPARE(db.changes(), 2);
        QVERIFY(db.query(QStringLiteral("DELETE FROM T_Value WHERE VALUE_ID = ?")).bind(1, 2).exec());
        QCOMPARE(db.changes(), 1);
    }

    // A statement in use is prepared a second time for a nested caller;
    // once given back, the cached one serves every later run.
    void cachedStatementsServeNestedAndRepeatedRuns_data() { bothEngines(); }
    void cachedStatementsServeNestedAndRepeatedRuns() {
        QFETCH(bool, server);
        SqlDatabase db;
        openFresh(db);
        QVERIFY(makeValueTable(db));
        for (int i = 1; i <= 3; ++i)
            QVERIFY(insertValue(db, i));
        // Both loops use this one text, so the inner query asks for a statement that the outer one
        // is still walking.
        const QString byWhole = QStringLiteral("SELECT WHOLE FROM T_Value WHERE WHOLE >= ? ORDER BY WHOLE");
        QStringList pairs;
        SqlQuery outer = db.query(byWhole);
        outer.bind(1, 2);
        // The outer walk yields 2 and 3. For 2 the inner one yields 2 and 3, for 3 it yields 3,
        // which makes three pairs. Were the statement shared, binding the inner value would
        // restart the outer walk.
        while (outer.next()) {
            SqlQuery inner = db.query(byWhole);
            inner.bind(1, outer.value(0));
            while (inner.next())
                pairs << QStringLiteral("%1-%2").arg(outer.value(0).toInt()).arg(inner.value(0).toInt());
        }
        QCOMPARE(pairs, QStringList({QStringLiteral("2-2"), QStringLiteral("2-3"), QStringLiteral("3-3")}));
        // The rest reads a catalogue view that exists in PostgreSQL alone.
        if (!server)
            return;
        const QString prepared = QStringLiteral("SELECT count(*) FROM pg_prepared_statements");
        // The view lists the statements prepared in the current session, so both counts must go
        // through db. Both use the same text, so the counting statement weighs the same in each.
        const int before = db.scalar(prepared).toInt();
        for (int i = 0; i < 5; ++i)
            QCOMPARE(db.texts(byWhole, {3}), QStringList{QStringLiteral("3")});
        // Five more runs of a known text may not leave a further prepared statement behind.
        QCOMPARE(db.scalar(prepared).toInt(), before);
    }

    // Savepoints inside a transaction: an inner one rolled back takes only
    // its own rows; the outer one rolled back takes everything.
    void transactionsAreAllOrNothing_data() { bothEngines(); }
    void transactionsAreAllOrNothing() {
        SqlDatabase db;
        openFresh(db);
        QVERIFY(makeValueTable(db));
        {
            // The outermost object opens the real transaction; those made while it is active
            // become savepoints within it.
            SqlTransaction outer(db);
            QVERIFY(outer.isActive());
            QVERIFY(insertValue(db, 1));
            {
                SqlTransaction dropped(db);
                QVERIFY(insertValue(db, 2));
                // Declared after dropped, so destroyed before it. Its commit merely hands row 3 to
                // the enclosing savepoint, which then takes the row away with its own rollback.
                SqlTransaction deeper(db);
                QVERIFY(insertValue(db, 3));
                QVERIFY(deeper.commit());
            } // dropped: 2 and 3 go
            {
                SqlTransaction kept(db);
                QVERIFY(insertValue(db, 4));
                QVERIFY(kept.commit());
            }
            // A connection sees its own uncommitted rows, so the effect of the savepoints can be
            // read before the outer commit.
            QCOMPARE(db.texts(QStringLiteral("SELECT WHOLE FROM T_Value ORDER BY VALUE_ID")),
                     QStringList({QStringLiteral("1"), QStringLiteral("4")}));
            QVERIFY(outer.commit());
        }
        QVERIFY(!db.inTransaction());
        {
            // Has no commit, so its destructor rolls back. Row 6 goes with row 5 although the
            // inner savepoint was committed.
            SqlTransaction abandoned(db);
            QVERIFY(insertValue(db, 5));
            SqlTransaction inner(db);
            QVERIFY(insertValue(db, 6));
            QVERIFY(inner.commit());
        }
        QCOMPARE(db.texts(QStringLiteral("SELECT WHOLE FROM T_Value ORDER BY VALUE_ID")),
                 QStringList({QStringLiteral("1"), QStringLiteral("4")}));
        {
            // What is written in the scope has to survive its end: rows 1 and 4 from above and 7
            // from here make the 3 counted below.
            SqlReadScope scope(db);
            SqlTransaction inScope(db); // a savepoint in the read scope
            QVERIFY(insertValue(db, 7));
            QVERIFY(inScope.commit());
        }
        QCOMPARE(count(db, QStringLiteral("T_Value")), 3);
    }

    // The injected failure of the n-th write fails the statement, is seen
    // by the watch, and the transaction around it leaves nothing behind.
    void anInjectedWriteFailureRollsBackTheWhole_data() { bothEngines(); }
    void anInjectedWriteFailureRollsBackTheWhole() {
        SqlDatabase db;
        openFresh(db);
        QVERIFY(makeValueTable(db));
        QVERIFY(insertValue(db, 1));
        // Armed after the set-up writes, so counting starts here: the inserts of 2 and 3 succeed
        // and the insert of 4 fails.
        m_hooks.failNthWrite(3);
        // Stands outside the block so that it outlives the transaction, and its reason can still
        // be read after the rollback.
        const SqlFailureWatch watch(db);
        {
            SqlTransaction transaction(db);
            int written = 0;
            // The bound of 3 ends the loop even if no failure is injected; written would then be 3
            // and fail the comparison.
            while (written < 3 && insertValue(db, 2 + written))
                ++written;
            QCOMPARE(written, 2);
            QVERIFY(watch.failed());
            // The command gives up: its transaction goes without a commit.
        }
        QCOMPARE(watch.reason(), QStringLiteral("injected write failure"));
        // An injected failure must not be taken for a database that is merely busy.
        QVERIFY(!watch.busy());
        // Row 1 was stored before the transaction began, so it alone remains.
        QCOMPARE(db.texts(QStringLiteral("SELECT WHOLE FROM T_Value")), QStringList{QStringLiteral("1")});
    }

    // What a failed read tells the user names the file or the server.
    void aFailedReadNamesWhereItFailed_data() {
        // Built here and not by bothEngines, because each engine words its error differently;
        // openFresh still needs the server column.
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("expected"); // %1: the database's name, %2: the server
        QTest::newRow("file") << false
                              << QStringLiteral("%1.mdb could not be read: no such table: T_Missing");
        // PostgreSQL reports the name in lower case but quotes the statement as sent. The caret
        // stands under the T of T_Missing: 8 characters of line label and 21 of statement before
        // it make 29 spaces.
        QTest::newRow("server")
            << true
            << QStringLiteral("the database %1 on %2 could not be read: ERROR:  relation "
                              "\"t_missing\" does not exist\nLINE 1: SELECT count(*) FROM T_Missing\n"
                              "                             ^");
    }
    void aFailedReadNamesWhereItFailed() {
        QFETCH(QString, expected);
        SqlDatabase db;
        openFresh(db);
        const SqlFailureWatch watch(db);
        // A new watch reports nothing, so the failure seen below comes from the one read in
        // between.
        QVERIFY(!watch.failed());
        QCOMPARE(watch.readFailureText(), QString());
        // A failed read gives an invalid value, which sets it apart from a count of 0.
        QVERIFY(!db.scalar(QStringLiteral("SELECT count(*) FROM T_Missing")).isValid());
        QVERIFY(watch.failed());
        // m_made still holds the number openFresh took, as no other database was made since. With
        // 7, the file row expects kitchen7.mdb.
        QCOMPARE(watch.readFailureText(),
                 expected.replace(QStringLiteral("%1"), QStringLiteral("kitchen%1").arg(m_made))
                     .replace(QStringLiteral("%2"), m_server->address()));
    }

    // Every kind of database made from nothing stands at the current
    // version, and a record written through a table reads back by its name.
    void schemaIsMadeWhole_data() { bothEngines(); }
    void schemaIsMadeWhole() {
        SqlDatabase db;
        openFresh(db);
        QString error;
        // Checked on the empty database first, so that the same call giving true later shows what
        // migrate did.
        QVERIFY(!Schema::holdsDatabase(db));
        QVERIFY2(Schema::migrate(db, DbKind::Main, &error), qPrintable(error));
        QCOMPARE(db.schemaVersion(), Schema::currentVersion(DbKind::Main));
        QVERIFY(Schema::holdsDatabase(db));
        QCOMPARE(Schema::damage(db), QString());

        // The sort order names rowid, which is built into SQLite but not into PostgreSQL; the same
        // text has to work on both engines.
        DbTable pantry(db, {QStringLiteral("T_Pantry"), QStringLiteral("PANTRY_NAME_KEY, rowid"), QString()});
        for (const QString& name : {QStringLiteral("Crème fraîche"), QStringLiteral("butter")}) {
            // insert begins a record, setValue fills it and post writes it. PANTRY_NAME_KEY is not
            // set here, yet it is read back below, so the folded name is filled in on the way.
            pantry.insert();
            QVERIFY(pantry.setValue(QStringLiteral("PANTRY_NAME"), name));
            QVERIFY(pantry.setValue(QStringLiteral("PROTEIN"), 2.5));
            QVERIFY2(pantry.post(), qPrintable(pantry.lastError()));
        }
        // Searches in capitals with accents. Folding ASCII letters alone would leave È and Î
        // unmatched.
        QVERIFY(pantry.locate(QStringLiteral("PANTRY_NAME"), QStringLiteral("CRÈME FRAÎCHE")));
        // The key follows the order of insertion, so this is 1 although butter sorts first.
        QCOMPARE(pantry.integer(QStringLiteral("PANTRY_ID")), 1);
        QCOMPARE(pantry.text(QStringLiteral("PANTRY_NAME_KEY")), QStringLiteral("crème fraîche"));
        QCOMPARE(pantry.value(QStringLiteral("PROTEIN")).toDouble(), 2.5);
        QStringList names;
        // By character codes "C" (67) would come before "b" (98) and put Crème fraîche first; the
        // expected order needs the folded names.
        for (const auto& row : pantry.rowsInOrder(QStringLiteral("PANTRY_NAME")))
            names << row.second;
        QCOMPARE(names, QStringList({QStringLiteral("butter"), QStringLiteral("Crème fraîche")}));
    }

    // An older database is brought up to date in one step, its names
    // given their folded twins; one of a newer program is refused untouched.
    // Names that fold alike could be stored before each kind's names were
    // unique: the first keeps its name, later ones become "Name (2)" ...,
    // a measurement's uses follow it; every row starts at version 1.
    void namesFoldingAlikeAreRenamedWhenTheyBecomeUnique_data() { bothEngines(); }
    void namesFoldingAlikeAreRenamedWhenTheyBecomeUnique() {
        SqlDatabase db;
        openFresh(db);
        QString error;
        // Stops at version 4, where names that fold alike can still be stored, so the rows below
        // can be put in place before the later steps run.
        QVERIFY2(Schema::migrateTo(db, DbKind::Main, 4, &error), qPrintable(error));
        const auto add = [&](const QString& sql, const QVariantList& values) {
            QVERIFY2(db.query(sql).bindAll(values).exec(), qPrintable(db.lastError()));
        };
        const QString recipe =
            QStringLiteral("INSERT INTO T_Recipe (RCPE_NAME, RCPE_NAME_KEY) VALUES (?, ?)");
        // The last name is already the form a renamed duplicate would take. Row 3 finds "(2)"
        // taken and becomes "pancakes (3)", row 4 becomes "PANCAKES (4)", and row 5 stays as it
        // is.
        for (const char* name : {"Pancakes", "Toast", "pancakes", "PANCAKES", "Pancakes (2)"})
            add(recipe, {name, QString::fromUtf8(name).toCaseFolded()});
        const QString meas =
            QStringLiteral("INSERT INTO T_Meas (MEAS_NAME, MEAS_NAME_KEY) VALUES (?, ?)");
        // Ids 1 and 2, differing in case alone; the second becomes "cup (2)". The uses stored
        // below carry one spelling or the other, which tells whose they are.
        add(meas, {"Cup", "cup"});
        add(meas, {"cup", "cup"});
        add(QStringLiteral("INSERT INTO T_Indg (INDG_RCPE_ID, INDG_MEAS, INDG_MEAS_KEY) VALUES "
                           "(1, ?, ?)"),
            {"cup", "cup"});
        add(QStringLiteral("INSERT INTO T_Indg (INDG_RCPE_ID, INDG_MEAS, INDG_MEAS_KEY) VALUES "
                           "(1, ?, ?)"),
            {"Cup", "cup"});
        add(QStringLiteral("INSERT INTO T_Pantry (PANTRY_NAME, PANTRY_NAME_KEY, PANTRY_MEAS) "
                           "VALUES (?, ?, ?)"),
            {"Flour", "flour", "cup"});
        add(QStringLiteral("INSERT INTO T_Meas_Conv (MEAS_CONV_MEAS_ID, MEAS_CONV_MEAS, "
                           "MEAS_CONV_FACTOR) VALUES (1, ?, 1)"),
            {"cup"});
        QVERIFY2(Schema::migrate(db, DbKind::Main, &error), qPrintable(error));
        QCOMPARE(db.texts(QStringLiteral("SELECT RCPE_NAME FROM T_Recipe ORDER BY RCPE_ID")),
                 QStringList({"Pancakes", "Toast", "pancakes (3)", "PANCAKES (4)",
                              "Pancakes (2)"}));
        QCOMPARE(db.texts(QStringLiteral("SELECT RCPE_NAME_KEY FROM T_Recipe ORDER BY RCPE_ID")),
                 QStringList({"pancakes", "toast", "pancakes (3)", "pancakes (4)",
                              "pancakes (2)"}));
        QCOMPARE(db.texts(QStringLiteral("SELECT MEAS_NAME FROM T_Meas ORDER BY MEAS_ID")),
                 QStringList({"Cup", "cup (2)"}));
        // Joins name and key into one text, so a row whose name was changed without its key would
        // show up.
        QStringList uses = db.texts(QStringLiteral("SELECT INDG_MEAS || '/' || INDG_MEAS_KEY FROM T_Indg"));
        // Sorted in memory, where "C" (67) comes before "c" (99), so neither row order nor a
        // server's collation matters.
        uses.sort();
        QCOMPARE(uses, QStringList({"Cup/cup", "cup (2)/cup (2)"}));
        QCOMPARE(db.texts(QStringLiteral("SELECT PANTRY_MEAS FROM T_Pantry")),
                 QStringList{"cup (2)"});
        // The row was stored with measurement id 1 but the spelling "cup"; it is the spelling that
        // decides, so it follows the second measurement.
        QCOMPARE(db.texts(QStringLiteral("SELECT MEAS_CONV_MEAS FROM T_Meas_Conv")),
                 QStringList{"cup (2)"});
        // DISTINCT reduces the five rows to one value, so a single row with another version would
        // add a second entry.
        QCOMPARE(db.texts(QStringLiteral("SELECT DISTINCT rowVersion FROM T_Recipe")),
                 QStringList{"1"});
        // From now on the index refuses a second row of a name, whatever its case.
        QVERIFY(!db.query(recipe).bindAll({"TOAST", "toast"}).exec());
        // Tells a refused duplicate from other failures. It speaks of the latest failure, so it is
        // read before another statement runs.
        QVERIFY(db.lastFailureDuplicate());
        QCOMPARE(count(db, QStringLiteral("T_Recipe")), 5);
    }

    void olderSchemasMigrateAndNewerOnesAreRefused_data() { bothEngines(); }
    void olderSchemasMigrateAndNewerOnesAreRefused() {
        SqlDatabase db;
        openFresh(db);
        QString error;
        QVERIFY2(Schema::migrateTo(db, DbKind::Main, 1, &error), qPrintable(error));
        QCOMPARE(db.schemaVersion(), 1);
        // Gives no folded key, so the "tasse" read after the migration must have been derived from
        // the stored name.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO T_Meas (MEAS_NAME) VALUES ('Tasse')")));
        QVERIFY2(Schema::migrate(db, DbKind::Main, &error), qPrintable(error));
        QCOMPARE(db.schemaVersion(), Schema::currentVersion(DbKind::Main));
        QCOMPARE(db.scalar(QStringLiteral("SELECT MEAS_NAME_KEY FROM T_Meas")).toString(),
                 QStringLiteral("tasse"));

        // Taken from the current version, so the case keeps its meaning when a new schema step is
        // added.
        const int newer = Schema::currentVersion(DbKind::Main) + 1;
        // The tables are those of the current version and just the number is raised, so the
        // refusal rests on the number alone.
        QVERIFY(db.setSchemaVersion(newer));
        QVERIFY(!Schema::migrate(db, DbKind::Main, &error));
        QCOMPARE(error, QStringLiteral("it was made by a newer version of the program"));
        // A refusal must leave the number as it was, and no transaction open behind it.
        QCOMPARE(db.schemaVersion(), newer);
        QVERIFY(!db.inTransaction());
    }

    // A file made by this build has the schema text files always had.
    void filesKeepTheirSchemaText_data() {
        QTest::addColumn<int>("kindNumber");
        QTest::newRow("main") << int(DbKind::Main);
        QTest::newRow("cust") << int(DbKind::Cust);
        QTest::newRow("usda") << int(DbKind::Usda);
    }
    void filesKeepTheirSchemaText() {
        QFETCH(int, kindNumber);
        const auto kind = DbKind(kindNumber);
        SqlDatabase db;
        // Opened as a file without openFresh, because the comparison reads SQLite's own catalogue.
        QVERIFY(db.open(m_files.filePath(QStringLiteral("schema%1.mdb").arg(++m_made)), kPassword,
                        SqlDatabase::OpenMode::CreateFile));
        QString error;
        QVERIFY2(Schema::migrate(db, kind, &error), qPrintable(error));
        // One line per object: type, name, table and statement. Indexes that SQLite makes by
        // itself have a null statement, and joining null would turn the whole line into null,
        // hence the coalesce. The order is fixed so that it does not depend on how the objects
        // were created.
        QStringList lines = db.texts(QStringLiteral(
            "SELECT type || '|' || name || '|' || tbl_name || '|' || coalesce(sql, '')"
            " FROM sqlite_master ORDER BY type, name"));
        // The schema version is the last line of the fixture.
        lines << QString::number(db.schemaVersion());
        // The fixture bears the database file's name with .txt in place of .mdb.
        QFile expected(QStringLiteral(NORVANE_SOURCE_DIR "/tests/fixtures/file_schema/") +
                       DbFiles::fileName(kind).replace(QStringLiteral(".mdb"), QStringLiteral(".txt")));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        // join puts line breaks between entries but not after the last, so one is added to match
        // the file. Even a change of spacing in a CREATE statement fails here.
        QCOMPARE(lines.join(u'\n') + u'\n', QString::fromUtf8(expected.readAll()));
    }

    // On a server the USDA tables live in a schema of their own, which
    // keeps its own version; the main connection finds them unqualified.
    void usdaTablesLiveInASchemaOfTheirOwn() {
        const QString name = QStringLiteral("kitchen%1").arg(++m_made);
        QVERIFY(m_server->createDatabase(name));
        SqlDatabase usda;
        // PostgreSQL creates unqualified tables in the first schema of the search path, so the
        // USDA tables land in usda.
        QVERIFY(usda.openServer(m_server->connInfo(name), {QStringLiteral("usda")}));
        QString error;
        QVERIFY2(Schema::migrate(usda, DbKind::Usda, &error), qPrintable(error));
        QVERIFY(usda.exec(QStringLiteral("INSERT INTO T_DESC (NDB_No, Long_Desc) VALUES ('01001', 'Butter')")));
        SqlDatabase main;
        // With public first, the main tables are created there, while names not found in it are
        // looked up in usda.
        QVERIFY(main.openServer(m_server->connInfo(name), {QStringLiteral("public"), QStringLiteral("usda")}));
        // The USDA schema is in the path and already filled, yet the main connection must report
        // version 0 and no tables: both answers concern its own schema. Otherwise migrate would
        // take the database for one already made.
        QCOMPARE(main.schemaVersion(), 0);
        QVERIFY(!main.holdsTables());
        QVERIFY2(Schema::migrate(main, DbKind::Main, &error), qPrintable(error));
        QCOMPARE(main.schemaVersion(), Schema::currentVersion(DbKind::Main));
        QCOMPARE(usda.schemaVersion(), Schema::currentVersion(DbKind::Usda));
        QCOMPARE(main.scalar(QStringLiteral("SELECT Long_Desc FROM T_DESC WHERE NDB_No = ?"), {QStringLiteral("01001")}),
                 QVariant(QStringLiteral("Butter")));
        // The catalogue stores the unquoted name folded, so it is looked up as t_desc.
        QCOMPARE(main.scalar(QStringLiteral("SELECT schemaname FROM pg_tables WHERE tablename = 't_desc'")),
                 QVariant(QStringLiteral("usda")));
    }

    // A long read's rows arrive whole and in order, also when other
    // statements (a look-up, a transaction) use the connection midway.
    void aLongReadArrivesWholeAndInOrder_data() { bothEngines(); }
    void aLongReadArrivesWholeAndInOrder() {
        SqlDatabase db;
        openFresh(db);
        QVERIFY(makeValueTable(db));
        constexpr int kRows = 300000;
        // Counts from 1 up to the bound value without needing a table. The step x + 1 runs for x
        // below 300000, so 300000 is the last row.
        SqlQuery read = db.query(QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?)"
            " SELECT x, 'row ' || x FROM n ORDER BY x"));
        read.bind(1, kRows);
        int rows = 0;
        bool inOrder = true;
        while (read.next()) {
            ++rows;
            // Collected in a flag that stays false once it is false, and checked after the loop,
            // instead of one check for each of 300000 rows.
            inOrder = inOrder && read.value(0).toInt() == rows &&
                      read.value(1).toString() == QStringLiteral("row %1").arg(rows);
            // The read is still open here. A PostgreSQL connection carries one command at a time,
            // so the count and the transaction need the read's remaining rows to be kept or
            // resumed.
            if (rows == 1000) {
                QCOMPARE(count(db, QStringLiteral("T_Value")), 0);
                SqlTransaction transaction(db);
                QVERIFY(insertValue(db, rows));
                QVERIFY(transaction.commit());
            }
        }
        // next gives false at the end and on a failure alike, so the error is looked at before the
        // row count.
        QVERIFY2(read.error().isEmpty(), qPrintable(read.error()));
        QCOMPARE(rows, kRows);
        QVERIFY(inOrder);
        QCOMPARE(db.texts(QStringLiteral("SELECT WHOLE FROM T_Value")), QStringList{QStringLiteral("1000")});

        // A read given up midway leaves the connection to the next statement.
        {
            // Two of 100000 rows are read before the query object is destroyed; the count after
            // the block shows that the connection is free again.
            SqlQuery abandoned = db.query(QStringLiteral(
                "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000)"
                " SELECT x FROM n"));
            QVERIFY(abandoned.next() && abandoned.next());
        }
        QCOMPARE(count(db, QStringLiteral("T_Value")), 1);
        QVERIFY(!db.inTransaction());
    }

    // A read that fails after rows have arrived: the rows walked are
    // there, then the failure, named; the connection serves the next action.
    void aReadFailingMidwayIsReported_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("stopServer");
        // Compared as the beginning of the message, since what follows the colon for a lost
        // connection depends on how it broke.
        QTest::addColumn<QString>("reason"); // %1: the server
        QTest::newRow("statement fails")
            << QStringLiteral("SELECT x, 1 / (x - 150000) FROM generate_series(1, 300000) AS x")
            << false << QStringLiteral("ERROR:  division by zero");
        // Slow enough that the server is still sending when it stops.
        QTest::newRow("server stops")
            << QStringLiteral("SELECT x, CASE WHEN x % 100 = 0 THEN pg_sleep(0.01)::text END"
                              " FROM generate_series(1, 300000) AS x")
            << true << QStringLiteral("lost the connection to the server %1: ");
    }
    void aReadFailingMidwayIsReported() {
        QFETCH(QString, sql);
        QFETCH(bool, stopServer);
        QFETCH(QString, reason);
        const QString name = QStringLiteral("kitchen%1").arg(++m_made);
        QVERIFY(m_server->createDatabase(name));
        SqlDatabase db;
        QVERIFY(db.openServer(m_server->connInfo(name)));
        const SqlFailureWatch watch(db);
        SqlQuery read = db.query(sql);
        int rows = 0;
        bool inOrder = true;
        while (read.next()) {
            // rows is raised inside the condition, so counting ends with the first row out of
            // order.
            inOrder = inOrder && read.value(0).toInt() == ++rows;
            // One sleep of 0.01 s per 100 rows makes about 30 s for the whole result, so most of
            // it is still to come at row 10.
            if (stopServer && rows == 10)
                QVERIFY(m_server->stop());
        }
        QVERIFY(inOrder);
        // How many rows follow the stop depends on what had already arrived, so a lower bound is
        // checked. The division fails at x = 150000, which gives exactly 149999 rows in that case.
        QVERIFY(rows >= 10);
        if (!stopServer)
            QCOMPARE(rows, 149999);
        reason.replace(QStringLiteral("%1"), m_server->address());
        QVERIFY(watch.failed());
        QVERIFY2(read.error().startsWith(reason), qPrintable(read.error()));
        QCOMPARE(watch.reason(), read.error());
        // In the row that did not stop the server this is a start of a running one, just as in
        // cleanup.
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        // The same object is used without opening it again, so it has to connect by itself.
        QCOMPARE(db.scalar(QStringLiteral("SELECT 2 + 2")), QVariant(qlonglong(4)));
    }

    // A server stopped mid-transaction: the statement in hand fails naming
    // the server, the server rolled the transaction back, and the next
    // action connects again.
    void aLostConnectionFailsTheActionAndTheNextReconnects() {
        const QString name = QStringLiteral("kitchen%1").arg(++m_made);
        QVERIFY(m_server->createDatabase(name));
        SqlDatabase db;
        QVERIFY(db.openServer(m_server->connInfo(name)));
        QVERIFY(makeValueTable(db));
        QVERIFY(insertValue(db, 1));
        const SqlFailureWatch watch(db);
        {
            SqlTransaction transaction(db);
            // Written but not committed, so the stop of the server takes it away.
            QVERIFY(insertValue(db, 2));
            QVERIFY(m_server->stop());
            // The loss shows when the next statement is sent, not at the moment the server stops.
            QVERIFY(!insertValue(db, 3));
            // The command gives up there; its transaction goes without a commit.
        }
        QVERIFY(watch.failed());
        const QString lost = QStringLiteral("lost the connection to the server %1: ").arg(m_server->address());
        QVERIFY2(watch.reason().startsWith(lost), qPrintable(watch.reason()));
        // No rollback could reach the stopped server, yet the connection object must not believe
        // itself inside a transaction.
        QVERIFY(!db.inTransaction());

        // While it is down, each action says it cannot reach the server.
        QVERIFY(!db.exec(QStringLiteral("SELECT 1")));
        // Losing a session and failing to start one are worded differently; by now there is no
        // session left to lose.
        const QString unreachable = QStringLiteral("cannot reach the server %1: ").arg(m_server->address());
        QVERIFY2(db.lastError().startsWith(unreachable), qPrintable(db.lastError()));

        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        // The first statement after the restart. It connects again by itself and finds the one
        // committed row.
        QCOMPARE(db.texts(QStringLiteral("SELECT WHOLE FROM T_Value ORDER BY VALUE_ID")),
                 QStringList{QStringLiteral("1")});
        QVERIFY(insertValue(db, 4)); // a cached statement, prepared again on the new session
        // Compared with the highest key and not with a fixed number: PostgreSQL does not give back
        // sequence numbers used in a rolled-back transaction, so keys can have gaps.
        QCOMPARE(db.lastInsertRowId(), db.scalar(QStringLiteral("SELECT max(VALUE_ID) FROM T_Value")).toLongLong());
    }

    // Connecting fails with a reason that names host and port, and never
    // shows the password.
    void aServerThatCannotBeReachedIsNamed_data() {
        QTest::addColumn<QString>("connInfo");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("reason");
        const QString good = m_server->connInfo(QStringLiteral("postgres"));
        // replace changes the string in place, so a copy is altered and good stays usable for the
        // last row.
        QTest::newRow("wrong password")
            << QString(good).replace(QLatin1String(PostgresServer::kPassword), QStringLiteral("not-it"))
            << QStringLiteral("cannot reach the server %1: ").arg(m_server->address())
            << QStringLiteral("password authentication failed for user \"norvane_test\"");
        QTest::newRow("nobody listening")
            << QStringLiteral("host=127.0.0.1 port=1 dbname=postgres user=norvane_test password=not-it")
            << QStringLiteral("cannot reach the server 127.0.0.1:1: ")
            << QStringLiteral("Connection refused");
        QTest::newRow("no such database")
            << QString(good).replace(QStringLiteral("dbname=postgres"), QStringLiteral("dbname=nowhere"))
            << QStringLiteral("cannot reach the server %1: ").arg(m_server->address())
            << QStringLiteral("database \"nowhere\" does not exist");
    }
    void aServerThatCannotBeReachedIsNamed() {
        QFETCH(QString, connInfo);
        QFETCH(QString, start);
        QFETCH(QString, reason);
        SqlDatabase db;
        // A failed opening is reported by the return value and the error text, and leaves the
        // object closed.
        QVERIFY(!db.openServer(connInfo));
        QVERIFY(!db.isOpen());
        QVERIFY2(db.lastError().startsWith(start), qPrintable(db.lastError()));
        QVERIFY2(db.lastError().contains(reason), qPrintable(db.lastError()));
        // The first two rows use not-it as their password, so finding it in the message would mean
        // the connection text was shown.
        QVERIFY(!db.lastError().contains(QStringLiteral("not-it")));
    }
};

// Makes a QCoreApplication without a GUI, so no display is needed. The moc file is included
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(SqlEnginesTest)
#include "tst_sql_engines.moc"
