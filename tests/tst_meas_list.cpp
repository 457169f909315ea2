// The measurement list window: names, clone, delete and the two display modes.
#include "data/db_names.h"
#include "data/folded_keys.h"
#include "data/test_hooks.h"
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "measures/frm_meas_list.h"
#include "measures/measurements.h"
#include "nutrition/conversion_rules.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>

// Works on one measurement list window, built directly on a fresh database before each test
// function. Tests queue the dialog answers, trigger a command, then compare the texts shown, the
// list and the rows of T_Meas and T_Meas_Conv. Rows that a test inserts by SQL are unknown to the
// window until its list is filled again. Commands that write several rows are also run with an
// injected write failure, to show that they leave either all of their rows or none.
class TestMeasList : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // Holds a reference to the database behind MDB, so it has to go before db. Being declared
    // after db gives that order on destruction, and cleanup keeps to it too.
    std::unique_ptr<Tfrm_meas_list> window;

    QListWidget* list() { return child<QListWidget>(window.get(), "ListBox"); }
    QStatusBar* status() { return child<QStatusBar>(window.get(), "StatusBar"); }
    // Takes the action's object name, so renaming an action in the window breaks these tests at
    // run time and not when compiling.
    QAction* action(const char* name) { return child<QAction>(window.get(), name); }

    // Gives the target name and factor of a measurement's conversions, in the order they were
    // posted. A measurement that does not exist gives an empty list, just like one without
    // conversions, so comparing two results needs a check of the size beside it.
    QList<QPair<QString, double>> conversionsOf(const QString& name) {
        QList<QPair<QString, double>> rows;
        SqlQuery q = MDB->ADO_MAIN.query(
            QStringLiteral(
                "SELECT c.MEAS_CONV_MEAS, c.MEAS_CONV_FACTOR FROM T_Meas_Conv c JOIN T_Meas m"
                " ON m.MEAS_ID = c.MEAS_CONV_MEAS_ID WHERE m.MEAS_NAME = ? ORDER BY c.%1")
                .arg(postingOrder(DbNames::kMeasConv)));
        q.bind(1, name);
        while (q.next())
            rows.append({q.value(0).toString(), q.value(1).toDouble()});
        return rows;
    }
    // Adds "jar" with three conversions directly in the tables: 1 jar is 450 gram, 2 cup or 15.873
    // ounce. None of them has a way back, which the reverse tests rely on.
    qint64 addJarWithConversions() {
        MDB->ADO_MAIN.query("INSERT INTO T_Meas (MEAS_NAME, MEAS_NAME_KEY) VALUES ('jar', 'jar')")
            .exec();
        // Has to be read before the conversions are inserted, as those inserts would replace the
        // last row id.
        const qint64 jar = MDB->ADO_MAIN.lastInsertRowId();
        for (const auto& row : {QPair<QString, double>{"gram", 450}, {"cup", 2}, {"ounce", 15.873}})
            MDB->ADO_MAIN.query("INSERT INTO T_Meas_Conv VALUES (?, ?, ?)")
                .bind(1, jar)
                .bind(2, row.first)
                .bind(3, row.second)
                .exec();
        // The window filled its list before jar existed; without this, select("jar") would find
        // nothing.
        window->Fill_Meas_List();
        return jar;
    }
    // The table name becomes part of the SQL text, so pass only fixed names.
    int rowsIn(const char* table) {
        return MDB->ADO_MAIN.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void init() {
        db = openFreshGuiDatabases();
        window = std::make_unique<Tfrm_meas_list>(testRun(), *MDB);
        testRun().carry(window.get());
    }
    // The hook is switched off first, so that a failure armed by one test cannot reach the next.
    void cleanup() {
        testHooks().failNthWrite(0);
        window.reset();
        db.reset();
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
    }

    void the_list_shows_all_or_my_list() {
        QCOMPARE(window->entries(), MDB->queryMeasNames(false));
        QCOMPARE(window->selected(), window->entries().first());
        QCOMPARE(status()->currentMessage(), QString(" %1 items").arg(window->entries().size()));
        action("Menu_Display_Mine")->trigger();
        QVERIFY(action("Menu_Display_Mine")->isChecked() &&
                !action("Menu_Display_All")->isChecked());
        QCOMPARE(window->entries(), MDB->queryMeasNames(true));
        // One name from My List and one that is not on it, so the test would notice if both modes
        // showed the same entries.
        QVERIFY(window->entries().contains("cup") && !window->entries().contains("gallon"));
        action("Menu_Display_Mine")->trigger(); // choosing the checked mode again changes nothing
        QVERIFY(action("Menu_Display_Mine")->isChecked());
    }

    void the_item_commands_are_in_the_menu_and_the_popup() {
        // The same four commands must exist twice, under the prefixes Menu_ and Popup_.
        for (const char* name : {"New", "Delete", "Clone", "Conversion"}) {
            QVERIFY(action(QByteArray("Menu_") + name));
            QVERIFY(action(QByteArray("Popup_") + name));
        }
        QVERIFY(action("Menu_Export_Excel") && action("Menu_Export_CSVFile"));
        QVERIFY(list()->dragEnabled());
    }

    // An empty message means the name is accepted, and "-" means it is refused without a word.
    // Other texts are the refusal as shown.
    void new_names_follow_the_rules_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Nineteen characters are typed, but the limit counts what is left after trimming, which
        // is exactly 16.
        QTest::newRow("16 characters") << "  abcdefghijklmnop "
                                       << "";
        QTest::newRow("17 characters")
            << "abcdefghijklmnopq"
            << "abcdefghijklmnopq is too long.\n\n16 is the maximum number of characters.";
        QTest::newRow("existing name") << "cup"
                                       << "cup already exist";
        // Two names that differ only in case would stop every conversion of both.
        QTest::newRow("other case of an existing name") << "CUP"
                                                        << "CUP already exist";
        QTest::newRow("empty ends silently") << "   "
                                             << "-";
    }
    void new_names_follow_the_rules() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const QStringList before = window->entries();
        Dialogs::Testing::answerInput(typed);
        window->Menu_NewClick();
        // The input box is itself recorded as the first text, so a refusal is the second.
        const QStringList shown = Dialogs::Testing::shownTexts();
        if (message.isEmpty()) {
            QCOMPARE(shown.size(), 1); // only the input box
            QVERIFY(window->entries().contains(typed.trimmed()));
            QCOMPARE(window->selected(), typed.trimmed());
            action("Menu_Display_Mine")->trigger(); // a new measurement is on My List
            QVERIFY(window->entries().contains(typed.trimmed()));
        } else {
            // If only the input box was shown, there is no second text and value() gives "-",
            // which matches the row that ends silently.
            QCOMPARE(shown.value(1, "-"), message);
            QCOMPARE(window->entries(), before);
        }
    }

    // A comparison that folds only the letters a to z would take these two for different names.
    void a_name_in_other_unicode_case_is_refused() {
        Dialogs::Testing::answerInput(QString::fromUtf8("Crème"));
        window->Menu_NewClick();
        Dialogs::Testing::answerInput(QString::fromUtf8("CRÈME"));
        window->Menu_NewClick();
        QCOMPARE(Dialogs::Testing::shownTexts().last(), QString::fromUtf8("CRÈME already exist"));
    }

    void clone_copies_every_conversion() {
        addJarWithConversions();
        window->select("jar");
        Dialogs::Testing::answerInput("big jar");
        window->Menu_CloneClick();
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{"Clone jar as: "});
        // The comparison covers names, factors and order. The size check after it rules out that
        // both lists are merely empty.
        QCOMPARE(conversionsOf("big jar"), conversionsOf("jar"));
        QCOMPARE(conversionsOf("big jar").size(), 3);
        QCOMPARE(window->selected(), QStringLiteral("big jar"));
    }

    // Writes: 1 the measurement, 2..4 its conversions.
    void clone_is_all_or_nothing_data() {
        // Failing the first, second and last write covers a clone with nothing stored yet, one
        // with the measurement alone, and one lacking just its final conversion.
        QTest::addColumn<int>("failingWrite");
        QTest::newRow("the measurement") << 1;
        QTest::newRow("the first conversion") << 2;
        QTest::newRow("the last conversion") << 4;
    }
    void clone_is_all_or_nothing() {
        QFETCH(int, failingWrite);
        addJarWithConversions();
        // Counted after jar was added, so the clone alone can change the figures.
        const int measurements = rowsIn("T_Meas");
        const int conversions = rowsIn("T_Meas_Conv");
        window->select("jar");
        Dialogs::Testing::answerInput("big jar");
        // Armed after jar's own inserts, so that write 1 is the clone's measurement.
        testHooks().failNthWrite(failingWrite);
        window->Menu_CloneClick();
        QCOMPARE(Dialogs::Testing::shownTexts().last(),
                 QStringLiteral("The measurement could not be saved.\ninjected write failure"));
        QCOMPARE(rowsIn("T_Meas"), measurements);
        QCOMPARE(rowsIn("T_Meas_Conv"), conversions);
        QVERIFY(!window->entries().contains("big jar"));
        // The table is usable afterwards: the same clone now succeeds.
        Dialogs::Testing::answerInput("big jar");
        // The hook is not switched off in between: an injected failure strikes once, and the
        // rolled back name is free again.
        window->Menu_CloneClick();
        QCOMPARE(conversionsOf("big jar").size(), 3);
    }

    // "1 dozen = 12 each" counts one way only; the command stores the other
    // ways that are missing, lists them and changes nothing else.
    void reverse_conversions_are_added_where_missing() {
        addJarWithConversions();
        MDB->ADO_MAIN
            .query("INSERT INTO T_Meas (MEAS_NAME, MEAS_NAME_KEY) VALUES ('dozen', 'dozen')")
            .exec();
        const qint64 dozen = MDB->ADO_MAIN.lastInsertRowId();
        // To each, to a name that is no measurement, and a factor 0.
        for (const auto& row : {QPair<QString, double>{"each", 12}, {"bushel", 3}, {"slice", 0}})
            MDB->ADO_MAIN.query("INSERT INTO T_Meas_Conv VALUES (?, ?, ?)")
                .bind(1, dozen)
                .bind(2, row.first)
                .bind(3, row.second)
                .exec();
        // Shows the starting point: dozen converts to each, but not the other way.
        QVERIFY(!Can_Convert(*MDB, "each", "dozen"));
        const int before = rowsIn("T_Meas_Conv");

        action("menuAddReverse")->trigger();
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Reverse conversions added: 4\n\n1 each = 0.083333 dozen\n"
                             "1 gram = 0.002222 jar\n1 cup = 0.500000 jar\n"
                             "1 ounce = 0.063000 jar"});
        QCOMPARE(rowsIn("T_Meas_Conv"), before + 4);
        // The comparison is close enough to tell 1/12 from 0.083333, so the factor has to be
        // stored with six decimals, just as the message shows it.
        QCOMPARE(Conv_Factor(*MDB, "each", "dozen"), 0.083333);
        QCOMPARE(conversionsOf("dozen").size(), 3); // its own rows as they were

        Dialogs::Testing::reset();
        // A second run finds nothing to add. The two rows that cannot be reversed are not reported
        // as missing either.
        action("menuAddReverse")->trigger();
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Every conversion has its reverse already."});
        QCOMPARE(rowsIn("T_Meas_Conv"), before + 4);
    }

    void reverse_conversions_are_all_or_nothing() {
        addJarWithConversions();
        const int before = rowsIn("T_Meas_Conv");
        // Jar needs three reverses. The first is written before the second fails, so an unchanged
        // row count proves that it was taken back.
        testHooks().failNthWrite(2);
        action("menuAddReverse")->trigger();
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"The conversions could not be saved.\ninjected write failure"});
        QCOMPARE(rowsIn("T_Meas_Conv"), before);
    }

    void delete_is_refused_for_the_last_entry_and_for_a_used_measurement() {
        // My List with a single measurement on it.
        QVERIFY(MDB->ADO_MAIN.exec("UPDATE T_Meas SET MEAS_MY_LIST = 0 WHERE MEAS_NAME <> 'cup'"));
        action("Menu_Display_Mine")->trigger();
        QCOMPARE(window->entries(), QStringList{"cup"});
        // No answer is queued: the refusal has to come before any question. It counts the entries
        // shown, since T_Meas still has many others.
        window->Menu_DeleteClick();
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"You may not delete last measurement"});

        // Only the second recipe uses the measurement, so the message must name Stew and not
        // simply the first recipe. The ingredient says 'TBSP' while its key is 'tbsp', so a use
        // has to be found whatever the case.
        QVERIFY(MDB->ADO_MAIN.exec(
            "INSERT INTO T_Recipe (RCPE_NAME, RCPE_SERV) VALUES ('Soup', 2);"
            "INSERT INTO T_Recipe (RCPE_NAME, RCPE_SERV) VALUES ('Stew', 2);"
            "INSERT INTO T_Indg (INDG_RCPE_ID, INDG_AMNT, INDG_MEAS, INDG_MEAS_KEY, INDG_PANTRY_ID)"
            " VALUES (2, '1', 'TBSP', 'tbsp', 1);"));
        // The update above took tbsp off My List, so it can be selected only while all
        // measurements are shown.
        window->Menu_Display_AllClick();
        window->select("tbsp");
        Dialogs::Testing::reset();
        window->Menu_DeleteClick();
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Can not delete mesurement: tbsp\n\nIt is used in recipe: Stew"});
        QVERIFY(Measurements::Meas_Exists(*MDB, "tbsp"));
    }

    // Deletes the last entry, where no next one can take over the selection. The entry before it
    // becomes selected: of 10 entries row 9 goes, row 8 is selected and the status bar says " 9
    // items".
    void delete_asks_and_keeps_a_selection() {
        const QStringList before = window->entries();
        list()->setCurrentRow(int(before.size()) - 1);
        const QString last = window->selected();
        // Answering No must leave the list as it was, and the same entry is still selected for the
        // second try.
        Dialogs::Testing::answerConfirm(false);
        window->Menu_DeleteClick();
        QCOMPARE(window->entries(), before);
        Dialogs::Testing::answerConfirm(true);
        window->Menu_DeleteClick();
        QCOMPARE(Dialogs::Testing::shownTexts().last(), "Delete: " + last);
        QVERIFY(!window->entries().contains(last));
        QVERIFY(!Measurements::Meas_Exists(*MDB, last));
        QCOMPARE(window->selected(), before.at(before.size() - 2)); // the new last entry
        QCOMPARE(status()->currentMessage(), QString(" %1 items").arg(before.size() - 1));
    }
};

// As the class is declared in this .cpp file, its moc output is included below it.
QTEST_MAIN(TestMeasList)
#include "tst_meas_list.moc"
