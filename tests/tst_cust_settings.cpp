// The settings row: loading with its fallbacks, the exit write and the
// stored texts of the grid widths and the nutrient list.
#include "data/cust_settings.h"
#include "data/sql_database.h"
#include "data/tmdb.h"
#include "nutrition/nutrient_selection.h"
#include "test_support.h"

#include <QTest>

// Writes values straight into the settings row, opens the databases, and looks at what was loaded
// into memory and what the exit write puts back. setStored() and stored() use a connection of
// their own, so they see the file and not the values in memory. A test therefore stores before
// db.open() and closes the databases before it reads back. The tests of the two text formats need
// no database.
class TestCustSettings : public QObject {
    Q_OBJECT

    void setStored(TestDatabases& db, const QString& column, const QVariant& value) {
        SqlDatabase cust;
        QVERIFY(cust.open(db.path("NORVANE_CUST.mdb"), testDatabasePassword(),
                          SqlDatabase::OpenMode::ExistingFile));
        // There is no WHERE because the table holds a single row. A column name cannot be bound,
        // so it is put into the statement, while the value is bound.
        QVERIFY(cust.query(QStringLiteral("UPDATE T_CUST SET %1 = ?").arg(column))
                    .bind(1, value)
                    .exec());
    }
    QVariant stored(TestDatabases& db, const QString& column) {
        SqlDatabase cust;
        cust.open(db.path("NORVANE_CUST.mdb"), testDatabasePassword(),
                  SqlDatabase::OpenMode::ExistingFile);
        return cust.scalar(QStringLiteral("SELECT %1 FROM T_CUST").arg(column));
    }

private slots:
    void initTestCase() { enterTestMode(); }

    void grid_width_text_is_read_with_fallbacks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expected");
        const auto defaults = defaultGridWidth();
        // Gives 100|101| and so on up to 146|. Since no two widths are equal, reading one place
        // off would show: index 46 has to give 146.
        QString full;
        for (int i = 0; i < kGridWidthCount; ++i)
            full += QString::number(100 + i) + QLatin1Char('|');
        QTest::newRow("all 47") << full << 46 << 146;
        // Two widths are given, so index 2 is the first one past the end.
        QTest::newRow("short keeps defaults after the end") << "175|33|" << 2 << defaults[2];
        QTest::newRow("short reads what is there") << "175|33|" << 1 << 33;
        // A bad piece costs only its own width; the pieces around it keep their places.
        QTest::newRow("garbled piece keeps its default") << "175|x1|90|" << 1 << defaults[1];
        QTest::newRow("negative keeps its default") << "175|-5|" << 1 << defaults[1];
        // The number does not fit into an int.
        QTest::newRow("absurd keeps its default") << "175|99999999999|" << 1 << defaults[1];
        QTest::newRow("empty") << "" << 0 << defaults[0];
    }
    void grid_width_text_is_read_with_fallbacks() {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(int, expected);
        QCOMPARE(Load_Grid_Width(text)[index], expected);
    }

    void grid_width_save_text_starts_with_175_and_raises_small_widths() {
        auto widths = defaultGridWidth();
        // A first width of 300 is still written as 175. The sixth, 3, is below the minimum and
        // becomes 10.
        widths[0] = 300;
        widths[5] = 3;
        const QString text = gridWidthSaveText(widths);
        // Six widths and 41 times 80 make up the full 47.
        QCOMPARE(text, QStringLiteral("175|64|80|80|80|10|") + QStringLiteral("80|").repeated(41));
        QCOMPARE(text.split(QLatin1Char('|')).at(5), QStringLiteral("10"));
        QCOMPARE(widths[5], 10); // raised in memory too
    }

    void nutrient_list_text_falls_back_to_the_default_when_damaged() {
        NutrientSelectionType chosen = defaultNutrientSelection();
        // Two swapped nutrients make this order differ from the default, so the test can tell text
        // that was read from text that was replaced.
        std::swap(chosen.order[0], chosen.order[1]);
        chosen.shownCount = 2;
        bool ok = false;
        // The blanks in front are skipped and do not count as damage.
        const auto parsed =
            parseNutrientSelection(QStringLiteral("  ") + nutrientSelectionText(chosen), &ok);
        QVERIFY(ok);
        QCOMPARE(parsed.shownCount, 2);
        QCOMPARE(parsed.order, chosen.order);
        // Four kinds of damage: too few numbers, no numbers, a shown count of 0 in place of 2, and
        // a 3 turned into a 2 so that a number repeats. The default replaces the whole order, with
        // no part of the text kept.
        for (const QString& damaged :
             {QStringLiteral("3|1|2|3|"), QStringLiteral("garbage"),
              QStringLiteral("0|") + nutrientSelectionText(chosen).mid(2),
              nutrientSelectionText(chosen).replace(QStringLiteral("|3|"),
                                                      QStringLiteral("|2|"))}) {
            const auto fallback = parseNutrientSelection(damaged, &ok);
            QVERIFY2(!ok, qPrintable(damaged));
            QCOMPARE(fallback.order, defaultNutrientSelection().order);
        }
    }

    void each_normal_exit_counts_one_run_and_writes_the_exit_settings() {
        TestDatabases db;
        setStored(db, QStringLiteral("CUST_NUM_LOGINS"), 7);
        setStored(db, QStringLiteral("CUST_CUR_VERSION"), QStringLiteral("0.9"));
        QVERIFY(db.open());
        // Loading adds this run to the count in memory, 7 + 1 = 8. The file gets the 8 only with
        // the exit write.
        QCOMPARE(MDB->Cust_Settings.Num_Logins, 8);
        QCOMPARE(MDB->Cust_Settings.Cur_Version, QStringLiteral("0.9"));
        MDB->Cust_Settings.Export_Path = QStringLiteral("/home/cook/exports");
        // Below the minimum of 10, so the write has to raise it.
        MDB->Cust_Settings.Grid_Width[3] = 2;
        QVERIFY(MDB->Save_Cust_Settings());
        // The values are then read from the file through a separate connection, after the
        // program's own one has closed.
        db.closeMdb();
        QCOMPARE(stored(db, QStringLiteral("CUST_NUM_LOGINS")).toInt(), 8);
        // The version read at the start was 0.9; the write replaces it with the program's own.
        QCOMPARE(stored(db, QStringLiteral("CUST_CUR_VERSION")).toString(), QStringLiteral("1.0"));
        QCOMPARE(stored(db, QStringLiteral("CUST_EXPORT_PATH")).toString(),
                 QStringLiteral("/home/cook/exports"));
        QCOMPARE(stored(db, QStringLiteral("CUST_GRID_WIDTH")).toString().split('|').at(3),
                 QStringLiteral("10"));
        QVERIFY(!stored(db, QStringLiteral("CUST_LAST_ACCESS")).toString().isEmpty());

        // A run that never reaches the exit leaves the count alone.
        QVERIFY(db.open());
        db.closeMdb();
        QCOMPARE(stored(db, QStringLiteral("CUST_NUM_LOGINS")).toInt(), 8);
        QVERIFY(db.open());
        // The stored 8 plus the run just begun. The run before it added nothing because it did not
        // save.
        QCOMPARE(MDB->Cust_Settings.Num_Logins, 9);
    }

    void damaged_settings_never_stop_the_start() {
        TestDatabases db;
        setStored(db, QStringLiteral("CUST_GRID_WIDTH"), QStringLiteral("12|abc"));
        setStored(db, QStringLiteral("CUST_N_FILTER"), QStringLiteral("99|x|"));
        // Out of range for the number of decimals, so 2 is used in its place.
        setStored(db, QStringLiteral("CUST_DECIMAL_PT"), 40);
        // 40 characters are cut to the 25 that the setting holds.
        setStored(db, QStringLiteral("CUST_CUR_VERSION"), QString(40, QLatin1Char('v')));
        QVERIFY(db.open());
        // The readable 12 is kept and only the second width falls back, whereas the damaged
        // nutrient list is replaced as a whole.
        QCOMPARE(MDB->Cust_Settings.Grid_Width[0], 12);
        QCOMPARE(MDB->Cust_Settings.Grid_Width[1], defaultGridWidth()[1]);
        QCOMPARE(int(MDB->Cust_Settings.Decimal_Pt), 2);
        QCOMPARE(MDB->Cust_Settings.Cur_Version.size(), 25);
        QCOMPARE(parseNutrientSelection(MDB->Cust_Settings.N_Filter).order,
                 defaultNutrientSelection().order);
    }

    void a_failed_settings_write_keeps_the_previous_row_whole() {
        TestDatabases db;
        QVERIFY(db.open());
        // Another connection holds the write lock: the write fails as a whole.
        SqlDatabase other;
        QVERIFY(other.open(db.path("NORVANE_CUST.mdb"), testDatabasePassword(),
                           SqlDatabase::OpenMode::ExistingFile));
        QVERIFY(other.beginTransaction());
        MDB->Cust_Settings.Export_Path = QStringLiteral("/never");
        // The failure comes back as false, and the values in memory are left to the caller.
        QVERIFY(!MDB->Save_Cust_Settings());
        // The lock is given up before the databases close and the row is read again.
        QVERIFY(other.rollback());
        other.close();
        db.closeMdb();
        // The path set above did not reach the file, and the version is still the one stored
        // before.
        QCOMPARE(stored(db, QStringLiteral("CUST_EXPORT_PATH")).toString(), QString());
        QCOMPARE(stored(db, QStringLiteral("CUST_CUR_VERSION")).toString(), QStringLiteral("1.0"));
    }
};

QTEST_GUILESS_MAIN(TestCustSettings)
#include "tst_cust_settings.moc"
