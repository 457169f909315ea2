// Files of schema version 1 are converted in one transaction with nothing
// lost, and every file the program keeps can be read and checked by the
// stock sqlcipher shell.
#include "data/db_keys.h"
#include "data/schema.h"
#include "data/sql_database.h"
#include "data/test_hooks.h"
#include "data/tmdb.h"
#include "nutrition/conversion_rules.h"
#include "setup/seed_data.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A few rows in every main table, with accented names whose case only the
// old collation folded.
const char* const kMainRows =
    "INSERT INTO T_Meas (MEAS_ID, MEAS_NAME, MEAS_MY_LIST) VALUES"
    " (1, 'gram', 1), (2, 'cup', 1), (3, 'tbsp', 1), (4, 'can', 1), (5, 'Ébullition', 1);"
    "INSERT INTO T_Meas_Conv VALUES (2, 'tbsp', 16), (3, 'cup', 0.0625), (5, 'cup', 0.25);"
    "INSERT INTO T_Pantry (PANTRY_ID, PANTRY_NAME, PANTRY_AMNT, PANTRY_MEAS, PANTRY_COST, NDB_NO)"
    " VALUES (1, 'Crème fraîche', 1, 'cup', 2.5, '01001'), (2, 'Flour', 1, 'gram', 0.89, NULL);"
    "INSERT INTO T_Recipe VALUES (1, 'Pancakes', 4, NULL, 1);"
    "INSERT INTO T_Indg VALUES (1, '1 1/2', 'cup', 1), (1, '2', 'Ébullition', 2);"
    "INSERT INTO T_Meal VALUES (1, 'Breakfast', NULL);"
    "INSERT INTO T_Meal_Child VALUES (1, 1);"
    "INSERT INTO T_Group VALUES (1, 'Weekend', NULL);"
    "INSERT INTO T_Group_Child VALUES (1, 1);";

// The food 01001 is the one the pantry row for Crème fraîche points at through NDB_NO. It has one
// description and two weights, the counts the conversion test expects again afterwards.
const char* const kUsdaRows =
    "INSERT INTO T_DESC VALUES ('01001', 'Butter, salted');"
    "INSERT INTO T_USDA (NDB_No) VALUES ('01001');"
    "INSERT INTO T_WEIGHT VALUES ('01001', 1, 1.0, 'cup', 227.0), ('01001', 2, 0.5, 'tbsp', 14.2);"
    "INSERT INTO T_VERSION VALUES ('SR21');";

// Writes the three files as the first released schema left them.
bool makeVersion1Files(const QString& dir) {
    for (DbKind kind : DbFiles::allKinds()) {
        const QString path = QDir(dir).filePath(DbFiles::fileName(kind));
        QFile::remove(path);
        SqlDatabase db;
        QString error;
        bool ok = db.openWithKey(path, newFileKeyText(testDatabasePassword()),
                                 SqlDatabase::OpenMode::CreateFile) &&
                  Schema::migrateTo(db, kind, 1, &error);
        if (ok)
            ok = kind == DbKind::Cust   ? SeedData::seedCust(db, QStringLiteral("SR21"), &error)
                 : kind == DbKind::Main ? db.exec(QString::fromUtf8(kMainRows))
                                        : db.exec(QString::fromUtf8(kUsdaRows));
        if (!ok) {
            qWarning("cannot make %s: %s", qPrintable(path),
                     qPrintable(error.isEmpty() ? db.lastError() : error));
            return false;
        }
    }
    return true;
}

} // namespace

class TestSchemaMigration : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    int count(SqlDatabase& db, const QString& table) {
        return db.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

    // The stock shell must answer each file as this program reads it: "ok"
    // from the page check, then each table's row count, then a probe's rows.
    void checkWithStockShell(const QString& dir) {
        if (QStandardPaths::findExecutable(QStringLiteral("sqlcipher")).isEmpty())
            QSKIP("the sqlcipher shell is not installed");
        struct ShellCheck {
            QString file, input, answer;
        };
        QList<ShellCheck> checks;
        {
            PasswordSession passwords;
            TMDB mdb(dir, passwords);
            QVERIFY(mdb.DataModuleCreate());
            for (DbKind kind : DbFiles::allKinds()) {
                SqlDatabase& db = kind == DbKind::Main   ? mdb.ADO_MAIN
                                  : kind == DbKind::Usda ? mdb.ADO_USDA
                                                         : mdb.ADO_CUST;
                QString sql = QStringLiteral("PRAGMA integrity_check;\n");
                QString answer = QStringLiteral("ok\n");
                for (const QString& table :
                     db.texts("SELECT name FROM sqlite_master WHERE type = 'table'"))
                    if (table.startsWith("T_")) {
                        sql +=
                            QStringLiteral("SELECT count(*) FROM (SELECT * FROM %1);\n").arg(table);
                        answer += db.scalar("SELECT count(*) FROM " + table).toString() + "\n";
                    }
                const QString probe =
                    kind == DbKind::Main   ? "SELECT MEAS_NAME FROM T_Meas WHERE MEAS_NAME = 'cup';"
                    : kind == DbKind::Usda ? "SELECT Long_Desc FROM T_DESC ORDER BY Long_Desc;"
                                           : "SELECT CUST_DECIMAL_PT FROM T_CUST;";
                for (const QString& row : db.texts(probe))
                    answer += row + "\n";
                checks.append({dir + DbFiles::fileName(kind), sql + probe, answer});
            }
        }
        for (const ShellCheck& check : checks)
            QCOMPARE(runSqlcipherShell(check.file, testDatabasePassword(), check.input), check.answer);
    }

private slots:
    void initTestCase() {
        enterTestMode();
        QVERIFY(folder.isValid());
    }
    void init() { QVERIFY(makeVersion1Files(folder.path())); }
    void cleanup() { testHooks().failNthWrite(0); }

    void an_old_file_is_converted_and_keeps_every_row() {
        PasswordSession passwords;
        TMDB mdb(folder.path(), passwords);
        QVERIFY(mdb.DataModuleCreate());
        QCOMPARE(mdb.ADO_MAIN.schemaVersion(), Schema::currentVersion(DbKind::Main));
        QCOMPARE(mdb.ADO_USDA.schemaVersion(), Schema::currentVersion(DbKind::Usda));
        // The rows the old files were made with.
        const QList<QPair<QString, int>> rows = {
            {"T_Pantry", 2},     {"T_Recipe", 1}, {"T_Indg", 2},       {"T_Meal", 1},
            {"T_Meal_Child", 1}, {"T_Group", 1},  {"T_Group_Child", 1}};
        for (const auto& row : rows)
            QCOMPARE(count(mdb.ADO_MAIN, row.first), row.second);
        QCOMPARE(count(mdb.ADO_USDA, "T_DESC"), 1);
        QCOMPARE(count(mdb.ADO_USDA, "T_WEIGHT"), 2);

        // Case-blind lookups work on the converted names.
        QCOMPARE(mdb.Get_Pantry_ID(QString::fromUtf8("CRÈME FRAÎCHE")), QStringLiteral("1"));
        QCOMPARE(mdb.Meas_In_Recipe(QString::fromUtf8("ébullition")), QStringLiteral("Pancakes"));
        QVERIFY(Can_Convert(mdb, QString::fromUtf8("ÉBULLITION"), "cup"));
        QCOMPARE(mdb.Get_Meal_ID("breakfast"), QStringLiteral("1"));
        QCOMPARE(mdb.Get_Group_ID("WEEKEND"), QStringLiteral("1"));
        QVERIFY(mdb.T_DESC->locate("Long_Desc", "butter, salted"));
        QCOMPARE(mdb.queryMeasNames(false).first(), QStringLiteral("can"));
        // A recipe of an old file has no menu price until one is set.
        QVERIFY(mdb.ADO_MAIN.scalar("SELECT RCPE_MENU_PRICE FROM T_Recipe").isNull());

        // Nothing in any schema names a collation of the program's own.
        for (SqlDatabase* db : {&mdb.ADO_MAIN, &mdb.ADO_USDA, &mdb.ADO_CUST})
            QCOMPARE(
                db->scalar("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%UNICASE%'").toInt(),
                0);
    }

    void a_failed_conversion_changes_nothing_data() {
        QTest::addColumn<int>("failingWrite");
        QTest::newRow("first key") << 1;
        QTest::newRow("a later key") << 8;
    }
    void a_failed_conversion_changes_nothing() {
        QFETCH(int, failingWrite);
        const QString main = folder.filePath("NORVANE_MAIN.mdb");
        const QByteArray before = fileDigest(main);
        testHooks().failNthWrite(failingWrite);
        PasswordSession passwords;
        TMDB mdb(folder.path(), passwords);
        mdb.setTestHooks(&testHooks());
        QVERIFY(!mdb.DataModuleCreate());
        testHooks().failNthWrite(0);
        QCOMPARE(fileDigest(main), before);
        // Opened again, the conversion runs whole.
        TMDB again(folder.path(), passwords);
        QVERIFY(again.DataModuleCreate());
        QCOMPARE(again.Get_Pantry_ID("flour"), QStringLiteral("2"));
    }

    void the_stock_shell_reads_and_checks_converted_files() {
        checkWithStockShell(folder.path() + "/");
    }

    void the_stock_shell_reads_and_checks_fresh_files() {
        // These files come from TestDatabases in a folder of their own, so the version 1 files
        // made by init play no part here.
        TestDatabases fresh;
        checkWithStockShell(fresh.dir());
    }
};

QTEST_GUILESS_MAIN(TestSchemaMigration)
#include "tst_schema_migration.moc"
