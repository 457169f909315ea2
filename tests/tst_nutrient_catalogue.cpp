// The built-in catalogue of the 45 nutrients.
#include "nutrition/nutrient_catalogue.h"

#include <QTest>

// Checks the nutrient table by number, name and database column. A data table feeds chosen entries
// to one test, which compares their label and field. The other test builds a second catalogue and
// compares it entry by entry with the shared Nutrient_Catalogue, so both must hold the same text.
class TestNutrientCatalogue : public QObject {
    Q_OBJECT
private slots:
    void entries_as_the_program_knows_them_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("field");
        QTest::newRow("first") << 1 << "Water (g)"
                               << "WATER";
        QTest::newRow("micro sign") << 18 << QString::fromUtf8("Selenium (\u00B5g)") << "SELENIUM";
        QTest::newRow("folate, total")
            << 25 << QString::fromUtf8("Folate, total (\u00B5g)") << "FOLATE_TOT";
        QTest::newRow("folate DFE") << 28 << QString::fromUtf8("Folate (\u00B5g)") << "FOLATE_DFE";
        QTest::newRow("plus in the column")
            << 39 << QString::fromUtf8("Lutein+zeazanthin (\u00B5g)") << "LUT+ZEA";
        QTest::newRow("last USDA") << 43 << "Cholesterol (mg)"
                                   << "CHOLESTERL";
        QTest::newRow("pantry only") << 45 << "Calories from Fat (kcal)"
                                     << "CALORIE_FROM_FAT";
    }
    void entries_as_the_program_knows_them() {
        QFETCH(int, number);
        QTEST(nutrientLabel(number), "label");
        QTEST(Nutrient_Catalogue[number].Nutr_Field, "field");
        // Pins the character itself: 181 is the micro sign, not the look-alike Greek mu at 956, so
        // the labels above are compared with the right one.
        QCOMPARE(QString::fromUtf8("\u00B5").at(0).unicode(), ushort(181));
    }

    void every_build_gives_the_same_catalogue() {
        const NutrCatalogue built = Build_Nutr_Catalogue();
        // Nutrient numbers start at 1, so index 0 is not looked at.
        for (int n = 1; n <= kNutrientCount; ++n) {
            QCOMPARE(built[n].Nutr_Name, Nutrient_Catalogue[n].Nutr_Name);
            QCOMPARE(built[n].Nutr_Units, Nutrient_Catalogue[n].Nutr_Units);
            QCOMPARE(built[n].Nutr_Field, Nutrient_Catalogue[n].Nutr_Field);
            QVERIFY(!Nutrient_Catalogue[n].Nutr_Name.isEmpty());
            QVERIFY(nutrientLabel(n).size() <= 59);
        }
        QCOMPARE(nutrientFields().size(), 45);
        // With a count given, the list stops at that entry: CHOLESTERL is number 43, while 45
        // fields come back without one.
        QCOMPARE(nutrientFields(kUsdaNutrientCount).last(), QStringLiteral("CHOLESTERL"));
    }
};

QTEST_GUILESS_MAIN(TestNutrientCatalogue)
#include "tst_nutrient_catalogue.moc"
