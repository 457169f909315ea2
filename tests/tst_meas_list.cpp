// The measurement list window: names, clone, delete and the two display modes.
#include "app/dialogs.h"
#include "data/tmdb.h"
#include "measures/frm_meas_list.h"
#include "measures/measurements.h"
#include "test_support.h"

#include <QAction>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>

class TestMeasList : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    std::unique_ptr<Tfrm_meas_list> window;

    QList<QPair<QString, double>> conversionsOf(const QString& name) {
        QList<QPair<QString, double>> rows;
        SqlQuery q = MDB->ADO_MAIN.query(
            "SELECT c.MEAS_CONV_MEAS, c.MEAS_CONV_FACTOR FROM T_Meas_Conv c JOIN T_Meas m"
            " ON m.MEAS_ID = c.MEAS_CONV_MEAS_ID WHERE m.MEAS_NAME = ? ORDER BY c.rowid");
        q.bind(1, name);
        while (q.next())
            rows.append({q.value(0).toString(), q.value(1).toDouble()});
        return rows;
    }
    void selectEntry(const QString& name) {
        const auto found = window->ListBox->findItems(name, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(name));
        window->ListBox->setCurrentItem(found.first());
    }

private slots:
    void initTestCase() { Enter_Test_Mode(); }
    void init() {
        db = Open_Fresh_Databases();
        window = std::make_unique<Tfrm_meas_list>();
    }
    void cleanup() {
        window.reset();
        db.reset();
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
    }

    void the_list_shows_all_or_my_list() {
        QCOMPARE(window->Entries(), MDB->Query_Meas_Names(false));
        QCOMPARE(window->Selected(), window->Entries().first());
        QCOMPARE(window->StatusBar->currentMessage(),
                 QString(" %1 items").arg(window->Entries().size()));
        window->Menu_Display_Mine->trigger();
        QVERIFY(window->Menu_Display_Mine->isChecked() && !window->Menu_Display_All->isChecked());
        QCOMPARE(window->Entries(), MDB->Query_Meas_Names(true));
        QVERIFY(window->Entries().contains("cup") && !window->Entries().contains("gallon"));
        window->Menu_Display_Mine->trigger(); // choosing the checked mode again changes nothing
        QVERIFY(window->Menu_Display_Mine->isChecked());
    }

    void new_names_follow_the_rules_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("16 characters") << "  abcdefghijklmnop "
                                       << "";
        QTest::newRow("17 characters")
            << "abcdefghijklmnopq"
            << "abcdefghijklmnopq is too long.\n\n16 is the maximum number of characters.";
        QTest::newRow("other case of an existing name") << "CUP"
                                                        << "";
        QTest::newRow("existing name") << "cup"
                                       << "cup already exist";
        QTest::newRow("empty ends silently") << "   "
                                             << "-";
    }
    void new_names_follow_the_rules() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const QStringList before = window->Entries();
        Dialogs::Testing::queueAnswer(typed);
        window->Menu_NewClick();
        const QStringList shown = Dialogs::Testing::shownTexts();
        if (message.isEmpty()) {
            QCOMPARE(shown.size(), 1); // only the input box
            QVERIFY(window->Entries().contains(typed.trimmed()));
            QCOMPARE(window->Selected(), typed.trimmed());
            window->Menu_Display_Mine->trigger(); // a new measurement is on My List
            QVERIFY(window->Entries().contains(typed.trimmed()));
        } else {
            QCOMPARE(shown.value(1, "-"), message);
            QCOMPARE(window->Entries(), before);
        }
    }

    void clone_copies_every_conversion() {
        QVERIFY(MDB->ADO_MAIN.exec("INSERT INTO T_Meas (MEAS_NAME) VALUES ('jar')"));
        const qint64 jar = MDB->ADO_MAIN.lastInsertRowId();
        for (const auto& row : {QPair<QString, double>{"gram", 450}, {"cup", 2}, {"ounce", 15.873}})
            QVERIFY(MDB->ADO_MAIN.query("INSERT INTO T_Meas_Conv VALUES (?, ?, ?)")
                        .bind(1, jar)
                        .bind(2, row.first)
                        .bind(3, row.second)
                        .exec());
        window->Fill_Meas_List();
        selectEntry("jar");
        Dialogs::Testing::queueAnswer("big jar");
        window->Menu_CloneClick();
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{"Clone jar as: "});
        QCOMPARE(conversionsOf("big jar"), conversionsOf("jar"));
        QCOMPARE(conversionsOf("big jar").size(), 3);
        QCOMPARE(window->Selected(), QStringLiteral("big jar"));
    }

    void delete_is_refused_for_the_last_entry_and_for_a_used_measurement() {
        // My List with a single measurement on it.
        QVERIFY(MDB->ADO_MAIN.exec("UPDATE T_Meas SET MEAS_MY_LIST = 0 WHERE MEAS_NAME <> 'cup'"));
        window->Menu_Display_Mine->trigger();
        QCOMPARE(window->Entries(), QStringList{"cup"});
        window->Menu_DeleteClick();
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"You may not delete last measurement"});

        QVERIFY(MDB->ADO_MAIN.exec("INSERT INTO T_Recipe (RCPE_NAME, RCPE_SERV) VALUES ('Soup', 2);"
                                   "INSERT INTO T_Recipe (RCPE_NAME, RCPE_SERV) VALUES ('Stew', 2);"
                                   "INSERT INTO T_Indg VALUES (2, '1', 'TBSP', 1);"));
        MDB->T_RCPE->first();
        window->Menu_Display_AllClick();
        selectEntry("tbsp");
        Dialogs::Testing::reset();
        window->Menu_DeleteClick();
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Can not delete mesurement: tbsp\n\nIt is used in recipe: Stew"});
        QVERIFY(Measurements::Meas_Exists(*MDB, "tbsp"));
    }

    void delete_asks_and_keeps_a_selection() {
        const QStringList before = window->Entries();
        window->ListBox->setCurrentRow(int(before.size()) - 1);
        const QString last = window->Selected();
        Dialogs::Testing::queueAnswer(false);
        window->Menu_DeleteClick();
        QCOMPARE(window->Entries(), before);
        Dialogs::Testing::queueAnswer(true);
        window->Menu_DeleteClick();
        QCOMPARE(Dialogs::Testing::shownTexts().last(), "Delete: " + last);
        QVERIFY(!window->Entries().contains(last));
        QVERIFY(!Measurements::Meas_Exists(*MDB, last));
        QCOMPARE(window->Selected(), before.at(before.size() - 2)); // the new last entry
        QCOMPARE(window->StatusBar->currentMessage(), QString(" %1 items").arg(before.size() - 1));
    }
};

QTEST_MAIN(TestMeasList)
#include "tst_meas_list.moc"
