// Which conversions count between two measurements, and by which factor.
#include "data/folded_keys.h"
#include "data/tmdb.h"
#include "nutrition/conversion_rules.h"
#include "test_support.h"

#include <QTest>

// Fills the emptied measurement tables once with six small measurements and then asks
// Can_Convert() and Conv_Factor() about one pair of names per row. The rows only read, so their
// order does not matter. The two answers are checked apart because they can differ: a factor of 0
// may be usable, and a factor of 1 may come with a refusal.
class TestConversionRules : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;

    // The folded key is stored beside the name, as the lookup in another case depends on it. A
    // target may be given twice, and its rows are then written in the order given.
    void addMeasurement(const QString& name, const QList<QPair<QString, double>>& conversions) {
        QVERIFY(MDB->ADO_MAIN.query("INSERT INTO T_Meas (MEAS_NAME, MEAS_NAME_KEY) VALUES (?, ?)")
                    .bind(1, name)
                    .bind(2, foldKey(name))
                    .exec());
        // Read before the inserts below, which would change the last row id.
        const qint64 id = MDB->ADO_MAIN.lastInsertRowId();
        for (const auto& conversion : conversions)
            QVERIFY(MDB->ADO_MAIN
                        .query("INSERT INTO T_Meas_Conv (MEAS_CONV_MEAS_ID, MEAS_CONV_MEAS, "
                               "MEAS_CONV_FACTOR)"
                               " VALUES (?, ?, ?)")
                        .bind(1, id)
                        .bind(2, conversion.first)
                        .bind(3, conversion.second)
                        .exec());
    }

private slots:
    void initTestCase() {
        enterTestMode();
        db = std::make_unique<TestDatabases>();
        QVERIFY(db->open());
        // The tables' own contents would add conversions and upset the count of six that is
        // checked after each row.
        QVERIFY(MDB->ADO_MAIN.exec("DELETE FROM T_Meas; DELETE FROM T_Meas_Conv;"));
        // A factor says how many of the target make one of the measurement: 1 cup is 16 tbsp.
        addMeasurement("cup", {{"tbsp", 16}, {"gram", 0}, {"pint", 0.5}});
        addMeasurement("tbsp", {});
        addMeasurement("stick", {{"tbsp", 16}, {"tbsp", 15}});
        addMeasurement("baker's cup", {{"gram", 120}});
        addMeasurement("Pinch", {{"tsp", 0.0625}});
        addMeasurement("crème", {{"gram", 30}});
        // The tables were opened before the fixture was written.
        MDB->T_MEAS->first();
    }
    void cleanupTestCase() { db.reset(); }

    void the_rules_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("can");
        QTest::addColumn<double>("factor");
        QTest::newRow("stored direction") << "cup"
                                          << "tbsp" << true << 16.0;
        // tbsp has no conversions of its own, and 1/16 is not worked out from cup's row.
        QTest::newRow("no inverse use") << "tbsp"
                                        << "cup" << false << 0.0;
        // Both stick and cup lead to tbsp, but no way is sought through it.
        QTest::newRow("no chaining") << "stick"
                                     << "cup" << false << 0.0;
        QTest::newRow("identity, stored") << "cup"
                                          << "cup" << true << 1.0;
        // Equal names give the factor 1 without a lookup, while Can_Convert() also wants the
        // measurement to be stored.
        QTest::newRow("identity, not stored") << "handful"
                                              << "handful" << false << 1.0;
        QTest::newRow("measurement found in other case") << "Cup"
                                                         << "tbsp" << true << 16.0;
        QTest::newRow("target must match exactly") << "cup"
                                                   << "Tbsp" << false << 0.0;
        // Cup finds the stored cup, but the two texts differ, so this is no identity, and cup has
        // no row leading to itself.
        QTest::newRow("identity needs exact case") << "Cup"
                                                   << "cup" << false << 0.0;
        // stick was given 16 and then 15 for tbsp.
        QTest::newRow("last of two rows wins") << "stick"
                                               << "tbsp" << true << 15.0;
        QTest::newRow("factor 0 is used as stored") << "cup"
                                                    << "gram" << true << 0.0;
        QTest::newRow("quote in the name") << "baker's cup"
                                           << "gram" << true << 120.0;
        // No two measurements' names differ only in case (their index is unique).
        QTest::newRow("a name in another case") << "PINCH"
                                                << "tsp" << true << 0.0625;
        QTest::newRow("non-ASCII name in other case") << "CRÈME"
                                                      << "gram" << true << 30.0;
        QTest::newRow("unknown from") << "bucket"
                                      << "gram" << false << 0.0;
        QTest::newRow("fractional factor") << "cup"
                                           << "pint" << true << 0.5;
    }
    void the_rules() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        // QTEST compares with the named column of the row. Conv_Factor() is asked even where no
        // conversion is allowed, and 0 is then the usual answer.
        QTEST(Can_Convert(*MDB, from, to), "can");
        QTEST(Conv_Factor(*MDB, from, to), "factor");
        // T_Meas shows every measurement again afterwards.
        QCOMPARE(MDB->T_MEAS->count(), 6);
    }
};

QTEST_GUILESS_MAIN(TestConversionRules)
#include "tst_conversion_rules.moc"
