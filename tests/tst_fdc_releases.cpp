// FoodData Central Foundation and Branded Foods, alone, in a Full Download
// folder and loaded beside SR Legacy: the rows each food makes, the keys of
// foods without an NDB number, files out of food order, the progress told,
// and bad input refused by file, line and reason with the old file kept.
#include "data/db_files.h"
#include "data/db_names.h"
#include "data/sql_database.h"
#include "test_support.h"
#include "usda/fdc_source.h"
#include "usda/usda_import.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <algorithm>

namespace {

// Replaces a file that is already there, which reverseRows relies on. Failure ends the whole
// program, since a test with half its input would only mislead.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

// Nutrient ids as FDC numbers them, with their SR numbers: protein, fat,
// energy, sodium, and one we do not keep.
const QByteArray kNutrients = "\"id\",\"name\",\"unit_name\",\"nutrient_nbr\",\"rank\"\n"
                              "\"1003\",\"Protein\",\"G\",\"203\",\"600\"\n"
                              "\"1004\",\"Total lipid (fat)\",\"G\",\"204\",\"800\"\n"
                              "\"1008\",\"Energy\",\"KCAL\",\"208\",\"300\"\n"
                              "\"1093\",\"Sodium, Na\",\"MG\",\"307\",\"5800\"\n"
                              "\"2000\",\"Sugars, total\",\"G\",\"269.3\",\"1500\"\n"
                              "\"2047\",\"Energy (Atwater General Factors)\",\"KCAL\",\"957\","
                              "\"280\"\n"
                              "\"2048\",\"Energy (Atwater Specific Factors)\",\"KCAL\",\"958\","
                              "\"290\"\n";
// Unit 9999 is the undetermined one: the SR Legacy portion that uses it gives its measure in the
// modifier column instead.
const QByteArray kUnits = "\"id\",\"name\"\n\"1000\",\"cup\"\n\"9999\",\"undetermined\"\n";
const QByteArray kFoodHeader =
    "\"fdc_id\",\"data_type\",\"description\",\"food_category_id\",\"publication_date\"\n";
// Each record must have as many fields as its header, eleven here, or the import refuses the file.
// When a column is added, valueRow has to grow with it.
const QByteArray kValueHeader = "\"id\",\"fdc_id\",\"nutrient_id\",\"amount\",\"data_points\","
                                "\"derivation_id\",\"min\",\"max\",\"median\",\"footnote\","
                                "\"min_year_acquired\"\n";
const QByteArray kPortionHeader = "\"id\",\"fdc_id\",\"seq_num\",\"amount\",\"measure_unit_id\","
                                  "\"portion_description\",\"modifier\",\"gram_weight\","
                                  "\"data_points\",\"footnote\",\"min_year_acquired\"\n";
// Twenty columns. The import looks for its columns by name, as the refusal of a header without
// "gtin_upc" shows, and the fixture rows fill the unused ones with empty fields.
const QByteArray kBrandHeader =
    "\"fdc_id\",\"brand_owner\",\"brand_name\",\"subbrand_name\",\"gtin_upc\","
    "\"ingredients\",\"not_a_significant_source_of\",\"serving_size\",\"serving_size_unit\","
    "\"household_serving_fulltext\",\"branded_food_category\",\"data_source\","
    "\"package_weight\",\"modified_date\",\"available_date\",\"market_country\","
    "\"discontinued_date\",\"preparation_state_code\",\"trade_channel\",\"short_description\"\n";

// The amount is passed as text so that it reaches the file digit for digit and can also be empty,
// as for the salt in a later test. Six quoted fields and the five empty ones after them make up
// the header's eleven.
QByteArray valueRow(int id, int fdcId, int nutrient, const char* amount) {
    return QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\",\"\",\"\",,,,,\n")
        .arg(id)
        .arg(fdcId)
        .arg(nutrient)
        .arg(QString::fromLatin1(amount))
        .toUtf8();
}

// A Branded Foods download: a food with its brand name and barcode, one
// whose brand is only its owner and which has no barcode, a description
// quoted with a comma and a line end in it, and a nutrient missing.
void writeBranded(const QString& folder) {
    // The third food has a data type that the import does not take, so neither it nor its nutrient
    // row may show up in the result. The second description has doubled quotes and a line end
    // inside its quotes, so one record covers two lines.
    write(folder + "/food.csv",
          kFoodHeader + "\"2000001\",\"branded_food\",\"Spaghetti\",\"\",\"2024-04-18\"\n"
                        "\"2000002\",\"branded_food\",\"Oat drink, \"\"barista\"\"\nedition\","
                        "\"\",\"2024-04-18\"\n"
                        "\"2000003\",\"sub_sample_food\",\"Not ours\",\"\",\"2019-01-01\"\n");
    // The pasta's serving is in grams and the drink's in millilitres, and only the first can
    // become a weight. The drink's brand name is empty, so its owner is used in the description.
    write(folder + "/branded_food.csv",
          kBrandHeader +
              "\"2000001\",\"Barilla G. e R. Fratelli S.p.A.\",\"BARILLA\",\"\",\"076808280081\","
              "\"SEMOLINA, DURUM WHEAT FLOUR\",\"\",\"56\",\"g\",\"2 oz\",\"Pasta by Shape & "
              "Type\",\"GDSN\",\"\",\"2024-01-01\",\"2024-04-18\",\"United States\",\"\",\"\","
              "\"\",\"\"\n"
              "\"2000002\",\"Oatly AB\",\"\",\"\",\"\",\"WATER, OATS\",\"\",\"240\",\"ml\","
              "\"1 cup\",\"Plant Based Milk\",\"LI\",\"\",\"2024-01-01\",\"2024-04-18\","
              "\"United States\",\"\",\"\",\"\",\"\"\n");
    write(folder + "/nutrient.csv", kNutrients);
    // This release has no food_portion.csv or measure_unit.csv; its one weight comes from a
    // serving size. Row 8 belongs to the food that is left out and lies after the last food
    // wanted, which matters for the count of rows read.
    write(folder + "/food_nutrient.csv",
          kValueHeader + valueRow(1, 2000001, 1003, "12.5") + valueRow(2, 2000001, 1004, "1.79") +
              valueRow(3, 2000001, 1008, "357") + valueRow(4, 2000001, 2000, "3.57") +
              valueRow(5, 2000002, 1003, "1.25") + valueRow(6, 2000002, 1008, "58") +
              valueRow(7, 2000002, 1093, "42") + valueRow(8, 2000003, 1003, "9"));
}

// SR Legacy and Foundation Foods in one folder, as the Full Download has
// them: butter in both (the Foundation analysis is kept), a Foundation food
// without an NDB number, and a branded food.
void writeFullDownload(const QString& folder) {
    // The foods stand in order of fdc_id, which is not the order of their keys.
    // files_out_of_food_order_import_the_same_rows turns this order round.
    write(folder + "/food.csv",
          kFoodHeader + "\"173410\",\"sr_legacy_food\",\"Butter, salted\",\"1\",\"2019-04-01\"\n"
                        "\"173411\",\"sr_legacy_food\",\"Carrots, raw\",\"11\",\"2019-04-01\"\n"
                        "\"321358\",\"foundation_food\",\"Butter, salted (analysed)\",\"1\","
                        "\"2023-10-26\"\n"
                        "\"747447\",\"foundation_food\",\"Broccoli, raw\",\"11\",\"2023-10-26\"\n"
                        "\"2000001\",\"branded_food\",\"Spaghetti\",\"\",\"2024-04-18\"\n");
    // NDB numbers are written without leading zeros here; the import pads them to five digits, so
    // 1001 becomes the key 01001.
    write(folder + "/sr_legacy_food.csv",
          "\"fdc_id\",\"NDB_number\"\n\"173410\",\"1001\"\n\"173411\",\"11124\"\n");
    // Butter has the same NDB number as in SR Legacy, which is what marks the two as one food. The
    // broccoli's is empty, so its key is made from its fdc_id.
    write(folder + "/foundation_food.csv", "\"fdc_id\",\"NDB_number\",\"footnote\"\n"
                                           "\"321358\",\"1001\",\"\"\n\"747447\",\"\",\"\"\n");
    write(folder + "/branded_food.csv",
          kBrandHeader + "\"2000001\",\"Barilla\",\"BARILLA\",\"\",\"076808280081\",\"\",\"\","
                         "\"56\",\"g\",\"\",\"Pasta\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\n");
    write(folder + "/nutrient.csv", kNutrients);
    write(folder + "/measure_unit.csv", kUnits);
    // Energy comes in three forms. The broccoli has only the Atwater ones, general 39 and specific
    // 31, and gets 31. The spaghetti has a general 350 before its own number 208 with 357, and
    // gets 357, so the first value read must not simply stay.
    write(folder + "/food_nutrient.csv",
          kValueHeader + valueRow(1, 173410, 1003, "0.85") + valueRow(2, 173411, 1003, "0.93") +
              valueRow(3, 321358, 1003, "0.9") + valueRow(4, 747447, 1003, "2.57") +
              valueRow(6, 747447, 2047, "39") + valueRow(7, 747447, 2048, "31") +
              valueRow(8, 2000001, 1003, "12.5") + valueRow(9, 2000001, 2047, "350") +
              valueRow(10, 2000001, 1008, "357"));
    // The measure is built from unit and description: cup with "chopped" becomes "cup, chopped".
    // The butter has a portion in each release, 227 and 225 grams, so the weight shows which
    // release was used.
    write(folder + "/food_portion.csv",
          kPortionHeader + "\"1\",\"173410\",\"1\",\"1\",\"9999\",\"\",\"cup\",\"227\",,,\n"
                           "\"2\",\"321358\",\"1\",\"1\",\"1000\",\"\",\"\",\"225\",,,\n"
                           "\"3\",\"747447\",\"1\",\"1\",\"1000\",\"chopped\",\"\",\"91\",,,\n");
}

// Every row the statements read from the file, as text.
QStringList rowsOf(const QString& file, const QStringList& statements) {
    // ExistingFile is asked for because the helper only reads what a build has left. Failure to
    // open comes back as a row, so the comparison shows the reason in place of an empty list.
    SqlDatabase db;
    if (!db.open(file, testDatabasePassword(), SqlDatabase::OpenMode::ExistingFile))
        return {"cannot open"};
    QStringList rows;
    for (const QString& sql : statements) {
        SqlQuery q = db.query(sql);
        while (q.next()) {
            QStringList values;
            // An empty column is written as "null" to tell it from an empty text: the drink's
            // missing brand name and barcode are empty texts and show as "|||".
            for (int column = 0; column < q.columnCount(); ++column)
                values << (q.value(column).isNull() ? QStringLiteral("null")
                                                    : q.value(column).toString());
            rows << values.join('|');
        }
        // An SQL error is added as a row of its own, or a failed statement would look just like an
        // empty table.
        if (!q.error().isEmpty())
            rows << q.error();
    }
    return rows;
}

// Every row of the food tables, in key order: only the columns that hold
// something in these fixtures (protein, fat, energy, sodium).
QStringList rowsOf(const QString& file) {
    // The statements run in this order and their rows are joined into one list, so the
    // descriptions come first and a test can cut them off with mid. Keys are sorted as text:
    // "1002000001" comes before "11124".
    return rowsOf(file,
                  {QStringLiteral("SELECT NDB_No, Long_Desc FROM T_DESC ORDER BY NDB_No"),
                   QStringLiteral("SELECT NDB_No, PROTEIN, LIPID_TOT, ENERG_KCAL, SODIUM FROM "
                                  "T_USDA ORDER BY NDB_No"),
                   QStringLiteral("SELECT NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt FROM T_WEIGHT"
                                  " ORDER BY NDB_No, Seq"),
                   QStringLiteral("SELECT * FROM %1 ORDER BY NDB_No").arg(DbNames::kBrand)});
}

// The file's lines in another order: the header first, the rest reversed.
void reverseRows(const QString& path) {
    // Lines are cut at each line end, so this suits only files with none inside a quoted field.
    // The full download's files qualify; the branded food.csv would be torn apart.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QList<QByteArray> lines = file.readAll().split('\n');
    // Closed before write opens the same path again and empties it.
    file.close();
    lines.removeLast(); // after the last line end
    std::reverse(lines.begin() + 1, lines.end());
    write(path, lines.join('\n') + '\n');
}

} // namespace

// The tests build fixture releases into one target file and read its tables back. The target
// folder outlives each test, so a build here often replaces the file of the test before it, and
// the refusal tests need that folder to hold no other database.
class TestFdcReleases : public QObject {
    Q_OBJECT

    QTemporaryDir target;
    QString targetFile() const { return target.filePath(DbFiles::fileName(DbKind::Usda)); }

private slots:
    void initTestCase() { enterTestMode(); }

    void branded_foods_carry_their_brand_barcode_and_serving() {
        QTemporaryDir branded;
        writeBranded(branded.path());
        const UsdaImportResult result =
            UsdaImport::build(branded.path(), targetFile(), testDatabasePassword());
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.layout, QStringLiteral("Branded"));
        // The rows come table by table: descriptions, nutrients, weights, brands. A description is
        // the food's text with its brand name, or its owner when that is empty. A nutrient the
        // food does not give is null and not 0, as the pasta's sodium is.
        QCOMPARE(rowsOf(targetFile()),
                 QStringList({
                     "1002000001|Spaghetti, BARILLA",
                     "1002000002|Oat drink, \"barista\"\nedition, Oatly AB",
                     "1002000001|12.5|1.79|357|null",
                     "1002000002|1.25|null|58|42",
                     // a serving in grams is a weight; one in millilitres is not
                     "1002000001|1|1|serving, 2 oz|56",
                     "1002000001|Barilla G. e R. Fratelli S.p.A.|BARILLA|076808280081|56|g|2 oz|"
                     "Pasta by Shape & Type",
                     "1002000002|Oatly AB|||240|ml|1 cup|Plant Based Milk",
                 }));
        SqlDatabase db;
        QVERIFY(db.open(targetFile(), testDatabasePassword(), SqlDatabase::OpenMode::ExistingFile));
        // The version joins the kind of release to the publication date of its foods. The food
        // left out is dated 2019 and does not show in it.
        QCOMPARE(db.scalar("SELECT VERSION FROM T_VERSION").toString(),
                 QStringLiteral("Branded 2024-04-18"));
        // The key is 1000000000 plus the fdc_id: 2000001 becomes 1002000001. With ten digits it
        // cannot meet an NDB number, which has five at most.
        QCOMPARE(FdcSource::fdcKey(2000001), QStringLiteral("1002000001"));
    }

    void a_full_download_keeps_ndb_numbers_and_the_newer_analysis() {
        QTemporaryDir full;
        writeFullDownload(full.path());
        const UsdaImportResult result =
            UsdaImport::build(full.path(), targetFile(), testDatabasePassword());
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.layout, QStringLiteral("SR Legacy + Foundation + Branded"));
        // The butter is Foundation's throughout: description, protein 0.9 and the cup of 225
        // grams. Nothing is left of SR Legacy's 0.85 and 227. The spaghetti has no household text,
        // so its weight is called plain "serving".
        QCOMPARE(rowsOf(targetFile()),
                 QStringList({
                     "01001|Butter, salted (analysed)",
                     "1000747447|Broccoli, raw",
                     "1002000001|Spaghetti, BARILLA",
                     "11124|Carrots, raw",
                     "01001|0.9|null|null|null",
                     // energy by Atwater's specific factors when 208 is not given
                     "1000747447|2.57|null|31|null",
                     "1002000001|12.5|null|357|null",
                     "11124|0.93|null|null|null",
                     "01001|1|1|cup|225",
                     "1000747447|1|1|cup, chopped|91",
                     "1002000001|1|1|serving|56",
                     "1002000001|Barilla|BARILLA|076808280081|56|g||Pasta",
                 }));
    }

    // Foundation Foods give sugars and carbohydrate under FDC's own numbers
    // (269.3, 205.2) and energy by Atwater's factors: each fills SR's column
    // unless the food gives SR's own number too, whatever the row order.
    void nutrients_measured_another_way_fill_the_sr_columns() {
        QTemporaryDir foundation;
        const QString folder = foundation.path();
        // The three foods stand for three cases: the apple has only the other measures, the honey
        // has both kinds, and the salt has a nutrient row without an amount.
        write(folder + "/food.csv",
              kFoodHeader + "\"100\",\"foundation_food\",\"Apple, raw\",\"9\",\"2023-10-26\"\n"
                            "\"200\",\"foundation_food\",\"Honey\",\"19\",\"2023-10-26\"\n"
                            "\"300\",\"foundation_food\",\"Salt\",\"2\",\"2023-10-26\"\n");
        write(folder + "/foundation_food.csv", "\"fdc_id\",\"NDB_number\",\"footnote\"\n"
                                               "\"100\",\"9003\",\"\"\n\"200\",\"19296\",\"\"\n"
                                               "\"300\",\"\",\"\"\n");
        // Total sugars are listed here as "269.30" and in the common list as "269.3". Both must be
        // taken for the same nutrient, so the number counts and not its spelling. Added sugars,
        // 539, are something else and must not fill the total.
        write(folder + "/nutrient.csv",
              kNutrients + "\"1005\",\"Carbohydrate, by difference\",\"G\",\"205\",\"1110\"\n"
                           "\"1050\",\"Carbohydrate, by summation\",\"G\",\"205.2\",\"1120\"\n"
                           "\"1063\",\"Sugars, Total\",\"G\",\"269.30\",\"1510\"\n"
                           "\"1235\",\"Sugars, added\",\"G\",\"539\",\"1540\"\n");
        write(folder + "/measure_unit.csv", kUnits);
        // Only a header: a release may have a portion file without any portions.
        write(folder + "/food_portion.csv", kPortionHeader);
        // 2000 is 269.3 in this fixture's nutrient list as well.
        write(folder + "/food_nutrient.csv",
              kValueHeader + valueRow(1, 100, 1050, "13.8") + valueRow(2, 100, 1063, "10.4") +
                  valueRow(3, 100, 2048, "61") + valueRow(4, 200, 1050, "82.1") +
                  valueRow(5, 200, 1005, "82.4") + valueRow(6, 200, 1235, "0") +
                  valueRow(7, 200, 2047, "300") + valueRow(8, 200, 1008, "304") +
                  valueRow(9, 200, 2048, "302") + valueRow(10, 300, 1063, ""));
        const UsdaImportResult result = UsdaImport::build(folder, targetFile(), testDatabasePassword());
        QVERIFY2(result.ok, qPrintable(result.error));
        const QStringList rows = rowsOf(
            targetFile(),
            {"SELECT NDB_No, CARBOHYDRT, SUGAR_TOT, ENERG_KCAL FROM T_USDA ORDER BY NDB_No"});
        // The honey gives 82.1 before its own 82.4, and 304 between two other energies, so neither
        // first nor last place decides. Its only sugar row is for added sugars, and the total
        // stays null. The salt's empty amount gives null as well.
        QCOMPARE(rows, QStringList({"09003|13.8|10.4|61",
                                    // SR's numbers win over the other measures
                                    "1000000300|null|null|null", "19296|82.4|null|304"}));
    }

    // Files in any order import the rows that files in food order do.
    void files_out_of_food_order_import_the_same_rows() {
        QTemporaryDir sorted, shuffled, other;
        writeFullDownload(sorted.path());
        writeFullDownload(shuffled.path());
        // Turned round, Foundation's butter comes before SR Legacy's. It must still win, so the
        // choice cannot rest on which row is read last. The other files keep their order.
        for (const char* name : {"food.csv", "food_nutrient.csv", "food_portion.csv"})
            reverseRows(shuffled.filePath(name));
        // Kept out of the target folder, where the refusal tests expect a single database file.
        const QString sortedFile = other.filePath("sorted.mdb");
        QVERIFY(UsdaImport::build(sorted.path(), sortedFile, testDatabasePassword()).ok);
        const UsdaImportResult result =
            UsdaImport::build(shuffled.path(), targetFile(), testDatabasePassword());
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(rowsOf(targetFile()), rowsOf(sortedFile));
    }

    // Several releases in one file, each food once: from the first that holds it.
    void releases_load_together_and_each_food_once() {
        QTemporaryDir full, branded;
        writeFullDownload(full.path());
        writeBranded(branded.path());
        QStringList told;
        // The order of the folders matters: a food already loaded from an earlier release is
        // passed over in a later one. The callback is given the release's folder, the percentage
        // reached and the rows read so far in that release.
        const UsdaImportResult result = UsdaImport::build(
            {full.path(), branded.path()}, targetFile(), testDatabasePassword(), QString(),
            [&](const QString& folder, int percent, qint64 rows) {
                told << QStringLiteral("%1 %2% %3")
                            .arg(folder == full.path() ? "full" : "branded")
                            .arg(percent)
                            .arg(rows);
            });
        QVERIFY2(result.ok, qPrintable(result.error));
        // Four foods from the full download, its two butters being one, and the drink from the
        // branded release.
        QCOMPARE(result.foods, 5);
        QCOMPARE(result.skipped, 1); // the spaghetti, in both
        // Each release adds its own kinds, so "Branded" stands here twice.
        QCOMPARE(result.layout, QStringLiteral("SR Legacy + Foundation + Branded + Branded"));
        const QStringList rows = rowsOf(targetFile());
        QCOMPARE(rows.mid(0, 5), QStringList({"01001|Butter, salted (analysed)",
                                              "1000747447|Broccoli, raw",
                                              "1002000001|Spaghetti, BARILLA",
                                              "1002000002|Oat drink, \"barista\"\nedition, Oatly AB",
                                              "11124|Carrots, raw"}));
        // Each tenth told once per release, the last with the rows read:
        // foods, nutrient rows, portions, brands (a nutrient row after the
        // last food is never reached).
        QCOMPARE(told.last(), QStringLiteral("branded 100% 12"));
        // The 18 rows are 5 foods, 9 nutrient rows, 3 portions and 1 brand. The branded release's
        // 12 are 3 foods, counting the one left out, 7 of its 8 nutrient rows and 2 brands.
        QVERIFY2(told.contains("full 100% 18"), qPrintable(told.join(", ")));
        // Takes the second word of each line, the percentage. If the set made from them is as
        // large as the list, no percentage was told twice.
        QStringList percents;
        for (const QString& line : told.filter("branded"))
            percents << line.section(' ', 1, 1);
        QCOMPARE(percents.last(), QStringLiteral("100%"));
        QCOMPARE(percents.size(), QSet<QString>(percents.cbegin(), percents.cend()).size());
    }

    // The tool loads two releases into a folder's USDA file and says how far
    // it is, what it loaded and what it passed over.
    void the_tool_loads_several_releases_and_tells_its_progress() {
        TestDatabases folder;
        QTemporaryDir full, branded;
        writeFullDownload(full.path());
        writeBranded(branded.path());
        QProcess tool;
        // Runs the real program, which must have been built into the same folder as this test.
        // Repeating --usda-source names several releases, and they load in that order.
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/norvane-db"),
                   QStringList{"import-usda", "--dir", folder.dir(), "--usda-source", full.path(),
                               "--usda-source", branded.path()});
        QVERIFY(tool.waitForFinished(60000));
        // Compared before the exit code so that a failing run shows its own error text and not
        // merely a number.
        QCOMPARE(QString::fromUtf8(tool.readAllStandardError()), QString());
        QCOMPARE(tool.exitCode(), 0);
        // A line at each tenth of food.csv reached, with the rows read so
        // far (tiny files leap over some tenths).
        const QString shown = QString::fromUtf8(tool.readAllStandardOutput());
        // Split into lines so that a failure points to the first line that differs. The 3 weights
        // are those of butter, broccoli and spaghetti; the drink's 240 ml make none. The three
        // paths are put in by one call to arg, so a percent sign in a path is not taken for a
        // place marker.
        QCOMPARE(shown.split('\n'),
                 QStringLiteral("%1: 30% (1 rows read)\n"
                                "%1: 50% (2 rows read)\n"
                                "%1: 60% (6 rows read)\n"
                                "%1: 80% (9 rows read)\n"
                                "%1: 100% (18 rows read)\n"
                                "%2: 40% (1 rows read)\n"
                                "%2: 70% (7 rows read)\n"
                                "%2: 100% (12 rows read)\n"
                                "Imported 5 foods and 3 weights (SR Legacy + Foundation + Branded "
                                "+ Branded) into %3\n"
                                "1 food was passed over: an earlier release holds it.\n")
                     .arg(full.path(), branded.path(),
                          folder.path(DbFiles::fileName(DbKind::Usda)))
                     .split('\n'));
    }

    // A pantry item ties to a branded food's key as to an NDB number.
    void pantry_items_tie_to_branded_foods() {
        TestDatabases folder;
        SqlDatabase main;
        QVERIFY(main.open(folder.path(DbFiles::fileName(DbKind::Main)), testDatabasePassword(),
                          SqlDatabase::OpenMode::ExistingFile));
        // One item is tied to a key the branded release holds, the other to a key in the same form
        // that it does not hold.
        for (const auto& [name, ndbNo] : QList<QPair<QString, QString>>{
                 {"Spaghetti", "1002000001"}, {"Gone cola", "1009999999"}})
            QVERIFY(main.query("INSERT INTO T_Pantry (PANTRY_NAME, NDB_NO) VALUES (?, ?)")
                        .bind(1, name)
                        .bind(2, ndbNo)
                        .exec());
        // Closed first, because the count below is given the path of the file and not this
        // connection.
        main.close();
        QTemporaryDir branded;
        writeBranded(branded.path());
        const QString usda = folder.path(DbFiles::fileName(DbKind::Usda));
        QVERIFY(UsdaImport::build(branded.path(), usda, testDatabasePassword()).ok);
        // Only the cola counts. A count of 2 would mean that the ten-digit key of the spaghetti
        // was not found in the new file.
        QCOMPARE(UsdaImport::tiedItemsLackingFood(folder.path(DbFiles::fileName(DbKind::Main)),
                                                  usda, testDatabasePassword()),
                 1);
    }

    void bad_input_is_refused_and_leaves_the_old_file_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a brand file lacking the barcode")
            << "branded_food.csv" << QByteArray("\"gtin_upc\"") << QByteArray("\"upc\"")
            << "branded_food.csv line 1: the header lacks the column \"gtin_upc\"";
        QTest::newRow("a serving size that is no number")
            << "branded_food.csv" << QByteArray("\"56\"") << QByteArray("\"56 g\"")
            << "branded_food.csv line 2: serving_size is not a number of at least 0: 56 g";
        // The number itself is valid; it is refused for its length, because a key made from an NDB
        // number has room for five digits.
        QTest::newRow("a foundation NDB number of six digits")
            << "foundation_food.csv" << QByteArray("\"1001\"") << QByteArray("\"100100\"")
            << "foundation_food.csv line 2: NDB_number is not a whole number of at most five "
               "digits: 100100";
        QTest::newRow("an fdc_id that is no number")
            << "food.csv" << QByteArray("\"747447\"") << QByteArray("\"74a447\"")
            << "food.csv line 5: fdc_id is not a whole number: 74a447";
        QTest::newRow("a nutrient amount that is no number")
            << "food_nutrient.csv" << QByteArray("\"2.57\"") << QByteArray("\"n/a\"")
            << "food_nutrient.csv line 5: amount is not a number of at least 0: n/a";
        QTest::newRow("a quote left open to the end")
            << "food.csv" << QByteArray("\"2024-04-18\"\n") << QByteArray("\"2024-04-18\n")
            << "food.csv line 6: a quoted field is never closed";
        QTest::newRow("a record with a field too many")
            << "food_portion.csv" << QByteArray("\"91\",,,") << QByteArray("\"91\",,,,")
            << "food_portion.csv line 4: expected 11 fields, found 12";
    }
    void bad_input_is_refused_and_leaves_the_old_file() {
        QFETCH(QString, file);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, expected);
        QTemporaryDir good, bad;
        writeFullDownload(good.path());
        // A good file has to be in place first, since the test is about what a refused import does
        // to it.
        QVERIFY(UsdaImport::build(good.path(), targetFile(), testDatabasePassword()).ok);
        const QByteArray before = fileDigest(targetFile());

        writeFullDownload(bad.path());
        // If the bytes were not found, the input would still be good and the test would say
        // nothing about refusals, so a failed replacement stops it here and prints the bytes
        // looked for.
        QVERIFY2(replaceInFile(bad.filePath(file), from, to), from.constData());
        const UsdaImportResult result =
            UsdaImport::build(bad.path(), targetFile(), testDatabasePassword());
        QVERIFY(!result.ok);
        QCOMPARE(result.error, expected);
        // Equal digests show that the old file still has the same content, beyond merely being
        // there.
        QCOMPARE(fileDigest(targetFile()), before);
        // The pattern ends in a star so that a half-written file with something added after ".mdb"
        // is found as well.
        QCOMPARE(QDir(target.path()).entryList({"*.mdb*"}, QDir::Files),
                 QStringList{DbFiles::fileName(DbKind::Usda)}); // no part file left
    }
};

// Nothing here needs a window, so a core application is enough and the tests run without a
// display. The object is still needed for applicationDirPath, which finds the tool.
QTEST_GUILESS_MAIN(TestFdcReleases)
#include "tst_fdc_releases.moc"
