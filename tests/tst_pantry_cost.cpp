// The pantry cost window: the rows in name order, keypad entry, save of the
// changed rows (all or nothing) and the close question.
#include "data/test_hooks.h"
#include "gui_test_support.h"
#include "pantry/frm_pantry_cost.h"
#include "pantry/pantry_costs.h"
#include "pantry/price_list.h"
#include "pantry_fixture.h"
#include "text/csv_table.h"
#include "ui/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// Drives the pantry cost window against freshly opened test databases, and with it the price list
// command and the PantryCosts load and save beneath the window. Each test starts from three items
// with the window open on them. Window tests queue a keypad answer, double click a cost cell, then
// compare the grid, the table and the dialogs that were shown. Command tests write a list file,
// run norvane-db on it and compare the exit code, the text it printed and the stored costs.
// Refused or failed writes are proved by comparing a snapshot taken before with one taken after.
class TestPantryCost : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // Created in init and deleted in cleanup through this raw pointer, so a test that replaces the
    // window must delete the old one first.
    Tfrm_pantry_cost* window = nullptr;

    QTableView* grid() { return child<QTableView>(window, "SGrid"); }
    // The heading is row 0 of the model itself, so items start at row 1: after init, Apple is 1,
    // Sugar 2 and Zest 3.
    QString cell(int row, int column) {
        return grid()->model()->index(row, column).data().toString();
    }
    // The column name is spliced into the SQL because a bound parameter can stand only for a
    // value; the item name is bound. A NULL cost stays a null QVariant, which the save tests rely
    // on.
    QVariant stored(const QString& name, const char* column) {
        return MDB->ADO_MAIN.scalar(
            QStringLiteral("SELECT %1 FROM T_Pantry WHERE PANTRY_NAME = ?").arg(column), {name});
    }
    // Every item's name, cost and date as stored, in posting order.
    static QStringList storedCosts() {
        // Joining with || gives NULL as soon as one part is NULL, so both nullable columns are
        // coalesced. Zest, which has no cost, reads "Zest=none@2021-05-06 00:00:00" and so stays
        // distinct from a cost of zero.
        return MDB->ADO_MAIN.texts(
            "SELECT PANTRY_NAME || '=' || COALESCE(CAST(PANTRY_COST AS TEXT), 'none') || '@' || "
            "COALESCE(PANTRY_COST_LAST_TOUCHED, '') FROM T_Pantry ORDER BY PANTRY_ID");
    }
    // What proves that nothing was written: the main file's bytes, or on a
    // server every stored cost.
    QByteArray mainData() {
        // The file digest notices a write to any table, whereas the server variant notices only
        // changes to names, costs and dates in T_Pantry.
        return testsOnServer() ? storedCosts().join('\n').toUtf8()
                               : fileDigest(db->path("NORVANE_MAIN.mdb"));
    }
    // The keypad answer is arranged before the double click, because callers read the cell as soon
    // as SGridDblClick has returned. Column 1 holds the cost; accept = false cancels the keypad
    // instead.
    void enterCost(int row, const QString& keys, bool accept = true) {
        grid()->setCurrentIndex(grid()->model()->index(row, 1));
        answerKeypad(this, keys, accept);
        window->SGridDblClick();
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    // Sugar is added before Apple so that posting order and name order differ; a window that
    // listed rows by id would fail the order checks.
    void init() {
        db = openFreshGuiDatabases();
        QVERIFY(addPantryItem("Sugar", "cup", 0.123456));
        QVERIFY(addPantryItem("Apple", "each", 0.5));
        QVERIFY(addPantryItem("Zest", "tsp", 0));
        // The statements depend on their order: the second dates every row, and the third then
        // gives Apple a date of its own. Zest's cost becomes NULL here, not zero.
        MDB->ADO_MAIN.exec("UPDATE T_Pantry SET PANTRY_COST = NULL WHERE PANTRY_NAME = 'Zest';"
                           "UPDATE T_Pantry SET PANTRY_COST_LAST_TOUCHED = '2021-05-06 00:00:00';"
                           "UPDATE T_Pantry SET PANTRY_COST_LAST_TOUCHED = '2026-12-15 00:00:00'"
                           " WHERE PANTRY_NAME = 'Apple'");
        // Built after the rows are in place, since showing the window is what reads the table.
        window = inTestRun(new Tfrm_pantry_cost(*MDB));
        window->show();
    }
    // done() closes the window without the close question, so a test may end with unsaved changes.
    // The window is deleted before the databases it was built on, and a count of 0 disarms an
    // injected write failure for the next test.
    void cleanup() {
        window->done(QDialog::Rejected);
        delete window;
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        resetGuiState();
        db.reset();
        testHooks().failNthWrite(0);
    }

    // Costs show four decimals, cut and not rounded: 0.123456 appears as 0.1234, where rounding
    // would give 0.1235. The id travels in a hidden column, and the first item is current because
    // row 0 is the heading.
    void the_rows_come_in_name_order_under_their_heading() {
        QCOMPARE(cell(0, 0), QStringLiteral("Ingredient"));
        QCOMPARE(cell(0, 4), QStringLiteral("PANTRY_ID"));
        QVERIFY(grid()->isColumnHidden(4));
        QCOMPARE(cell(1, 0), QStringLiteral("Apple"));
        QCOMPARE(cell(1, 1), QStringLiteral("  0.5000"));
        QCOMPARE(cell(2, 1), QStringLiteral("  0.1234"));
        QCOMPARE(cell(3, 0), QStringLiteral("Zest"));
        QCOMPARE(cell(3, 1), QStringLiteral("  0.0000")); // no stored cost
        // Dates whole, with days of one and of two digits.
        QCOMPARE(cell(1, 3), QStringLiteral(" 12/15/2026"));
        QCOMPARE(cell(3, 3), QStringLiteral(" 05/06/2021"));
        QCOMPARE(child<QStatusBar>(window, "StatusBar")->currentMessage(),
                 QStringLiteral(" 3 items"));
        QCOMPARE(grid()->currentIndex().row(), 1);
    }

    // The forty Flour rows sort between Apple and Sugar, which makes the grid long enough to
    // scroll while Zest stays the last row.
    void the_heading_stays_in_sight_and_its_borders_resize_columns() {
        for (int item = 0; item < 40; ++item)
            QVERIFY(addPantryItem(QStringLiteral("Flour %1").arg(item, 2, 10, QLatin1Char('0')),
                                  "cup", 0.25));
        // Hiding and showing again makes the window read the rows just added.
        window->hide();
        window->show();
        QWidget* area = grid()->viewport();
        grid()->verticalScrollBar()->setValue(grid()->verticalScrollBar()->maximum());
        QVERIFY(grid()->verticalScrollBar()->value() > 0);
        // The grid is scrolled to its end here, yet a point near the top edge must still show the
        // heading, while the bottom edge shows the last item.
        QCOMPARE(cellTextShownAt(area, {5, 5}), QStringLiteral("Ingredient"));
        QCOMPARE(cellTextShownAt(area, {5, area->height() - 5}), QStringLiteral("Zest"));

        // The right border of column 2 is its left position plus its width. The drag starts there
        // at y = 5, inside the heading, and the old width is kept for the comparison afterwards.
        const int border = grid()->columnViewportPosition(2) + grid()->columnWidth(2);
        const int width = grid()->columnWidth(2);
        dragOnTop(area, {border, 5}, {border + 25, 5});
        QCOMPARE(grid()->columnWidth(2), width + 25);
    }

    // norvane-db prices: a round trip changes nothing, a bad row writes nothing,
    // a dry run writes nothing, a good list writes every cost with its date.
    void the_command_lines_price_lists() {
        // Spice 0 gets a stored cost of 0 while Zest has none, so the round trip must keep zero
        // and missing apart.
        for (int item = 0; item < 7; ++item)
            QVERIFY(addPantryItem(QStringLiteral("Spice %1").arg(item), "tsp", 0.01 * item));
        const auto costs = [] { return storedCosts(); };
        // Runs the real tool as a separate process and answers its exit code and standard error.
        // The tool is looked up beside the test program, so both must be built into the same
        // directory.
        const auto prices = [this](const QStringList& arguments) {
            QProcess tool;
            tool.setProcessEnvironment(db->toolEnvironment());
            tool.start(QCoreApplication::applicationDirPath() + "/norvane-db",
                       QStringList{"prices"} + arguments + db->toolArguments());
            tool.waitForFinished();
            return std::make_pair(tool.exitCode(), QString::fromUtf8(tool.readAllStandardError()));
        };
        QTemporaryDir files;
        const QString first = files.filePath("prices.csv");
        const QString second = files.filePath("again.csv");
        const QStringList before = costs();
        QCOMPARE(prices({"export", first}).first, 0);
        QCOMPARE(prices({"import", first}).first, 0);
        QCOMPARE(prices({"export", second}).first, 0);
        // Equal bytes in the second export show that importing the first one lost no digit, date
        // or missing cost.
        QCOMPARE(fileDigest(second), fileDigest(first));
        QCOMPARE(costs(), before); // Sugar's 0.123456 and Zest's missing cost kept whole

        QFile list(files.filePath("list.csv"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("name,cost,date\r\napple,0.75,2026-01-02\r\n");
        for (int item = 0; item < 7; ++item)
            list.write(QStringLiteral("Spice %1,%2,\r\n")
                           .arg(item)
                           .arg(item == 4 ? QStringLiteral("1,5") : QStringLiteral("2.5"))
                           .toUtf8());
        list.close(); // line 7 holds "1,5": a comma, so one field too many
        auto [code, said] = prices({"import", list.fileName()});
        QCOMPARE(code, 1);
        // A wrong field count spoils the file as a whole, so this message stands alone, without
        // the "Nothing was written" hint that follows refused rows. Messages name the file without
        // its directory.
        QCOMPARE(said, QStringLiteral("list.csv line 7: expected 3 fields, found 4\n"));
        QCOMPARE(costs(), before);

        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("\xEF\xBB\xBFname,cost,date\napple,0.75,2026-01-02\nSpice 3,-2,\nzest,0.2,\n");
        list.close();
        std::tie(code, said) = prices({"import", list.fileName()});
        QCOMPARE(code, 1);
        QCOMPARE(said, QStringLiteral("list.csv line 3: the cost is below zero: \"-2\"\nNothing "
                                      "was written (--skip-bad writes the other rows).\n"));
        QCOMPARE(costs(), before);
        // Three faults found before any row is looked at: no content, a byte (0xFF) that never
        // occurs in UTF-8, and a header without the cost column. None of them offers --skip-bad.
        for (const auto& [bytes, reason] : QList<std::pair<QByteArray, QString>>{
                 {"", "list.csv: the file is empty\n"},
                 {"name,cost\nZest,0.\xff\n", "list.csv: the file is not UTF-8 text\n"},
                 {"name,price\nZest,0.5\n", "list.csv line 1: the header lacks the column "
                                            "\"cost\"\n"}}) {
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write(bytes);
            list.close();
            std::tie(code, said) = prices({"import", list.fileName()});
            QCOMPARE(code, 1);
            QCOMPARE(said, reason);
        }
        QCOMPARE(costs(), before);
        QVERIFY(list.open(QIODevice::WriteOnly));
        // The loop above overwrote the file, so the list with one bad row is written again for the
        // --skip-bad runs.
        list.write("\xEF\xBB\xBFname,cost,date\napple,0.75,2026-01-02\nSpice 3,-2,\nzest,0.2,\n");
        list.close();
        // With both options the good rows are still not written: --dry-run wins over --skip-bad.
        std::tie(code, said) = prices({"import", list.fileName(), "--skip-bad", "--dry-run"});
        QCOMPARE(costs(), before);
        std::tie(code, said) = prices({"import", list.fileName(), "--skip-bad"});
        // The list says "apple" and the item is "Apple". A date from the list is stored with
        // midnight as its time.
        QCOMPARE(stored("Apple", "PANTRY_COST").toDouble(), 0.75);
        QCOMPARE(stored("Apple", "PANTRY_COST_LAST_TOUCHED").toString(),
                 QStringLiteral("2026-01-02 00:00:00"));
        QCOMPARE(stored("Zest", "PANTRY_COST").toDouble(), 0.2);
        QCOMPARE(stored("Zest", "PANTRY_COST_LAST_TOUCHED").toString().left(10),
                 QDate::currentDate().toString(Qt::ISODate)); // no date given: today
    }

    // A price list names items without regard to case (no two items share
    // a name so); a dry run shows each old cost beside the new one.
    void a_price_list_names_items_without_regard_to_case() {
        QVERIFY(addPantryItem("Flour", "lb", 0.8));
        QTemporaryDir files;
        QFile list(files.filePath("list.csv"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("name,cost\nFLOUR,0.95\nzest,0.2\n");
        list.close();
        const QStringList import{"prices", "import", list.fileName()};
        // One arg() call fills both %1 places, so both lines expect today's date, as the list has
        // no date column. A missing old cost is shown as "none", not as 0.
        QCOMPARE(runTool(import + QStringList{"--dry-run"}, *db),
                 std::make_pair(0, QStringLiteral("Flour: 0.8 -> 0.95 (%1)\nZest: none -> 0.2 "
                                                  "(%1)\nA dry run: nothing was written.\n")
                                       .arg(QDate::currentDate().toString(Qt::ISODate))));
        QCOMPARE(runTool(import, *db),
                 std::make_pair(0, QStringLiteral("2 costs changed, 0 unchanged\n")));
        // The measure is read along with the cost: a single "lb=0.95" shows that FLOUR updated the
        // existing item, left its measure alone and added no second row.
        const QStringList flourCosts = MDB->ADO_MAIN.texts(
            "SELECT PANTRY_MEAS || '=' || PANTRY_COST FROM T_Pantry WHERE PANTRY_NAME = 'Flour'"
            " ORDER BY PANTRY_ID");
        QCOMPARE(flourCosts, QStringList{"lb=0.95"});
        QCOMPARE(stored("Zest", "PANTRY_COST").toDouble(), 0.2);
    }

    // What an import says and its exit code: a round trip changes nothing and
    // says so; --skip-bad that wrote the good rows succeeds, and fails only
    // when no row was good; "-" exports to standard output.
    void a_price_import_says_what_it_changed() {
        QTemporaryDir files;
        const QString exported = files.filePath("prices.csv");
        QCOMPARE(runTool({"prices", "export", exported}, *db).first, 0);
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        file.close();
        // If "-" were taken for a file name, the export would create a file called "-" in the
        // current directory. Any such file is removed first so that the later check means
        // something.
        const QString noFile = QDir::current().filePath("-");
        QFile::remove(noFile);
        QCOMPARE(runTool({"prices", "export", "-"}, *db), std::make_pair(0, text));
        QVERIFY(!QFileInfo::exists(noFile));

        QFile list(files.filePath("list.csv"));
        const auto import = [&](const QByteArray& rows) {
            // QVERIFY returns without a value when it fails, which would not compile in a lambda
            // that answers runTool's result, so it sits in a small void lambda of its own.
            [&] { QVERIFY(list.open(QIODevice::WriteOnly)); }();
            list.write("name,cost,date\n" + rows);
            list.close();
            return runTool({"prices", "import", list.fileName(), "--skip-bad"}, *db);
        };
        const QString refusedNobody = "list.csv line 3: no pantry item is called \"nobody\"\n";
        // The cases run in order on the same tables. The second sets Apple to 0.6, so the third,
        // with the same rows, counts it as unchanged. An empty cost for Zest matches its missing
        // one. The last case has no good row, hence exit code 1 despite --skip-bad.
        const QList<std::tuple<QByteArray, int, QString>> cases{
            {"Apple,0.5,2026-12-15\nSugar,0.123456,2021-05-06\nZest,,\n", 0,
             "0 costs changed, 3 unchanged\n"},
            {"Apple,0.6,2026-12-15\nnobody,1,\n", 0,
             "1 cost changed, 0 unchanged\n" + refusedNobody},
            {"Apple,0.6,2026-12-15\nnobody,1,\n", 0,
             "0 costs changed, 1 unchanged\n" + refusedNobody},
            {"Apple,x,\nnobody,1,\n", 1,
             "0 costs changed, 0 unchanged\nlist.csv line 2: the cost is not a decimal number "
             "with a point: \"x\"\n" +
                 refusedNobody},
        };
        for (const auto& [rows, code, said] : cases)
            QCOMPARE(import(rows), std::make_pair(code, said));
        QCOMPARE(stored("Apple", "PANTRY_COST").toDouble(), 0.6);
        // Apple stands at 0.6 by now, so importing the first export brings back 0.5 and leaves
        // Sugar and Zest as they were: one changed, two unchanged.
        QCOMPARE(runTool({"prices", "import", exported}, *db),
                 std::make_pair(0, QStringLiteral("1 cost changed, 2 unchanged\n")));
        QCOMPARE(stored("Apple", "PANTRY_COST").toDouble(), 0.5);
    }

    // Every refusal with its line and reason, nothing written; CR, LF and CR
    // LF line ends alike; a list of many refusals names the first hundred.
    void a_price_list_is_checked_whole() {
        QTemporaryDir files;
        QFile list(files.filePath("list.csv"));
        const QStringList import{"prices", "import", list.fileName()};
        const auto write = [&](const QByteArray& bytes) {
            [&] { QVERIFY(list.open(QIODevice::WriteOnly)); }();
            list.write(bytes);
            list.close();
        };
        const QString nothing = "Nothing was written (--skip-bad writes the other rows).\n";
        const QList<std::pair<QByteArray, QString>> refused{
            {"name,name,cost\nApple,Apple,1\n",
             "list.csv line 1: the header names the column \"name\" twice\n"},
            {"name,cost,date\nApple,0.6,2026-01-02T10:00:00\nSugar,0.5,2026-1-02\n",
             "list.csv line 2: the date is not yyyy-mm-dd: \"2026-01-02T10:00:00\"\n"
             "list.csv line 3: the date is not yyyy-mm-dd: \"2026-1-02\"\n" +
                 nothing},
            {"name,cost\nApple,12345678901234567\nSugar,0.1234567890123456\n",
             "list.csv line 2: the cost has more than 15 significant digits: "
             "\"12345678901234567\"\nlist.csv line 3: the cost has more than 15 significant "
             "digits: \"0.1234567890123456\"\n" +
                 nothing},
            {"name,cost\rApple,\r\nZest,\n", // Zest has no cost: as exported, no change
             "list.csv line 2: the cost is empty\n" + nothing},
            {"name,cost\nApple,-0.30\n",
             "list.csv line 2: the cost is below zero: \"-0.30\"\n" + nothing},
            // a quoted name may hold a comma, a quote and a line end
            {"name,cost\n\"Flour, \"\"fine\"\"\r\nsifted\",1\nApple,-1\n",
             "list.csv line 2: no pantry item is called \"Flour, \"fine\"\r\nsifted\"\n"
             "list.csv line 4: the cost is below zero: \"-1\"\n" +
                 nothing},
            {"name,cost\nApple,0.5\n\"Zest,1\n", "list.csv line 3: a quoted field is never closed\n"},
            {"name,cost\nAp\"ple,0.5\n", "list.csv line 2: a quote is out of place (a quote inside "
                                         "a quoted field is written twice)\n"},
        };
        // Compared once after all the refused lists, so a write by any one of them would show.
        const QByteArray before = mainData();
        for (const auto& [bytes, said] : refused) {
            write(bytes);
            QCOMPARE(runTool(import, *db), std::make_pair(1, said));
        }
        QByteArray many = "name,cost\n";
        for (int row = 0; row < 150; ++row)
            many += "nobody " + QByteArray::number(row) + ",1\n";
        write(many);
        auto [code, said] = runTool(import, *db);
        QCOMPARE(code, 1);
        const QStringList lines = said.split('\n');
        QCOMPARE(lines.size(), 103); // 100 refusals, the rest counted, nothing written, ""
        QCOMPARE(lines.at(99), QStringLiteral("list.csv line 101: no pantry item is called "
                                              "\"nobody 99\""));
        QCOMPARE(lines.at(100), QStringLiteral("... and 50 more"));
        // Growing the file by resize gives it one byte more than the limit without composing that
        // much data.
        QVERIFY(list.resize(PriceList::kLargestList + 1)); // refused unread: its size says it
        QCOMPARE(runTool(import, *db),
                 std::make_pair(1, QStringLiteral("list.csv: the file is over 50 MB\n")));
        QCOMPARE(mainData(), before);

        // Bare CR ends each line and Sugar is quoted; both rows must still be read. Sugar's empty
        // date is allowed.
        write("name,cost,date\rApple,0.65,2026-03-04\r\"Sugar\",0.2,\r");
        QCOMPARE(runTool(import, *db),
                 std::make_pair(0, QStringLiteral("2 costs changed, 0 unchanged\n")));
        QCOMPARE(stored("Apple", "PANTRY_COST").toDouble(), 0.65);
        QCOMPARE(stored("Apple", "PANTRY_COST_LAST_TOUCHED").toString(),
                 QStringLiteral("2026-03-04 00:00:00"));
        // 123456789012345 lies below 2^53, so a double holds it exactly and the comparison needs
        // no tolerance.
        write("name,cost\nSugar,123456789012345\n"); // 15 digits come back whole
        QCOMPARE(runTool(import, *db).first, 0);
        QCOMPARE(stored("Sugar", "PANTRY_COST").toDouble(), 123456789012345.0);

        // The check keeps its contract for any caller: a table without the
        // cost column is said, not read.
        write("name,price\nApple,1\n");
        CsvTable table;
        QString error;
        QVERIFY(table.load(list.fileName(), &error));
        // Called directly, the check reports the fault in fileFailure, without a line end, and
        // leaves both lists empty, so a caller must look at fileFailure before using the changes.
        const PriceList::Checked checked = PriceList::check(*MDB, table);
        QCOMPARE(checked.fileFailure,
                 QStringLiteral("list.csv line 1: the header lacks the column \"cost\""));
        QVERIFY(checked.changes.isEmpty() && checked.refused.isEmpty());
    }

    // A symlink at the export's target is replaced, never written through.
    void a_price_export_replaces_a_symlink() {
        QTemporaryDir files;
        const QString victim = files.filePath("victim.txt");
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept\n");
        file.close();
        const QString target = files.filePath("prices.csv");
        // The link stands at the target's path and points to victim.txt; an export that simply
        // opened the target for writing would overwrite the victim.
        QVERIFY(QFile::link(victim, target));
        QCOMPARE(runTool({"prices", "export", target}, *db).first, 0);
        QVERIFY(!QFileInfo(target).isSymLink());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept\n"));
        file.close();
        QFile exported(target);
        QVERIFY(exported.open(QIODevice::ReadOnly));
        // Rows come in name order with CR LF ends. Sugar keeps all its digits, and Zest's missing
        // cost is an empty field, which an import reads as no change.
        QCOMPARE(exported.readAll(),
                 QByteArray("name,measure,cost,date\r\nApple,each,0.5,2026-12-15\r\n"
                            "Sugar,cup,0.123456,2021-05-06\r\nZest,tsp,,2021-05-06\r\n"));
        // Just victim.txt and prices.csv may remain; hidden files are listed too, so a leftover
        // temporary file with a leading dot would be counted.
        QCOMPARE(QDir(files.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // No answer to a question is queued before close(), because a cancelled entry must leave
    // nothing to ask about.
    void a_cancelled_keypad_changes_nothing() {
        enterCost(3, "", false);
        QVERIFY(!window->changed());
        QCOMPARE(cell(3, 1), QStringLiteral("  0.0000"));
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(Dialogs::Testing::shown().size(), 0);
    }

    void a_save_writes_the_changed_rows_only() {
        enterCost(3, "1.25"); // the last item can be edited like the others
        QVERIFY(window->changed());
        QCOMPARE(cell(3, 1), QStringLiteral("  1.2500"));
        // The new date appears on entry, before the save.
        QCOMPARE(cell(3, 3), QDate::currentDate().toString(QStringLiteral(" MM/dd/yyyy")));
        window->Menu_Item_SaveClick();
        QVERIFY(!window->changed());
        QCOMPARE(stored("Zest", "PANTRY_COST").toDouble(), 1.25);
        QVERIFY(stored("Zest", "PANTRY_COST_LAST_TOUCHED")
                    .toString()
                    .startsWith(QDate::currentDate().toString(Qt::ISODate)));
        // Untouched rows keep their full cost and their date.
        QCOMPARE(stored("Sugar", "PANTRY_COST").toDouble(), 0.123456);
        QCOMPARE(stored("Sugar", "PANTRY_COST_LAST_TOUCHED").toString(),
                 QStringLiteral("2021-05-06 00:00:00"));
    }

    void a_save_failing_in_a_later_statement_is_all_or_nothing() {
        // More changed rows than one statement writes, so the failure comes
        // after a whole statement's rows were written.
        for (int i = 0; i < PantryCosts::kRowsPerWrite; ++i)
            QVERIFY(addPantryItem(QStringLiteral("Item %1").arg(i, 3, 10, QChar('0')), "each", 1));
        // The open window still holds the three rows from init, so it is replaced by one that
        // reads the added items.
        window->done(QDialog::Rejected);
        delete window;
        window = inTestRun(new Tfrm_pantry_cost(*MDB));
        window->show();
        const int changedRows = PantryCosts::kRowsPerWrite + 2; // Apple, the items, Sugar
        // Stops before Zest, the last row, whose cost must still be missing after the successful
        // save.
        for (int row = 1; row <= changedRows; ++row)
            enterCost(row, "2");
        const QByteArray before = mainData();
        // The first write goes through and the second fails, so the unchanged data below proves
        // that the first statement's rows were rolled back.
        testHooks().failNthWrite(2);
        window->Menu_Item_SaveClick();
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"The costs could not be saved.\ninjected write failure"});
        QCOMPARE(mainData(), before);
        // The rows must still count as changed after the failure, or the second save would have
        // nothing to write.
        QVERIFY(window->changed());
        testHooks().failNthWrite(0);
        window->Menu_Item_SaveClick();
        QVERIFY(!window->changed());
        QCOMPARE(stored("Apple", "PANTRY_COST").toDouble(), 2.0);
        // This name exists only while kRowsPerWrite is at least 100.
        QCOMPARE(stored("Item 099", "PANTRY_COST").toDouble(), 2.0);
        QCOMPARE(stored("Sugar", "PANTRY_COST").toDouble(), 2.0);
        QVERIFY(stored("Zest", "PANTRY_COST").isNull());
    }

    // In name order the rows are Apple, the numbered items, Sugar and Zest, three more than one
    // statement takes, so Sugar falls into the last statement and Item 050 into the first. A much
    // smaller kRowsPerWrite would break that split.
    void a_stale_row_stops_a_save_of_many_rows_naming_it_data() {
        QTest::addColumn<QString>("staleName");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("why");
        QTest::newRow("changed, in the first statement")
            << "Item 050" << false << "Item 050 was changed at another station since you opened it.";
        QTest::newRow("deleted, in the last statement")
            << "Sugar" << true << "Sugar was deleted at another station.";
    }
    void a_stale_row_stops_a_save_of_many_rows_naming_it() {
        QFETCH(QString, staleName);
        QFETCH(bool, deleted);
        QFETCH(QString, why);
        for (int i = 0; i < PantryCosts::kRowsPerWrite; ++i)
            QVERIFY(addPantryItem(QStringLiteral("Item %1").arg(i, 3, 10, QChar('0')), "each", 1));
        // Loaded before the other station acts, so these rows carry the state that is about to
        // become stale.
        QList<PantryCosts::Row> rows = PantryCosts::load(*MDB);
        // Gives every row a new cost, so the save has to span more than one statement.
        for (PantryCosts::Row& row : rows)
            row.costText = QStringLiteral("7.0000");
        {
            const std::unique_ptr<TMDB> station = db->openStation();
            QVERIFY(station);
            QList<PantryCosts::Row> theirs = PantryCosts::load(*station);
            for (PantryCosts::Row& row : theirs)
                row.costText = QStringLiteral("3.0000");
            const auto stale = std::find_if(theirs.begin(), theirs.end(), [&](const auto& row) {
                return row.name == staleName;
            });
            QVERIFY(stale != theirs.end());
            // Either deletes the row or saves that single row at the other station, although all
            // of its loaded rows were given a new text.
            QVERIFY(deleted ? station->ADO_MAIN.exec(
                                  QStringLiteral("DELETE FROM T_Pantry WHERE PANTRY_ID = %1")
                                      .arg(stale->id))
                            : PantryCosts::save(*station, {*stale}));
        }
        // Taken after the other station's write, so the later comparison covers this station's
        // refused save alone.
        const QByteArray before = mainData();
        QString error;
        RowVersions::Stamp stamp;
        QVERIFY(!PantryCosts::save(*MDB, rows, &error, &stamp));
        QCOMPARE(error, why);
        // The stamp tells a caller which kind of conflict stopped the save, without having to read
        // the message.
        QCOMPARE(stamp.conflict,
                 deleted ? RowVersions::Conflict::Deleted : RowVersions::Conflict::Changed);
        QCOMPARE(mainData(), before);
    }

    void a_cost_typed_without_its_leading_digit_shows_it() {
        enterCost(1, ".18");
        QCOMPARE(cell(1, 1), QStringLiteral("  0.1800"));
    }

    void a_cost_too_large_to_be_a_number_is_refused() {
        // Four hundred nines exceed the largest double, about 1.8e308, so the text has only digits
        // and still gives no finite number.
        enterCost(1, QString(400, QLatin1Char('9')));
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{"Invalid number"});
        QCOMPARE(cell(1, 1), QStringLiteral("  0.5000"));
        QVERIFY(!window->changed());
    }

    void closing_after_a_change_asks_and_yes_drops_it() {
        enterCost(1, "9");
        // Each answer is queued before the close that asks for it. "No" keeps the window open with
        // its change, and "yes" closes it without writing.
        Dialogs::Testing::answerConfirm(false);
        window->close();
        QVERIFY(window->isVisible());
        Dialogs::Testing::answerConfirm(true);
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(stored("Apple", "PANTRY_COST").toDouble(), 0.5);
        // Shown again, it reads the table afresh.
        window->show();
        QCOMPARE(cell(1, 1), QStringLiteral("  0.5000"));
        QVERIFY(!window->changed());
    }
};

// The test class is declared in this source file, so its moc output has to be included after the
// class.
QTEST_MAIN(TestPantryCost)
#include "tst_pantry_cost.moc"
