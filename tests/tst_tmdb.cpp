// Record services, usage checks and table operations of the data module.
#include "data/cipher_key.h"
#include "data/tmdb.h"
#include "test_support.h"

#include <QFile>
#include <QTest>

class TestTmdb : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;

    qint64 addRow(DbTable* table, const QList<QPair<QString, QVariant>>& values,
                  const QString& key) {
        table->insert();
        for (const auto& value : values)
            table->setValue(value.first, value.second);
        if (!table->post())
            qFatal("post failed: %s", qPrintable(table->lastError()));
        return table->integer(key);
    }
    qint64 addPantry(const QString& name, const QString& meas = QStringLiteral("cup")) {
        return addRow(MDB->T_PANTRY, {{"PANTRY_NAME", name}, {"PANTRY_MEAS", meas}}, "PANTRY_ID");
    }
    qint64 addRecipe(const QString& name) {
        return addRow(MDB->T_RCPE, {{"RCPE_NAME", name}, {"RCPE_SERV", 4}}, "RCPE_ID");
    }
    void addIngredient(qint64 recipe, qint64 pantry, const QString& meas) {
        addRow(MDB->T_INDG,
               {{"INDG_RCPE_ID", QString::number(recipe)},
                {"INDG_AMNT", "1 1/2"},
                {"INDG_MEAS", meas},
                {"INDG_PANTRY_ID", QString::number(pantry)}},
               "INDG_RCPE_ID");
    }

private slots:
    void initTestCase() { Enter_Test_Mode(); }
    void init() {
        db = std::make_unique<TestDatabases>();
        QVERIFY(db->open());
    }
    void cleanup() { db.reset(); }

    void the_files_share_one_salt_and_a_foreign_file_still_opens() {
        db.reset();
        TestDatabases shared;
        const QByteArray salt = CipherKey::fileSalt(shared.path("NORVANE_MAIN.mdb"));
        QCOMPARE(salt.size(), CipherKey::Salt_Size);
        QCOMPARE(CipherKey::fileSalt(shared.path("NORVANE_CUST.mdb")), salt);
        QCOMPARE(CipherKey::fileSalt(shared.path("NORVANE_USDA.mdb")), salt);

        // A settings file made in another folder has its own salt.
        TestDatabases other;
        QVERIFY(CipherKey::fileSalt(other.path("NORVANE_CUST.mdb")) != salt);
        QVERIFY(QFile::remove(shared.path("NORVANE_CUST.mdb")));
        QVERIFY(QFile::copy(other.path("NORVANE_CUST.mdb"), shared.path("NORVANE_CUST.mdb")));
        QVERIFY(shared.open());
        QCOMPARE(Cust_Settings.Num_Logins, 1);
    }

    void keys_come_from_the_database_and_name_lookups_ignore_case() {
        const qint64 flour = addPantry(QStringLiteral("Flour"));
        const qint64 creme = addPantry(QStringLiteral("Crème fraîche"));
        QVERIFY(creme > flour);
        QCOMPARE(MDB->Get_Pantry_ID(QStringLiteral("FLOUR")), QString::number(flour));
        QCOMPARE(MDB->Get_Pantry_ID(QStringLiteral("CRÈME FRAÎCHE")), QString::number(creme));
        QCOMPARE(MDB->Get_Pantry_ID(QStringLiteral("Flo")), QStringLiteral("-1"));
        QVERIFY(MDB->Pantry_Exists(QStringLiteral("crème fraîche")));
        QCOMPARE(MDB->Get_Pantry_Meas(QStringLiteral("flour")), QStringLiteral("cup"));
        QCOMPARE(MDB->Get_Pantry_Meas(QStringLiteral("salt")), QString());
        // The lookups read through their own statements: the table a screen
        // stands on has not moved from the row posted last.
        QCOMPARE(MDB->T_PANTRY->integer(QStringLiteral("pantry_id")), creme);

        const qint64 pie = addRecipe(QStringLiteral("Apple Pie"));
        QCOMPARE(MDB->Get_Rcpe_ID(QStringLiteral("apple pie")), QString::number(pie));
        QCOMPARE(MDB->Get_Rcpe_ID(QStringLiteral("Apple")), QStringLiteral("-1"));
        QVERIFY(MDB->Rcpe_Exists(QStringLiteral("APPLE PIE")));
        QVERIFY(MDB->Rcpe_ID_Exists(QString::number(pie)));
        QVERIFY(!MDB->Rcpe_ID_Exists(QStringLiteral("999")));
    }

    void lookups_by_key_answer_the_lost_names() {
        const qint64 pantry = addPantry(QStringLiteral("Sugar"));
        const qint64 recipe = addRecipe(QStringLiteral("Cake"));
        const qint64 meal = addRow(MDB->T_MEAL, {{"MEAL_NAME", "Lunch"}}, "MEAL_ID");
        const qint64 group = addRow(MDB->T_GROUP, {{"GROUP_NAME", "Desserts"}}, "GROUP_ID");
        QCOMPARE(MDB->Get_Pantry_Name(pantry), QStringLiteral("Sugar"));
        QCOMPARE(MDB->Get_Rcpe_Name(recipe), QStringLiteral("Cake"));
        QCOMPARE(MDB->Get_Meal_Name(meal), QStringLiteral("Lunch"));
        QCOMPARE(MDB->Get_Group_Name(group), QStringLiteral("Desserts"));
        QCOMPARE(MDB->Get_Meal_ID(QStringLiteral("LUNCH")), QString::number(meal));
        QCOMPARE(MDB->Get_Group_ID(QStringLiteral("desserts")), QString::number(group));
        QVERIFY(MDB->Meal_Exists(QStringLiteral("lunch")));

        MDB->T_PANTRY->locate(QStringLiteral("PANTRY_ID"), pantry);
        QVERIFY(MDB->T_PANTRY->remove());
        QCOMPARE(MDB->Get_Pantry_Name(pantry), QStringLiteral("*** Lost Pantry Item ****"));
        QCOMPARE(MDB->Get_Rcpe_Name(recipe + 1), QStringLiteral("*** Lost Recipe ****"));
        QCOMPARE(MDB->Get_Meal_Name(meal + 1), QStringLiteral("*** Lost Meal ****"));
        QCOMPARE(MDB->Get_Group_Name(group + 1), QStringLiteral("*** Lost Group ****"));
    }

    void usage_checks_search_children_of_every_parent_and_restore_the_link() {
        const qint64 flour = addPantry(QStringLiteral("Flour"));
        const qint64 salt = addPantry(QStringLiteral("Salt"));
        const qint64 bread = addRecipe(QStringLiteral("Bread"));
        const qint64 soup = addRecipe(QStringLiteral("Soup"));
        addIngredient(bread, flour, QStringLiteral("cup"));
        addIngredient(soup, salt, QStringLiteral("pinch"));
        addIngredient(bread, salt, QStringLiteral("tsp"));

        // The recipe table stands on Soup; Flour is used only in Bread.
        MDB->T_RCPE->locate(QStringLiteral("RCPE_ID"), soup);
        QString recipe;
        QVERIFY(MDB->Pantry_In_Recipe(QString::number(flour), recipe));
        QCOMPARE(recipe, QStringLiteral("Bread"));
        // First in the child table's order (by recipe key), not in posting order.
        QVERIFY(MDB->Pantry_In_Recipe(QString::number(salt), recipe));
        QCOMPARE(recipe, QStringLiteral("Bread"));
        MDB->T_RCPE->locate(QStringLiteral("RCPE_ID"), bread);
        QCOMPARE(MDB->Meas_In_Recipe(QStringLiteral("PINCH")), QStringLiteral("Soup"));
        QCOMPARE(MDB->Meas_In_Recipe(QStringLiteral("gallon")), QString());
        QVERIFY(!MDB->Pantry_In_Recipe(QStringLiteral("999"), recipe));

        // The checks never move the tables: the recipe and its ingredients
        // are still the ones the screen stands on.
        QCOMPARE(MDB->T_RCPE->integer(QStringLiteral("RCPE_ID")), bread);
        QCOMPARE(MDB->T_INDG->count(), 2);
        QCOMPARE(MDB->T_INDG->text(QStringLiteral("indg_meas")), QStringLiteral("cup"));

        const qint64 lunch = addRow(MDB->T_MEAL, {{"MEAL_NAME", "Lunch"}}, "MEAL_ID");
        const qint64 dinner = addRow(MDB->T_MEAL, {{"MEAL_NAME", "Dinner"}}, "MEAL_ID");
        addRow(MDB->T_MEAL_CHILD,
               {{"MEAL_CHILD_PARENT_ID", QString::number(dinner)},
                {"MEAL_CHILD_RCPE_ID", QString::number(soup)}},
               "MEAL_CHILD_PARENT_ID");
        const qint64 starters = addRow(MDB->T_GROUP, {{"GROUP_NAME", "Starters"}}, "GROUP_ID");
        addRow(MDB->T_GROUP_CHILD,
               {{"GROUP_CHILD_PARENT_ID", QString::number(starters)},
                {"GROUP_CHILD_RCPE_ID", QString::number(soup)}},
               "GROUP_CHILD_PARENT_ID");
        MDB->T_MEAL->locate(QStringLiteral("MEAL_ID"), lunch);
        QString name;
        QVERIFY(MDB->Rcpe_In_Meal(QString::number(soup), name));
        QCOMPARE(name, QStringLiteral("Dinner"));
        QVERIFY(!MDB->Rcpe_In_Meal(QString::number(bread), name));
        QVERIFY(MDB->Rcpe_In_Group(QString::number(soup), name));
        QCOMPARE(name, QStringLiteral("Starters"));
        QVERIFY(!MDB->Rcpe_In_Group(QString::number(bread), name));
        QCOMPARE(MDB->T_MEAL->integer(QStringLiteral("MEAL_ID")), lunch);
    }

    void tables_walk_in_their_own_order_and_columns_in_any_case() {
        // Measurements come in name order whatever their posting order.
        QStringList walked;
        for (bool more = MDB->T_MEAS->first(); more; more = MDB->T_MEAS->next())
            walked << MDB->T_MEAS->text(QStringLiteral("Meas_Name"));
        QStringList sorted = walked;
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(walked, sorted);
        QCOMPARE(walked, MDB->Query_Meas_Names(false));
        QVERIFY(MDB->T_MEAS->eof());

        // Every mass unit converts directly to gram; the detail follows its master.
        QVERIFY(MDB->T_MEAS->locate(QStringLiteral("MEAS_NAME"), QStringLiteral("pound")));
        bool toGram = false;
        for (bool more = MDB->T_MEAS_CONV->first(); more; more = MDB->T_MEAS_CONV->next())
            if (MDB->T_MEAS_CONV->text(QStringLiteral("MEAS_CONV_MEAS")) == QLatin1String("gram")) {
                toGram = true;
                QCOMPARE(MDB->T_MEAS_CONV->text(QStringLiteral("meas_conv_factor")),
                         QStringLiteral("453.59237"));
            }
        QVERIFY(toGram);
        QVERIFY(MDB->T_MEAS->locate(QStringLiteral("MEAS_NAME"), QStringLiteral("cup")));
        QVERIFY(MDB->T_MEAS_CONV->locate(QStringLiteral("MEAS_CONV_MEAS"), QStringLiteral("tbsp")));
        QCOMPARE(MDB->T_MEAS_CONV->real(QStringLiteral("MEAS_CONV_FACTOR")), 16.0);

        const QStringList myList = MDB->Query_Meas_Names(true);
        QVERIFY(myList.contains(QStringLiteral("cup")) &&
                !myList.contains(QStringLiteral("gallon")));
    }

    void the_pantry_cost_query_is_in_name_order() {
        addPantry(QStringLiteral("zucchini"));
        MDB->T_PANTRY->edit();
        MDB->T_PANTRY->setValue(QStringLiteral("PANTRY_COST"), QStringLiteral("1.25"));
        MDB->T_PANTRY->setValue(QStringLiteral("PANTRY_COST_LAST_TOUCHED"), QDate(2026, 3, 4));
        QVERIFY(MDB->T_PANTRY->post());
        addPantry(QStringLiteral("Apple"), QStringLiteral("each"));
        const auto rows = MDB->Query_Pantry_Costs();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).name, QStringLiteral("Apple"));
        QCOMPARE(rows.at(1).cost, 1.25);
        QCOMPARE(rows.at(1).costLastTouched.date(), QDate(2026, 3, 4));
    }
};

QTEST_GUILESS_MAIN(TestTmdb)
#include "tst_tmdb.moc"
