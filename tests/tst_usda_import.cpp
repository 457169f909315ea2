// The USDA importer on small fixtures of both releases, its refusals, and
// the full SR21 release when its files are at hand.
#include "data/db_files.h"
#include "data/db_table.h"
#include "data/sql_database.h"
#include "test_support.h"
#include "usda/usda_import.h"
#include "usda_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Vitamin D comes before vitamin K in SR28; the importer must map by name.
const QByteArray kCheeseSr28 =
    "~01009~^~CHEESE,CHEDDAR~^37.02^404^22.87^33.31^3.71^3.09^0.0^0.48^710^0.14^27^455^76^653^3.64^"
    "0.030^0.027^28.5^0.0^0.029^0.428^0.059^0.413^0.066^27^0^27^27^16.5^1.10^1242^330^324^0^85^0^0^"
    "0^"
    "0.71^0.6^24^2.4^18.764^8.428^1.433^99^28.35^~1 oz~^132^~1 cup, diced~^0\r\n";
// Both foods are described here although each ABBREV fixture holds one, so the same text serves
// the SR21 and the SR28 row. The wording differs on purpose: ABBREV has CHEESE,CHEDDAR while this
// has "Cheese, cheddar", which shows from which file the stored description came.
const QByteArray kFoodDes =
    "~01001~^~0100~^~Butter, salted~^~BUTTER,WITH SALT~^~~^~~^~Y~^~~^0^~~^6.38^4.27^8.79^3.87\r\n"
    "~01009~^~0100~^~Cheese, cheddar~^~CHEESE,CHEDDAR~^~~^~~^~Y~^~~^0^~~^6.38^4.27^8.79^3.87\r\n";
// Seven fields a line, the last two empty. The amount .5 has no leading zero, so the read-back
// test can tell a number from copied text.
const QByteArray kWeight = "~01001~^1^1^~cup~^227^^\r\n~01001~^2^.5^~tbsp~^14.2^^\r\n"
                           "~01009~^1^1^~oz~^28.35^^\r\n";

// WriteOnly truncates, so a fixture replaces whatever an earlier test left under the same name. A
// failed open aborts the whole run, since the importer would otherwise be tested against stale or
// absent input.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // The QFile destructor flushes and closes the file on return, before the importer opens it.
    file.write(bytes);
}

} // namespace

// Each test writes the three release files to one directory, has UsdaImport::build make a database
// in another, and then checks either the error or the database, read back through SqlDatabase and
// DbTable. The directories live as long as the test object; the source files are overwritten and
// the target file is removed between tests.
class TestUsdaImport : public QObject {
    Q_OBJECT

    QTemporaryDir source;
    // Kept apart from the source files, so that a refused import can be checked by asking for an
    // empty directory.
    QTemporaryDir target;

    QString targetFile() const { return target.filePath(DbFiles::fileName(DbKind::Usda)); }
    // Rewrites all three files on every call, so a test that varies one of them never meets the
    // altered version of another from the row before.
    void writeSource(const QByteArray& abbrev, const QByteArray& foodDes = kFoodDes,
                     const QByteArray& weight = kWeight) {
        write(source.filePath("ABBREV.txt"), abbrev);
        write(source.filePath("FOOD_DES.txt"), foodDes);
        write(source.filePath("WEIGHT.txt"), weight);
    }

private slots:
    void initTestCase() { enterTestMode(); }
    // Runs after each data row as well. Without it a database built by one test would still be
    // there when the refusal rows check that the directory is empty.
    void cleanup() { QFile::remove(targetFile()); }

    void both_layouts_map_columns_by_name_data() {
        QTest::addColumn<QByteArray>("abbrev");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("ndbNo");
        QTest::addColumn<QString>("longDesc");
        QTest::addColumn<QString>("vitaminK");
        QTest::addColumn<QString>("cholesterol");
        QTest::newRow("SR21") << kButterSr21 << "SR21"
                              << "01001"
                              << "Butter, salted"
                              << "7"
                              << "215";
        QByteArray sr28 = kCheeseSr28;
        QTest::newRow("SR28") << sr28 << "SR28"
                              << "01009"
                              << "Cheese, cheddar"
                              << "2.4"
                              << "99";
    }
    void both_layouts_map_columns_by_name() {
        QFETCH(QByteArray, abbrev);
        QFETCH(QString, layout);
        QFETCH(QString, ndbNo);
        writeSource(abbrev);
        const UsdaImportResult result =
            UsdaImport::build(source.path(), targetFile(), testDatabasePassword());
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.layout, layout);
        // Foods are counted from ABBREV: FOOD_DES describes two, yet the result is 1.
        QCOMPARE(result.foods, 1);

        SqlDatabase db;
        QVERIFY(db.open(targetFile(), testDatabasePassword(), SqlDatabase::OpenMode::ExistingFile));
        DbTable desc(db, {"T_DESC", "Long_Desc_KEY, rowid", {}});
        DbTable usda(db, {"T_USDA", "rowid", "NDB_No"});
        QVERIFY(desc.open() && usda.open());
        // From here on usda follows desc by NDB_No. The locate below moves only desc, and the
        // nutrient values are read with no search in usda itself.
        usda.setMaster(&desc, "NDB_No");
        // The column is written in lower case here and in capitals below, so field names have to
        // match in any case.
        QVERIFY(desc.locate("ndb_no", ndbNo));
        QTEST(desc.text("LONG_DESC"), "longDesc");
        QTEST(usda.text("VIT_K"), "vitaminK");
        QTEST(usda.text("CHOLESTERL"), "cholesterol");
        // No version was passed to build, so the layout name is stored; the next test passes "SR21
        // test" and expects that instead.
        QCOMPARE(db.scalar("SELECT VERSION FROM T_VERSION").toString(), layout);
    }

    void weights_read_back_as_a_person_wrote_them() {
        writeSource(kButterSr21);
        QVERIFY(UsdaImport::build(source.path(), targetFile(), testDatabasePassword(), "SR21 test").ok);
        SqlDatabase db;
        QVERIFY(db.open(targetFile(), testDatabasePassword(), SqlDatabase::OpenMode::ExistingFile));
        // Ordered by food and then Seq, which makes the cup of 01001 the first row and its tbsp
        // the second.
        DbTable weight(db, {"T_WEIGHT", "NDB_No, Seq, rowid", {}});
        QVERIFY(weight.open());
        QCOMPARE(weight.text("Amount") + " " + weight.text("Msre_Desc") + " = " +
                     weight.text("Gm_Wgt"),
                 QStringLiteral("1 cup = 227"));
        QVERIFY(weight.next());
        QCOMPARE(weight.text("Amount"), QStringLiteral("0.5"));
        QCOMPARE(weight.text("Gm_Wgt"), QStringLiteral("14.2"));
        QCOMPARE(db.scalar("SELECT VERSION FROM T_VERSION").toString(),
                 QStringLiteral("SR21 test"));
        // An empty field is an unknown value.
        QVERIFY(db.scalar("SELECT count(*) FROM T_WEIGHT WHERE Amount IS NULL").toInt() == 0);
    }

    void bad_sources_name_file_and_line_and_leave_nothing_behind_data() {
        QTest::addColumn<QByteArray>("abbrev");
        QTest::addColumn<QByteArray>("weight");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown layout") << QByteArray("~1~^~A~^3\r\n") << kWeight
                                        << "ABBREV.txt line 1: unknown layout with 3 fields "
                                           "(known: SR21 with 51, SR28 with 53)";
        QTest::newRow("truncated last line")
            << kButterSr21 + kButterSr21.left(60) << kWeight
            << "ABBREV.txt line 2: expected 51 fields, found 9 (the line is cut short)";
        QTest::newRow("short weight line") << kButterSr21 << QByteArray("~01001~^1^1^~cup~\r\n")
                                           << "WEIGHT.txt line 1: expected 7 fields, found 4";
        QTest::newRow("not a number") << kButterSr21 << QByteArray("~01001~^1^one^~cup~^227^^\r\n")
                                      << "WEIGHT.txt line 1: Amount is not a number: one";
        QTest::newRow("infinity is no number")
            << kButterSr21 << QByteArray("~01001~^1^inf^~cup~^227^^\r\n")
            << "WEIGHT.txt line 1: Amount is not a number: inf";
        QTest::newRow("negative infinity is no number")
            << QByteArray(kButterSr21).replace("^15.87^", "^-INF^") << kWeight
            << "ABBREV.txt line 1: Water is not a number: -INF";
        QTest::newRow("nan is no number")
            << kButterSr21 << QByteArray("~01001~^1^1^~cup~^nan^^\r\n")
            << "WEIGHT.txt line 1: Gm_Wgt is not a number: nan";
        // The second copy fails only after the first has been taken in, so this row also checks
        // that a build already under way is cleared up. SQLite's own message is passed on behind
        // the file and line.
        QTest::newRow("a repeated food number")
            << kButterSr21 + kButterSr21 << kWeight
            << "ABBREV.txt line 2: UNIQUE constraint failed: T_DESC.NDB_No";
        QTest::newRow("empty file") << QByteArray() << kWeight << "ABBREV.txt: the file is empty";
    }
    void bad_sources_name_file_and_line_and_leave_nothing_behind() {
        QFETCH(QByteArray, abbrev);
        QFETCH(QByteArray, weight);
        QFETCH(QString, expected);
        writeSource(abbrev, kFoodDes, weight);
        const UsdaImportResult result =
            UsdaImport::build(source.path(), targetFile(), testDatabasePassword());
        QVERIFY(!result.ok);
        QCOMPARE(result.error, expected);
        // Looks at the directory and not just at targetFile(), so a work file left under another
        // name fails the test too.
        QVERIFY(QDir(target.path()).entryList(QDir::Files).isEmpty());
    }

    void a_missing_file_is_named() {
        // A directory of its own, because the shared source may still hold an ABBREV.txt from an
        // earlier test.
        QTemporaryDir partial; // the other two files of the release are there
        write(partial.filePath("FOOD_DES.txt"), kFoodDes);
        write(partial.filePath("WEIGHT.txt"), kWeight);
        const UsdaImportResult result =
            UsdaImport::build(partial.path(), targetFile(), testDatabasePassword());
        QVERIFY(!result.ok);
        QCOMPARE(result.error, QStringLiteral("ABBREV.txt: cannot be read"));
        QVERIFY(!QFile::exists(targetFile()));
    }

    void the_full_sr21_release() {
        const QString sr21 = qEnvironmentVariable("NORVANE_USDA_SR21_DIR");
        // Only ABBREV.txt is looked for; a directory lacking one of the other files fails the test
        // instead of skipping it.
        if (sr21.isEmpty() || !QFile::exists(sr21 + "/ABBREV.txt"))
            QSKIP("the SR21 files are not at hand (NORVANE_USDA_SR21_DIR)");
        const UsdaImportResult result = UsdaImport::build(sr21, targetFile(), testDatabasePassword());
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.foods, 7413);
        QCOMPARE(result.weights, 13087);

        SqlDatabase db;
        QVERIFY(db.open(targetFile(), testDatabasePassword(), SqlDatabase::OpenMode::ExistingFile));
        QCOMPARE(db.scalar("SELECT count(*) FROM T_DESC").toInt(), 7413);
        DbTable desc(db, {"T_DESC", "Long_Desc_KEY, rowid", {}});
        DbTable usda(db, {"T_USDA", "rowid", "NDB_No"});
        DbTable weight(db, {"T_WEIGHT", "NDB_No, Seq, rowid", "NDB_No"});
        QVERIFY(desc.open() && usda.open() && weight.open());
        usda.setMaster(&desc, "NDB_No");
        // Makes a chain: desc moves usda, and usda moves weight. One locate in desc therefore sets
        // all three on the same food.
        weight.setMaster(&usda, "NDB_No");
        QVERIFY(desc.locate("Long_Desc", "BUTTER, SALTED"));
        QCOMPARE(desc.text("NDB_No"), QStringLiteral("01001"));
        QCOMPARE(usda.text("WATER"), QStringLiteral("15.87"));
        QCOMPARE(usda.text("ENERG_KCAL"), QStringLiteral("717"));
        // The plus sign means that this column name has to be quoted wherever it appears in SQL.
        QCOMPARE(usda.text("LUT+ZEA"), QStringLiteral("0"));
        QCOMPARE(usda.text("FA_SAT"), QStringLiteral("51.368"));
        // Counts the weights of the current food, not the 13087 of the whole table.
        QCOMPARE(weight.count(), 4);
        QStringList lines;
        for (bool more = weight.first(); more; more = weight.next())
            lines << weight.text("Amount") + " " + weight.text("Msre_Desc") + " = " +
                         weight.text("Gm_Wgt");
        QCOMPARE(lines.first(), QStringLiteral("1 cup = 227"));
        // The third weight by Seq. Its text contains quotes, a comma and a slash, which have to
        // come through the import unchanged.
        QCOMPARE(lines.at(2), QStringLiteral("1 pat (1\" sq, 1/3\" high) = 5"));
    }
};

// Runs on a QCoreApplication, so the importer is tested without a display.
QTEST_GUILESS_MAIN(TestUsdaImport)
#include "tst_usda_import.moc"
