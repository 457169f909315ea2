// Two stations of one kitchen saving the same records: on one folder of
// files and on a server, from one source. The first save wins; the second
// is refused and told why, and nothing either station saved is lost.
#include "data/tmdb.h"
#include "meals/recipe_collection.h"
#include "pantry/pantry_costs.h"
#include "pantry/pantry_item.h"
#include "postgres_server.h"
#include "recipes/recipe_store.h"
#include "test_support.h"

#include <QTest>

using RowVersions::Conflict;

class TestRowVersions : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    std::unique_ptr<TMDB> other; // the second station, on the same kitchen

    static void bothEngines() {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("files") << false;
        QTest::newRow("server") << true;
    }

    static qint64 addItem(TMDB& mdb, const QString& name) {
        PantryItem item;
        item.name = name;
        item.meas = QStringLiteral("cup");
        item.costText = QStringLiteral("0.25");
        QString why;
        if (!Pantry::save(mdb, true, QString(), item, &why))
            qFatal("pantry item not saved: %s", qPrintable(why));
        return mdb.Get_Pantry_ID(name).toLongLong();
    }
    static IngredientRow line(TMDB& mdb, const QString& amount, const QString& item) {
        return {amount, QStringLiteral("cup"), item, mdb.Get_Pantry_ID(item)};
    }
    static QStringList linesOf(const RecipeRecord& recipe) {
        QStringList lines;
        for (const IngredientRow& row : recipe.rows)
            lines << row.amount + QLatin1Char(' ') + row.meas + QLatin1Char(' ') + row.ingredient;
        return lines;
    }
    // What a station's editor does: the recipe as opened, saved with its version.
    static qint64 saveOpened(TMDB& mdb, const RecipeRecord& opened, RowVersions::Stamp* stamp,
                             QString* why) {
        stamp->opened = opened.version;
        return Recipes::save(mdb, false, opened.id, opened, why, opened.name, stamp);
    }

private slots:
    void initTestCase() { enterTestMode(); }
    void init() {
        db = QByteArray(QTest::currentDataTag()).startsWith("server")
                 ? std::make_unique<TestDatabases>(testServer())
                 : std::make_unique<TestDatabases>();
        QVERIFY(db->open());
        other = db->openStation();
        QVERIFY(other);
        addItem(*MDB, QStringLiteral("Flour"));
        addItem(*MDB, QStringLiteral("Milk"));
        addItem(*MDB, QStringLiteral("Eggs"));
    }
    void cleanup() {
        other.reset();
        db.reset();
    }

    void the_first_save_of_a_recipe_wins_and_the_second_is_told_data() { bothEngines(); }
    void the_first_save_of_a_recipe_wins_and_the_second_is_told() {
        RecipeRecord pancakes;
        pancakes.name = QStringLiteral("Pancakes");
        pancakes.servings = QStringLiteral("4");
        pancakes.rows = {line(*MDB, "2", "Flour"), line(*MDB, "1", "Milk")};
        QString why;
        QVERIFY2(Recipes::save(*MDB, true, 0, pancakes, &why) > 0, qPrintable(why));

        // Both stations open it.
        RecipeRecord atFirst = *Recipes::load(*MDB, "Pancakes");
        RecipeRecord atSecond = *Recipes::load(*other, "pancakes");
        QCOMPARE(atFirst.version, qint64(1));
        QCOMPARE(atSecond.version, qint64(1));

        atFirst.rows << line(*MDB, "2", "Eggs");
        RowVersions::Stamp first;
        QVERIFY2(saveOpened(*MDB, atFirst, &first, &why) == atFirst.id, qPrintable(why));
        QCOMPARE(first.conflict, Conflict::None);
        QCOMPARE(first.saved, qint64(2));

        atSecond.rows = {line(*other, "3", "Flour")};
        atSecond.servings = QStringLiteral("6");
        RowVersions::Stamp second;
        QCOMPARE(saveOpened(*other, atSecond, &second, &why), qint64(0));
        QCOMPARE(second.conflict, Conflict::Changed);
        QCOMPARE(why, QStringLiteral("Pancakes was changed at another station since you opened it."));

        // Reload shows the first station's recipe whole.
        const std::optional<RecipeRecord> reloaded = Recipes::loadById(*other, atSecond.id);
        QVERIFY(reloaded);
        QCOMPARE(linesOf(*reloaded), QStringList({"2 cup Flour", "1 cup Milk", "2 cup Eggs"}));
        QCOMPARE(reloaded->servings, QStringLiteral("4"));
        QCOMPARE(reloaded->version, qint64(2));

        // Save as Copy keeps the second station's work beside it.
        atSecond.name = RowVersions::firstFreeName(other->ADO_MAIN, DbNames::kRecipe,
                                                   DbNames::kRcpeNameKey, atSecond.name);
        QCOMPARE(atSecond.name, QStringLiteral("Pancakes (2)"));
        QVERIFY(Recipes::save(*other, true, 0, atSecond, &why, QString(), &second) > 0);
        QCOMPARE(second.saved, qint64(1));
        QCOMPARE(Recipes::names(*MDB), QStringList({"Pancakes", "Pancakes (2)"}));
        QCOMPARE(linesOf(*Recipes::load(*MDB, "Pancakes (2)")), QStringList{"3 cup Flour"});

        // The first station saves again from what it stored: no conflict with itself.
        atFirst.version = first.saved;
        atFirst.memo = QStringLiteral("Rest the batter.");
        QVERIFY(saveOpened(*MDB, atFirst, &first, &why) > 0);
        QCOMPARE(first.saved, qint64(3));
    }

    void a_recipe_deleted_elsewhere_is_saved_as_new_only_when_asked_data() { bothEngines(); }
    void a_recipe_deleted_elsewhere_is_saved_as_new_only_when_asked() {
        RecipeRecord toast;
        toast.name = QStringLiteral("Toast");
        toast.servings = QStringLiteral("1");
        toast.rows = {line(*MDB, "1", "Flour")};
        QVERIFY(Recipes::save(*MDB, true, 0, toast) > 0);
        RecipeRecord opened = *Recipes::load(*MDB, "Toast");
        QVERIFY(Recipes::remove(*other, "Toast"));

        opened.rows << line(*MDB, "1", "Milk");
        RowVersions::Stamp stamp;
        QString why;
        QCOMPARE(saveOpened(*MDB, opened, &stamp, &why), qint64(0));
        QCOMPARE(stamp.conflict, Conflict::Deleted);
        QCOMPARE(why, QStringLiteral("Toast was deleted at another station."));
        QCOMPARE(Recipes::names(*MDB), QStringList());

        // Save as New.
        const qint64 id = Recipes::save(*MDB, true, 0, opened, &why, QString(), &stamp);
        QVERIFY2(id > 0, qPrintable(why));
        QCOMPARE(stamp.saved, qint64(1));
        QCOMPARE(linesOf(*Recipes::load(*other, "Toast")), QStringList({"1 cup Flour", "1 cup Milk"}));
    }

    // Both stations found the name free; exactly one of them stores it.
    void two_stations_creating_one_name_store_it_once_data() { bothEngines(); }
    void two_stations_creating_one_name_store_it_once() {
        QCOMPARE(Recipes::checkRecipe(*MDB, true, QString(), "Crêpes", "4").message, QString());
        QCOMPARE(Recipes::checkRecipe(*other, true, QString(), "CRÊPES", "4").message, QString());
        RecipeRecord crepes;
        crepes.name = QStringLiteral("Crêpes");
        crepes.servings = QStringLiteral("4");
        QString why;
        QVERIFY(Recipes::save(*MDB, true, 0, crepes, &why) > 0);
        crepes.name = QStringLiteral("CRÊPES");
        QCOMPARE(Recipes::save(*other, true, 0, crepes, &why), qint64(0));
        QCOMPARE(why, QStringLiteral("Duplicate recipe name not allowed"));
        QCOMPARE(Recipes::names(*other), QStringList{"Crêpes"});
    }

    // Should two saves ask at the same moment, the names' unique index
    // refuses the second row, whichever service or tool writes it.
    void each_kind_refuses_a_second_row_of_one_folded_name_data() {
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("nameColumn");
        QTest::addColumn<QString>("keyColumn");
        for (const bool onServer : {false, true}) {
            const char* engine = onServer ? "server" : "files";
            QTest::addRow("%s recipe", engine) << onServer << DbNames::kRecipe
                                               << DbNames::kRcpeName << DbNames::kRcpeNameKey;
            QTest::addRow("%s pantry", engine) << onServer << DbNames::kPantry
                                               << DbNames::kPantryName << DbNames::kPantryNameKey;
            QTest::addRow("%s meal", engine)
                << onServer << DbNames::kMeal << DbNames::kMealName << DbNames::kMealNameKey;
            QTest::addRow("%s group", engine)
                << onServer << DbNames::kGroup << DbNames::kGroupName << DbNames::kGroupNameKey;
            QTest::addRow("%s measurement", engine)
                << onServer << DbNames::kMeas << DbNames::kMeasName << DbNames::kMeasNameKey;
        }
    }
    void each_kind_refuses_a_second_row_of_one_folded_name() {
        QFETCH(QString, table);
        QFETCH(QString, nameColumn);
        QFETCH(QString, keyColumn);
        const QString insert =
            QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(table, nameColumn, keyColumn);
        QVERIFY2(MDB->ADO_MAIN.query(insert).bindAll({"Ünique", "ünique"}).exec(),
                 qPrintable(MDB->ADO_MAIN.lastError()));
        QVERIFY(!other->ADO_MAIN.query(insert).bindAll({"ÜNIQUE", "ünique"}).exec());
        QVERIFY(other->ADO_MAIN.lastFailureDuplicate());
        QCOMPARE(MDB->ADO_MAIN
                     .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, keyColumn),
                             {"ünique"})
                     .toInt(),
                 1);
    }

    // The other records a user opens and saves check their versions too.
    void meals_groups_items_and_costs_refuse_a_stale_save_data() { bothEngines(); }
    void meals_groups_items_and_costs_refuse_a_stale_save() {
        QString why;
        for (const CollectionKind* kind : {&mealKind(), &groupKind()}) {
            const qint64 id = Collections::save(*MDB, *kind, true, 0, "Brunch", QString(), QString(), {});
            QVERIFY(id > 0);
            const CollectionRecord opened = *Collections::load(*other, *kind, id);
            QVERIFY(Collections::save(*MDB, *kind, false, id, "Brunch", "Brunch", "Mine first", {}) > 0);
            RowVersions::Stamp stamp{opened.version};
            QCOMPARE(Collections::save(*other, *kind, false, id, "Brunch", "Brunch", "Lost?", {},
                                       &why, &stamp),
                     qint64(0));
            QCOMPARE(stamp.conflict, Conflict::Changed);
            QCOMPARE(why, QStringLiteral("Brunch was changed at another station since you opened it."));
            QCOMPARE(Collections::load(*MDB, *kind, id)->memo, QStringLiteral("Mine first"));
        }

        PantryItem item = *Pantry::load(*other, "Flour");
        PantryItem renamed = *Pantry::load(*MDB, "Flour");
        renamed.name = QStringLiteral("Wheat flour");
        QVERIFY(Pantry::save(*MDB, false, "Flour", renamed));
        item.memo = QStringLiteral("Sifted");
        RowVersions::Stamp stamp{item.version};
        QVERIFY(!Pantry::save(*other, false, "Flour", item, &why, &stamp));
        QCOMPARE(stamp.conflict, Conflict::Changed);
        QCOMPARE(why, QStringLiteral("Flour was changed at another station since you opened it."));
        QCOMPARE(Pantry::loadById(*other, item.id)->name, QStringLiteral("Wheat flour"));

        QList<PantryCosts::Row> costs = PantryCosts::load(*other);
        QList<PantryCosts::Row> mine = PantryCosts::load(*MDB);
        mine[0].costText = QStringLiteral("0.3000");
        RowVersions::Stamp costStamp;
        QVERIFY2(PantryCosts::save(*MDB, {mine[0]}, &why, &costStamp), qPrintable(why));
        costs[0].costText = QStringLiteral("0.9000");
        QVERIFY(!PantryCosts::save(*other, {costs[0]}, &why, &costStamp));
        QCOMPARE(costStamp.conflict, Conflict::Changed);
        QCOMPARE(why, costs[0].name + " was changed at another station since you opened it.");
        QCOMPARE(PantryCosts::load(*MDB).at(0).costText, QStringLiteral("  0.3000"));
    }
};

QTEST_GUILESS_MAIN(TestRowVersions)
#include "tst_row_versions.moc"
