// The table layer fails loudly, transactions nest, queries survive a closed
// connection, and the injected write failure proves all-or-nothing saves.
#include "data/db_names.h"
#include "data/test_hooks.h"
#include "data/tmdb.h"
#include "test_support.h"

#include <QTest>

// Drives the table layer into failure and checks both the error it reports and the rows it leaves
// behind. For each test, init opens new databases and a DbTable over T_Meal, and the tests compare
// what the table objects say with direct SQL on the same connections. cleanup disarms the injected
// write failure, then drops the table before the databases it works on.
class TestTableFaults : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    std::unique_ptr<DbTable> meals; // a working table over T_Meal, as a screen would keep one

    // Counts with plain SQL, so the answer does not depend on a table object's position or filter.
    // The name is pasted into the statement, so pass table name literals.
    int count(const char* table) {
        return MDB->ADO_MAIN.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
    // When setValue or post fails, the insert stays pending; the caller has to cancel it before
    // adding another meal.
    bool addMeal(const QString& name) {
        meals->insert();
        return meals->setValue("MEAL_NAME", name) && meals->post();
    }

private slots:
    void initTestCase() {
        enterTestMode();
        // With the assertion off, a misspelt column comes back as a failed call with lastError
        // set, which the tests can check.
        testHooks().assertOnUnknownColumn = false;
    }
    void init() {
        db = openFreshDatabases();
        meals = std::make_unique<DbTable>(MDB->ADO_MAIN,
                                          DbTable::Definition{DbNames::kMeal, "rowid", QString()});
    }
    void cleanup() {
        // Qt Test runs cleanup after a failed test too, so an armed failure does not reach the
        // next test's writes.
        testHooks().failNthWrite(0);
        meals.reset();
        db.reset();
    }

    void an_unknown_column_is_an_error_that_names_it_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("value") << "value";
        QTest::newRow("setValue then post") << "insert";
        QTest::newRow("edit a column") << "edit";
        QTest::newRow("filter") << "filter";
        QTest::newRow("locate") << "locate";
        QTest::newRow("rows in order") << "rows";
    }
    void an_unknown_column_is_an_error_that_names_it() {
        QFETCH(QString, operation);
        DbTable* meas = MDB->T_MEAS;
        QVERIFY(meas->locate("MEAS_NAME", "cup"));
        // Position and row count are taken before the misuse; the checks at the end require each
        // operation to leave both unchanged.
        const qint64 standingOn = meas->rowId();
        const int rows = count("T_Meas");
        const QString misspelt = "MEAS_NAIM";
        if (operation == "value") {
            QVERIFY(!meas->value(misspelt).isValid());
        } else if (operation == "insert") {
            meas->insert();
            QVERIFY(meas->setValue("MEAS_NAME", "jar"));
            // A good value is already set, so this shows that one bad column makes post refuse the
            // whole row instead of writing "jar" without it.
            QVERIFY(!meas->setValue(misspelt, "jar"));
            QVERIFY(!meas->post());
            meas->cancel();
        } else if (operation == "edit") {
            QVERIFY(meas->edit());
            QVERIFY(!meas->setValue(misspelt, "mug"));
            QVERIFY(!meas->post());
            meas->cancel();
        } else if (operation == "filter") {
            QVERIFY(!meas->setFilter(TableFilter::equalsIgnoringCase(misspelt, "cup")));
            QCOMPARE(meas->count(), rows); // the table does not look empty
        } else if (operation == "locate") {
            QVERIFY(!meas->locate(misspelt, "cup"));
        } else {
            QVERIFY(meas->rowsInOrder(misspelt).isEmpty());
        }
        // In the insert and edit cases cancel has run by now, so it must keep the error text and
        // return to the "cup" row.
        QCOMPARE(meas->lastError(), "T_Meas has no column " + misspelt);
        QCOMPARE(count("T_Meas"), rows);
        QCOMPARE(meas->rowId(), standingOn);
        QCOMPARE(meas->text("MEAS_NAME"), QStringLiteral("cup"));
    }

    void a_save_without_a_row_is_an_error() {
        DbTable* meal = meals.get();
        QVERIFY(meal->eof());
        QVERIFY(!meal->edit()); // no current row
        // Neither an insert nor an edit is pending, so there is no row to take the value.
        QVERIFY(!meal->setValue("MEAL_NAME", "Lunch"));
        QVERIFY(!meal->post());
        QVERIFY(!meal->lastError().isEmpty());
        QCOMPARE(count("T_Meal"), 0);
    }

    void transactions_nest_as_savepoints() {
        {
            SqlTransaction outer(MDB->ADO_MAIN);
            QVERIFY(addMeal("Lunch"));
            {
                SqlTransaction inner(MDB->ADO_MAIN);
                QVERIFY(inner.isActive());
                QVERIFY(addMeal("Dinner"));
            } // the inner one rolls back alone
            QVERIFY(outer.commit());
        }
        QCOMPARE(MDB->ADO_MAIN.scalar("SELECT group_concat(MEAL_NAME) FROM T_Meal").toString(),
                 QStringLiteral("Lunch"));
        {
            SqlTransaction outer(MDB->ADO_MAIN);
            // Declared after outer, so destroyed before it: the inner commit only hands its work
            // to the outer transaction, whose rollback then drops "Supper" and leaves the count at
            // 1.
            SqlTransaction inner(MDB->ADO_MAIN);
            QVERIFY(addMeal("Supper"));
            QVERIFY(inner.commit());
        } // the outer one rolls back what the inner committed
        QCOMPARE(count("T_Meal"), 1);
        {
            // A transaction must be able to start and commit inside an open read scope; the count
            // going from 1 to 2 shows "Brunch" was kept.
            SqlReadScope scope(MDB->ADO_MAIN);
            SqlTransaction inside(MDB->ADO_MAIN);
            QVERIFY(inside.isActive());
            QVERIFY(addMeal("Brunch"));
            QVERIFY(inside.commit());
        }
        QCOMPARE(count("T_Meal"), 2);
    }

    void a_transaction_that_cannot_start_says_so() {
        SqlDatabase other;
        QVERIFY(other.open(db->path("NORVANE_MAIN.mdb"), testDatabasePassword(),
                           SqlDatabase::OpenMode::ExistingFile));
        QVERIFY(other.beginTransaction()); // holds the write lock
        SqlTransaction blocked(MDB->ADO_MAIN);
        QVERIFY(!blocked.isActive());
        QCOMPARE(MDB->ADO_MAIN.lastError(), QStringLiteral("database is locked"));
        QVERIFY(!blocked.commit());
        other.rollback();
    }

    void queries_are_safe_after_the_connection_closes() {
        // One query stands on a row and the other has not been run, so closing is tried against
        // both states.
        SqlQuery q = MDB->ADO_MAIN.query("SELECT MEAS_NAME FROM T_Meas");
        QVERIFY(q.next());
        SqlQuery other = MDB->ADO_MAIN.query("SELECT 1");
        MDB->ADO_MAIN.close();
        QVERIFY(!q.isValid());
        QVERIFY(!q.next());
        QVERIFY(!q.value(0).isValid());
        QVERIFY(q.columnName(0).isEmpty());
        QVERIFY(!other.exec());
        QVERIFY(!MDB->ADO_MAIN.query("SELECT 1").next());
    }

    void the_nth_write_fails_on_demand() {
        // Writes are counted from here: "one" is the first, "two" the second and refused, "three"
        // the third, which leaves two rows.
        testHooks().failNthWrite(2);
        QVERIFY(addMeal("one"));
        QVERIFY(!addMeal("two"));
        QCOMPARE(meals->lastError(), QStringLiteral("injected write failure"));
        meals->cancel();
        QVERIFY(addMeal("three")); // only the one write fails
        QCOMPARE(count("T_Meal"), 2);
    }

    void a_failed_settings_save_leaves_the_row_whole() {
        const QVariant widths = MDB->ADO_CUST.scalar("SELECT CUST_GRID_WIDTH FROM T_CUST");
        MDB->Cust_Settings.Grid_Width.fill(33);
        testHooks().failNthWrite(1);
        // A successful save takes the stored login count from 0 to 1, so 0 after this failure,
        // with the old widths, shows that no part of the row was written. The failure is then used
        // up, and the same call succeeds.
        QVERIFY(!MDB->Save_Cust_Settings());
        QCOMPARE(MDB->ADO_CUST.scalar("SELECT CUST_GRID_WIDTH FROM T_CUST"), widths);
        QCOMPARE(MDB->ADO_CUST.scalar("SELECT CUST_NUM_LOGINS FROM T_CUST").toInt(), 0);
        QVERIFY(MDB->Save_Cust_Settings());
        QCOMPARE(MDB->ADO_CUST.scalar("SELECT CUST_NUM_LOGINS FROM T_CUST").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTableFaults)
#include "tst_table_faults.moc"
