// The FoodData Central SR Legacy download: the same foods written in the
// published CSV layout and in the SR abbreviated layout import to the same
// rows; every bad input is refused by file, line and reason, and leaves the
// old USDA file as it was.
#include "data/db_files.h"
#include "data/sql_database.h"
#include "test_support.h"
#include "usda/usda_import.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The SR21 abbreviated fields in file order, with the SR number of each
// nutrient (0: not a nutrient; Choline_Tot is one we do not keep).
const QList<QPair<const char*, int>> kAbbrevFields = {
    {"NDB_No", 0},        {"Shrt_Desc", 0},    {"Water", 255},       {"Energ_Kcal", 208},
    {"Protein", 203},     {"Lipid_Tot", 204},  {"Ash", 207},         {"Carbohydrt", 205},
    {"Fiber_TD", 291},    {"Sugar_Tot", 269},  {"Calcium", 301},     {"Iron", 303},
    {"Magnesium", 304},   {"Phosphorus", 305}, {"Potassium", 306},   {"Sodium", 307},
    {"Zinc", 309},        {"Copper", 312},     {"Manganese", 315},   {"Selenium", 317},
    {"Vit_C", 401},       {"Thiamin", 404},    {"Riboflavin", 405},  {"Niacin", 406},
    {"Panto_Acid", 410},  {"Vit_B6", 415},     {"Folate_Tot", 417},  {"Folic_Acid", 431},
    {"Food_Folate", 432}, {"Folate_DFE", 435}, {"Choline_Tot", 421}, {"Vit_B12", 418},
    {"Vit_A_IU", 318},    {"Vit_A_RAE", 320},  {"Retinol", 319},     {"Alpha_Carot", 322},
    {"Beta_Carot", 321},  {"Beta_Crypt", 334}, {"Lycopene", 337},    {"Lut+Zea", 338},
    {"Vit_E", 323},       {"Vit_K", 430},      {"FA_Sat", 606},      {"FA_Mono", 645},
    {"FA_Poly", 646},     {"Cholestrl", 601},  {"GmWt_1", 0},        {"GmWt_Desc1", 0},
    {"GmWt_2", 0},        {"GmWt_Desc2", 0},   {"Refuse_Pct", 0}};

// The index of a food in kFoods ties the fixtures together: Portion::food refers to it, valueOf()
// computes from it, and the FDC id is 170000 plus it.
struct Food {
    QString ndbNo;
    QString fdcNdb; // as the CSV writes it
    QString description;
};
// Two numbers lose their leading zero in the CSV spelling (1001 for 01001), the third has five
// digits and nothing to lose; the import has to bring both spellings to one key.
const QList<Food> kFoods = {{"01001", "1001", "Butter, salted"},
                            {"09003", "9003", "Apples, raw, with skin"},
                            {"11124", "11124", "Carrots, raw"}};

struct Portion {
    int food;
    int seq;
    QString amount;
    QString modifier;
    QString description; // the FDC portion_description
    QString grams;
};
// Covers the three ways a measure is given: modifier alone, modifier with description, and
// description alone.
const QList<Portion> kPortions = {{0, 1, "1", "cup", "", "227"},
                                  {0, 2, "0.5", "tbsp", "", "14.2"},
                                  {1, 1, "1", "cup", "quartered or chopped", "125"},
                                  {2, 1, "1", "", "medium", "61"}};

// Some values missing (nutrient i of food f when (i + f) % 6 == 0).
QString valueOf(int food, int srNumber) {
    // An empty text means no value: an empty field in ABBREV.txt, no row in food_nutrient.csv.
    // Number 204 of food 0 is missing because 204 + 0 divides by 6; 421 is missing for each food.
    if (srNumber == 421 || (srNumber + food) % 6 == 0)
        return QString();
    // The value depends on both food and nutrient, so a swapped column or food shows up: 255 gives
    // 3.315 for food 0 and 6.630 for food 1.
    return QString::number((food + 1) * srNumber * 0.013, 'f', 3);
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // qFatal() ends the whole program: a test on a fixture that was not written would prove
    // nothing. The file is flushed and closed when it goes out of scope.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

QString quoted(const QString& text) {
    // Works on a copy, since replace() changes its string in place. An inner quote is doubled, as
    // CSV asks.
    return QLatin1Char('"') + QString(text).replace("\"", "\"\"") + QLatin1Char('"');
}

// Writes the foods as the importer would find them in the abbreviated layout: texts between
// tildes, fields parted by carets, lines ended by CR LF. valueOf() supplies the same numbers here
// as in fdcFixture(), which is what lets the two imports be compared row by row.
void writeAbbreviated(const QString& folder) {
    QByteArray abbrev, foodDes, weight;
    for (int f = 0; f < kFoods.size(); ++f) {
        QStringList fields;
        // One field for each table entry, in its order, because the layout has no header to name
        // them. The GmWt and Refuse_Pct fields have number 0 and stay empty.
        for (const auto& [name, number] : kAbbrevFields) {
            const QString field = QString::fromLatin1(name);
            if (field == "NDB_No")
                fields << "~" + kFoods[f].ndbNo + "~";
            else if (field == "Shrt_Desc")
                fields << "~" + kFoods[f].description.toUpper() + "~";
            else
                fields << (number ? valueOf(f, number) : QString());
        }
        abbrev += fields.join('^').toLatin1() + "\r\n";
        // Here the description keeps its case, while ABBREV.txt has it in capitals; the test
        // expects "Butter, salted", so the import has to take it from this file.
        foodDes += ("~" + kFoods[f].ndbNo + "~^~0100~^~" + kFoods[f].description +
                    "~^~~^~~^~~^~~^~~^0^~~^6.38^4.27^8.79^3.87\r\n")
                       .toLatin1();
    }
    for (const Portion& p : kPortions) {
        // Joins the texts as the CSV import is expected to: cup with its description becomes "cup,
        // quartered or chopped", and medium, which has no modifier, stays medium.
        QString measure = p.modifier;
        if (!p.description.isEmpty())
            measure = measure.isEmpty() ? p.description : measure + ", " + p.description;
        // The first portion becomes ~01001~^1^1^~cup~^227^^. The last arg() fills three places in
        // one pass, so a percent sign in a measure would not be taken for a place.
        weight += QStringLiteral("~%1~^%2^%3^~%4~^%5^^\r\n")
                      .arg(kFoods[p.food].ndbNo)
                      .arg(p.seq)
                      .arg(p.amount, measure, p.grams)
                      .toLatin1();
    }
    write(folder + "/ABBREV.txt", abbrev);
    write(folder + "/FOOD_DES.txt", foodDes);
    write(folder + "/WEIGHT.txt", weight);
}

struct FdcFiles {
    QByteArray food = "\"fdc_id\",\"data_type\",\"description\",\"food_category_id\","
                      "\"publication_date\"\n";
    QByteArray legacy = "\"fdc_id\",\"NDB_number\"\n";
    QByteArray nutrient = "\"id\",\"name\",\"unit_name\",\"nutrient_nbr\",\"rank\"\n";
    QByteArray foodNutrient = "\"id\",\"fdc_id\",\"nutrient_id\",\"amount\",\"data_points\","
                              "\"derivation_id\",\"min\",\"max\",\"median\",\"footnote\","
                              "\"min_year_acquired\"\n";
    QByteArray portion = "\"id\",\"fdc_id\",\"seq_num\",\"amount\",\"measure_unit_id\","
                         "\"portion_description\",\"modifier\",\"gram_weight\",\"data_points\","
                         "\"footnote\",\"min_year_acquired\"\n";
    // Each portion uses unit 9999, undetermined, so the measure text has to come from the modifier
    // and the description.
    QByteArray unit = "\"id\",\"name\"\n\"1000\",\"cup\"\n\"9999\",\"undetermined\"\n";
};

FdcFiles fdcFixture() {
    FdcFiles files;
    QList<int> numbers;
    for (const auto& field : kAbbrevFields)
        if (field.second)
            numbers << field.second;
    numbers << 999; // a nutrient number we do not know: ignored
    // The row id is 1000 more than the nutrient number, and the number is written like 255.0, so
    // the import has to go from id to number through this file and read the number as a decimal.
    for (int number : numbers)
        files.nutrient += QStringLiteral("\"%1\",\"Nutrient %2\",\"G\",\"%2.0\",\"100\"\n")
                              .arg(1000 + number)
                              .arg(number)
                              .toUtf8();
    // Numbers no int holds: no nutrient of ours, and no undefined conversion.
    files.nutrient += "\"9998\",\"Huge\",\"G\",\"9.99e11\",\"100\"\n"
                      "\"9999\",\"Negative\",\"G\",\"-3e12\",\"100\"\n";
    int id = 1;
    for (int f = 0; f < kFoods.size(); ++f) {
        const int fdcId = 170000 + f;
        files.food += QStringLiteral("\"%1\",\"sr_legacy_food\",%2,\"1\",\"2019-04-0%3\"\n")
                          .arg(fdcId)
                          .arg(quoted(kFoods[f].description))
                          .arg(f + 1)
                          .toUtf8();
        files.legacy += QStringLiteral("\"%1\",\"%2\"\n").arg(fdcId).arg(kFoods[f].fdcNdb).toUtf8();
        for (int number : numbers) {
            // 999 has a real value for each food, so ignoring it is put to the test by actual
            // rows. 421 is in the nutrient list too, but valueOf() leaves it without rows.
            const QString value = number == 999 ? "5" : valueOf(f, number);
            if (value.isEmpty())
                continue; // a nutrient the food lacks has no row
            files.foodNutrient += QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\",\"1\",\"1\",,,,,\n")
                                      .arg(id++)
                                      .arg(fdcId)
                                      .arg(1000 + number)
                                      .arg(value)
                                      .toUtf8();
        }
    }
    // A food of another data type is not an SR food.
    files.food += "\"999999\",\"branded_food\",\"Cola\",\"\",\"2021-10-28\"\n";
    for (const Portion& p : kPortions)
        files.portion += QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\",\"9999\",%5,%6,\"%7\",,,\n")
                             .arg(id++)
                             .arg(170000 + p.food)
                             .arg(p.seq)
                             .arg(p.amount)
                             .arg(quoted(p.description), quoted(p.modifier), p.grams)
                             .toUtf8();
    return files;
}

void writeFdc(const QString& folder, const FdcFiles& files) {
    write(folder + "/food.csv", files.food);
    write(folder + "/sr_legacy_food.csv", files.legacy);
    write(folder + "/nutrient.csv", files.nutrient);
    write(folder + "/food_nutrient.csv", files.foodNutrient);
    write(folder + "/food_portion.csv", files.portion);
    write(folder + "/measure_unit.csv", files.unit);
}

// Every row of the three food tables, in key order, as text.
QStringList rowsOf(const QString& file) {
    SqlDatabase db;
    // Failing to open gives one odd row instead of stopping, so the comparison in the test fails
    // and shows why.
    if (!db.open(file, testDatabasePassword(), SqlDatabase::OpenMode::ExistingFile))
        return {"cannot open"};
    QStringList rows;
    for (const char* sql :
         {"SELECT * FROM T_DESC ORDER BY NDB_No", "SELECT * FROM T_USDA ORDER BY NDB_No",
          "SELECT NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt FROM T_WEIGHT"
          " ORDER BY NDB_No, Seq"}) {
        SqlQuery q = db.query(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList values;
            // A null is written as the word null, so a missing nutrient differs from 0 and from an
            // empty text.
            for (int column = 0; column < q.columnCount(); ++column)
                values << (q.value(column).isNull() ? QStringLiteral("null")
                                                    : q.value(column).toString());
            rows << values.join('|');
        }
    }
    return rows;
}

} // namespace

class TestUsdaFdc : public QObject {
    Q_OBJECT

    QTemporaryDir target;
    // The import test and the refusal test share this path, so a build may find a file from an
    // earlier test there and has to replace it.
    QString targetFile() const { return target.filePath(DbFiles::fileName(DbKind::Usda)); }

private slots:
    void initTestCase() { enterTestMode(); }

    void the_csv_download_imports_as_the_abbreviated_files_do() {
        // The comparison database goes to a folder of its own: the refusal test expects the target
        // folder to hold the USDA file and nothing else.
        QTemporaryDir abbrev, fdc, other;
        writeAbbreviated(abbrev.path());
        writeFdc(fdc.path(), fdcFixture());
        const QString fromAbbrev = other.filePath("abbrev.mdb");
        const UsdaImportResult sr =
            UsdaImport::build(abbrev.path(), fromAbbrev, testDatabasePassword());
        QVERIFY2(sr.ok, qPrintable(sr.error));
        const UsdaImportResult legacy =
            UsdaImport::build(fdc.path(), targetFile(), testDatabasePassword());
        QVERIFY2(legacy.ok, qPrintable(legacy.error));
        QCOMPARE(legacy.layout, QStringLiteral("SR Legacy"));
        QCOMPARE(legacy.foods, 3);
        QCOMPARE(legacy.weights, 4);
        const QStringList expected = rowsOf(fromAbbrev);
        // Three descriptions, three nutrient rows and four weights. Without this count two
        // databases that failed alike would compare as equal.
        QCOMPARE(expected.size(), 3 + 3 + 4);
        QCOMPARE(rowsOf(targetFile()), expected);
        QCOMPARE(expected.first(), QStringLiteral("01001|Butter, salted|butter, salted")); // the leading zero kept
        QVERIFY(expected.contains("09003|1|1|cup, quartered or chopped|125"));
        QVERIFY(expected.contains("11124|1|1|medium|61"));
        SqlDatabase db;
        QVERIFY(db.open(targetFile(), testDatabasePassword(), SqlDatabase::OpenMode::ExistingFile));
        // The latest date among the SR foods. The branded food of 2021-10-28 is newer, but must
        // not set the version.
        QCOMPARE(db.scalar("SELECT VERSION FROM T_VERSION").toString(),
                 QStringLiteral("SR Legacy 2019-04-03"));
    }

    // Tied items whose food the new data lacks are counted; untied ones are not.
    void pantry_items_tied_to_a_food_the_new_data_lacks_are_counted() {
        TestDatabases folder;
        SqlDatabase main;
        QVERIFY(main.open(folder.path(DbFiles::fileName(DbKind::Main)), testDatabasePassword(),
                          SqlDatabase::OpenMode::ExistingFile));
        // Butter is in the new data, Kumquat's 09152 is not, and 0 marks an item tied to no food:
        // the count is 1.
        for (const auto& [name, ndbNo] : QList<QPair<QString, QString>>{
                 {"Butter", "01001"}, {"Kumquat", "09152"}, {"Own mix", "0"}})
            QVERIFY(main.query("INSERT INTO T_Pantry (PANTRY_NAME, NDB_NO) VALUES (?, ?)")
                        .bind(1, name)
                        .bind(2, ndbNo)
                        .exec());
        main.close();
        QTemporaryDir fdc;
        writeFdc(fdc.path(), fdcFixture());
        const QString usda = folder.path(DbFiles::fileName(DbKind::Usda));
        QVERIFY(UsdaImport::build(fdc.path(), usda, testDatabasePassword()).ok);
        QCOMPARE(UsdaImport::tiedItemsLackingFood(folder.path(DbFiles::fileName(DbKind::Main)),
                                                  usda, testDatabasePassword()),
                 1);
    }

    // Each row damages one place of a sound download: from is replaced by to in file, a lone "-"
    // removes the file, and an empty file name leaves the folder empty. The column expected holds
    // the whole message.
    void bad_downloads_are_refused_and_leave_the_old_file_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a missing file") << "measure_unit.csv" << QByteArray() << QByteArray("-")
                                        << "measure_unit.csv: cannot be read";
        QTest::newRow("a header lacking a column")
            << "nutrient.csv" << QByteArray("\"nutrient_nbr\"") << QByteArray("\"number\"")
            << "nutrient.csv line 1: the header lacks the column \"nutrient_nbr\"";
        QTest::newRow("a row with a field too few")
            << "sr_legacy_food.csv" << QByteArray("\"170001\",\"9003\"") << QByteArray("\"170001\"")
            << "sr_legacy_food.csv line 3: expected 2 fields, found 1";
        QTest::newRow("not a number")
            << "food_portion.csv" << QByteArray("\"227\"") << QByteArray("\"a lot\"")
            << "food_portion.csv line 2: gram_weight is not a number "
               "of at least 0: a lot";
        // A plain conversion to double accepts inf, and a check for at least 0 alone would let it
        // through; it has to be refused as not finite.
        QTest::newRow("infinite") << "food_portion.csv" << QByteArray("\"227\"")
                                  << QByteArray("\"inf\"")
                                  << "food_portion.csv line 2: gram_weight is not a number of at "
                                     "least 0: inf";
        QTest::newRow("negative") << "food_portion.csv" << QByteArray("\"227\"")
                                  << QByteArray("\"-227\"")
                                  << "food_portion.csv line 2: gram_weight is not a number of at "
                                     "least 0: -227";
        QTest::newRow("an NDB number of six digits")
            << "sr_legacy_food.csv" << QByteArray("\"11124\"") << QByteArray("\"111240\"")
            << "sr_legacy_food.csv line 4: NDB_number is not a whole number of at most five "
               "digits: 111240";
        QTest::newRow("an NDB number with a letter")
            << "sr_legacy_food.csv" << QByteArray("\"11124\"") << QByteArray("\"1112a\"")
            << "sr_legacy_food.csv line 4: NDB_number is not a whole number of at most five "
               "digits: 1112a";
        QTest::newRow("two foods with one NDB number")
            << "sr_legacy_food.csv" << QByteArray("\"9003\"") << QByteArray("\"01001\"")
            << "sr_legacy_food.csv line 3: NDB number 01001 is given to a second food";
        // The byte FF occurs nowhere in UTF-8.
        QTest::newRow("not UTF-8")
            << "food.csv" << QByteArray("Butter, salted") << QByteArray("Butter, sal\xff")
            << "food.csv line 2: the text is not UTF-8";
        // Without its closing quote the field runs on to the quote that opens the next one; there
        // a 1 follows instead of a comma, a line end or a second quote.
        QTest::newRow("a quote left open")
            << "food.csv" << QByteArray("\"Carrots, raw\"") << QByteArray("\"Carrots, raw")
            << "food.csv line 4: a quote is out of place (a quote inside a quoted field is "
               "written twice)";
        QTest::newRow("neither layout")
            << "" << QByteArray() << QByteArray()
            << "%1 holds neither the SR abbreviated files (ABBREV.txt, FOOD_DES.txt, WEIGHT.txt) "
               "nor an FDC download (food.csv, nutrient.csv, food_nutrient.csv, with "
               "sr_legacy_food.csv or foundation_food.csv or branded_food.csv)";
    }
    void bad_downloads_are_refused_and_leave_the_old_file() {
        QFETCH(QString, file);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, expected);
        QTemporaryDir good, bad;
        writeFdc(good.path(), fdcFixture());
        // A good import first puts the old file in place; its digest is what the refused import
        // has to leave unchanged, byte for byte.
        QVERIFY(UsdaImport::build(good.path(), targetFile(), testDatabasePassword()).ok);
        const QByteArray before = fileDigest(targetFile());

        if (!file.isEmpty()) {
            writeFdc(bad.path(), fdcFixture());
            const QString path = bad.filePath(file);
            if (to == "-") {
                QVERIFY(QFile::remove(path));
            } else {
                QVERIFY2(replaceInFile(path, from, to), from.constData());
            }
        }
        const UsdaImportResult result =
            UsdaImport::build(bad.path(), targetFile(), testDatabasePassword());
        QVERIFY(!result.ok);
        QCOMPARE(result.error, file.isEmpty() ? expected.arg(bad.path()) : expected);
        QCOMPARE(fileDigest(targetFile()), before);
        QCOMPARE(QDir(target.path()).entryList(QDir::Files),
                 QStringList{DbFiles::fileName(DbKind::Usda)}); // no part file left
    }
};

QTEST_GUILESS_MAIN(TestUsdaFdc)
#include "tst_usda_fdc.moc"
