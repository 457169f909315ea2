// Damaged and busy files: the start refuses a damaged file by name, a window
// whose records could not be read whole says so and offers nothing to save,
// the engine shows no figures from a part of the lines, a busy file is "in
// use", and a name another program saved meanwhile is refused by the save.
#include "app/deferred_file_check.h"
#include "app/startup.h"
#include "damaged_file.h"
#include "data/schema.h"
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "meals/recipe_collection.h"
#include "nutrition/figure_table.h"
#include "nutrition/nutrient_selection.h"
#include "pantry/price_list.h"
#include "recipe_fixture.h"
#include "recipes/frm_rcpe_edit.h"
#include "setup/main_recovery.h"
#include "text/csv_table.h"
#include "ui/dialogs.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

namespace {
const QString kMainFile = QStringLiteral("NORVANE_MAIN.mdb");

QList<QStringList> lines(int count) {
    QList<QStringList> rows;
    for (int i = 1; i <= count; ++i)
        rows << QStringList{QString::number(i), "cup", "Flour"};
    return rows;
}

// A write by another program: the file's change counter moves, so the
// program's connection drops its cached pages and reads the file again.
void touchFromAnotherProgram(const QString& path) {
    SqlDatabase other;
    QVERIFY(other.open(path, testDatabasePassword(), SqlDatabase::OpenMode::ExistingFile));
    const int version = other.schemaVersion();
    QVERIFY(other.setSchemaVersion(version));
}

// How many descriptors of this process are open on the file.
int openCount(const QString& canonicalPath) {
    int count = 0;
    for (const QFileInfo& fd :
         QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System))
        if (fd.symLinkTarget() == canonicalPath)
            ++count;
    return count;
}
} // namespace

class TestReadFailures : public QObject {
    Q_OBJECT

    // A recipe of 99 lines in the open MDB, then one page of its lines
    // damaged: a page whose loss cuts the recipe's lines short, found by
    // trying each page its save added on a copy of the file.
    void damageRecipeLines(TestDatabases& db) {
        addTestPantry();
        const int before = pageCount(MDB->ADO_MAIN);
        const qint64 id = addTestRecipe("Big", lines(99));
        QVERIFY(id > 0);
        const int after = pageCount(MDB->ADO_MAIN);
        const int pageSize = MDB->ADO_MAIN.scalar("PRAGMA page_size").toInt();
        const QString path = db.path(kMainFile), trial = db.path("trial.mdb");
        for (int page = before + 1; page <= after; ++page) {
            QFile::remove(trial);
            QVERIFY(QFile::copy(path, trial));
            QVERIFY(damagePage(trial, pageSize, page));
            SqlDatabase copy;
            QVERIFY(copy.open(trial, testDatabasePassword(), SqlDatabase::OpenMode::ExistingFile));
            SqlQuery q = copy.query("SELECT INDG_AMNT FROM T_Indg WHERE INDG_RCPE_ID = ?"
                                    " ORDER BY rowid");
            q.bind(1, id);
            int read = 0;
            while (q.next())
                ++read;
            if (!q.error().isEmpty() && read > 0) {
                QVERIFY(damagePage(path, pageSize, page));
                return;
            }
        }
        QFAIL("no page of the recipe's lines cuts them short");
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void cleanup() {
        testHooks().busyTimeoutMs = 10000;
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        resetGuiState();
    }

    void the_start_refuses_a_damaged_file_by_name() {
        TestDatabases db;
        QVERIFY(db.open());
        damageRecipeLines(db);
        db.closeMdb();
        TMDB mdb(db.dir(), db.passwords());
        QVERIFY(!startDataModule(testRun(), mdb));
        const QString shown = Dialogs::Testing::shownTexts().value(0);
        QVERIFY2(shown.startsWith("Can not open database file: NORVANE_MAIN.mdb\n"
                                  "NORVANE_MAIN.mdb is damaged: ") &&
                     shown.endsWith("\nRestore a backup, or see what norvane-db check reports."),
                 qPrintable(shown));
    }

    // The report and the label leave the whole check to their reads: a
    // damaged page is their failure, never a report cut short.
    void the_tool_reports_a_damaged_page_as_its_failure() {
        TestDatabases db;
        QVERIFY(db.open());
        damageRecipeLines(db);
        db.closeMdb();
        for (const QStringList& command :
             {QStringList{"report", "recipe", "Big"}, QStringList{"label", "recipe", "Big"}}) {
            const auto [code, text] = runTool(command + QStringList{"--dir", db.dir()});
            QCOMPARE(code, 1);
            QCOMPARE(text, QStringLiteral("NORVANE_MAIN.mdb could not be read: database disk "
                                          "image is malformed\n"));
        }
        // Every other command checks the files whole before it writes
        // anything: at the open, or beside its own reads (prices).
        QFile prices(db.path("prices.csv"));
        QVERIFY(prices.open(QIODevice::WriteOnly));
        prices.write("name,cost\nFlour,9.99\n");
        prices.close();
        for (const QStringList& command : {QStringList{"prices", "export", db.path("p.csv")},
                                           QStringList{"prices", "import", db.path("prices.csv")},
                                           QStringList{"list", "pantry"}}) {
            const auto [code, text] = runTool(command + QStringList{"--dir", db.dir()});
            QCOMPARE(code, 1);
            QVERIFY2(
                text.startsWith("Can not open database file: NORVANE_MAIN.mdb\n"
                                "NORVANE_MAIN.mdb is damaged: ") &&
                    text.endsWith("\nRestore a backup, or see what norvane-db check reports.\n"),
                qPrintable(text));
        }
        QVERIFY(!QFile::exists(db.path("p.csv")));
        SqlDatabase file;
        QVERIFY(
            file.open(db.path(kMainFile), testDatabasePassword(), SqlDatabase::OpenMode::ExistingFile));
        QCOMPARE(
            file.scalar("SELECT PANTRY_COST FROM T_Pantry WHERE PANTRY_NAME = 'Flour'").toDouble(),
            0.25);
    }

    // The program checks the files whole after its first paint: a damaged
    // one is said then, as the start says it; a sound folder says nothing.
    void the_check_after_the_first_paint_names_a_damaged_file() {
        TestDatabases db;
        QVERIFY(db.open());
        const auto checkAfterPaint = [&db](QWidget& window) {
            auto* check = new DeferredFileCheck(&window, db.dir(), testDatabasePassword());
            QSignalSpy said(check, &DeferredFileCheck::damaged);
            window.show();
            if (!QTest::qWaitFor([check] { return check->started(); }, 5000))
                return QStringList{"the check did not start"};
            check->waitUntilChecked();
            QCoreApplication::processEvents();
            QStringList messages;
            for (const QList<QVariant>& signal : said)
                messages << signal.at(0).toString();
            return messages;
        };
        {
            QWidget window;
            QCOMPARE(checkAfterPaint(window), QStringList());
        }
        damageRecipeLines(db);
        db.closeMdb();
        QWidget window;
        const QStringList said = checkAfterPaint(window);
        QCOMPARE(said.size(), 1);
        QVERIFY2(
            said.first().startsWith("Can not open database file: NORVANE_MAIN.mdb\n"
                                    "NORVANE_MAIN.mdb is damaged: ") &&
                said.first().endsWith("\nRestore a backup, or see what norvane-db check reports."),
            qPrintable(said.first()));
    }

    void recovery_copies_every_readable_row_and_only_reads_the_damaged_file() {
        TestDatabases db;
        QVERIFY(db.open());
        damageRecipeLines(db);
        db.closeMdb();
        const QByteArray before = fileDigest(db.path(kMainFile));
        QTemporaryDir target;
        const QString rescued = target.filePath(kMainFile);
        const MainRecovery::Result result =
            MainRecovery::recover(db.path(kMainFile), rescued, testDatabasePassword());
        QCOMPARE(fileDigest(db.path(kMainFile)), before);
        QVERIFY(result.made);
        QVERIFY(!result.whole);
        QVERIFY(result.report.contains("T_Pantry: 3 rows copied"));
        QVERIFY(result.report.contains("T_Recipe: 1 rows copied"));
        const QStringList lines = result.report.filter(QRegularExpression("^T_Indg: "));
        QCOMPARE(lines.size(), 1);
        const QRegularExpressionMatch match =
            QRegularExpression("^T_Indg: (\\d+) rows copied; could not be read: rows "
                               "(\\d+ to \\d+|from \\d+ on)$")
                .match(lines.first());
        QVERIFY2(match.hasMatch(), qPrintable(lines.first()));
        const int copied = match.captured(1).toInt();
        QVERIFY(copied > 0 && copied < 99);
        SqlDatabase fresh;
        QVERIFY(fresh.open(rescued, testDatabasePassword(), SqlDatabase::OpenMode::ExistingFile));
        QCOMPARE(fresh.scalar("SELECT count(*) FROM T_Indg").toInt(), copied);
        QCOMPARE(fresh.texts("SELECT RCPE_NAME FROM T_Recipe"), QStringList{"Big"});
        QCOMPARE(Schema::damage(fresh, Schema::CheckDepth::Whole), QString());
        // A second run never replaces what the first made.
        QVERIFY(!MainRecovery::recover(db.path(kMainFile), rescued, testDatabasePassword()).made);
    }

    void a_recipe_read_short_is_neither_shown_nor_saved() {
        auto db = openFreshGuiDatabases();
        damageRecipeLines(*db);
        touchFromAnotherProgram(db->path(kMainFile));
        const QByteArray before = fileDigest(db->path(kMainFile));
        testRun().screens().add(ScreenName::frm_rcpe_edit, [](QWidget* owner) {
            return new Tfrm_rcpe_edit(testRun(), *MDB, owner);
        });
        auto* editor = testRun().screens().screen<Tfrm_rcpe_edit>(ScreenName::frm_rcpe_edit);
        QVERIFY(!editor->Open_Recipe_Editor(RecipeEditorMode::Edit, "Big"));
        const QString shown = Dialogs::Testing::shownTexts().value(0);
        QCOMPARE(
            shown,
            QStringLiteral("NORVANE_MAIN.mdb could not be read: database disk image is malformed"));
        QVERIFY(!editor->isVisible()); // nothing to save
        QCOMPARE(fileDigest(db->path(kMainFile)), before);

        // The engine: no figures from a part of the lines, the same words.
        const qint64 big = MDB->Get_Rcpe_ID("Big").toLongLong();
        const std::optional<FigureTable> table = AnalysisEngine::recipeTable(*MDB, big, {1, 2}, 2);
        QVERIFY(table.has_value());
        QCOMPARE(table->readFailure, shown);
        QVERIFY(table->members.isEmpty() && table->last.figures.isEmpty());
        MDB->Nutrient_Selection = defaultNutrientSelection();
        QString overviewFailure;
        const Analysis_Type totals = Recipe_Serving_Totals(*MDB, big, 2, &overviewFailure);
        QCOMPARE(overviewFailure, shown);
        QCOMPARE(totals.Cost, QString());
    }

    void a_busy_file_at_the_start_is_waited_for_or_said_to_be_in_use() {
        TestDatabases db;
        SqlDatabase other;
        QVERIFY(other.open(db.path(kMainFile), testDatabasePassword(),
                           SqlDatabase::OpenMode::ExistingFile));
        QVERIFY(other.exec("BEGIN EXCLUSIVE"));
        testHooks().busyTimeoutMs = 300;
        {
            TMDB mdb(db.dir(), db.passwords());
            mdb.setTestHooks(&testHooks());
            QVERIFY(!startDataModule(testRun(), mdb));
        }
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList{"Can not open database file: NORVANE_MAIN.mdb\n"
                             "NORVANE_MAIN.mdb is in use by another program; try again"});

        // A lock let go within the wait: the start goes on.
        Dialogs::Testing::reset();
        testHooks().busyTimeoutMs = 10000;
        // Let go once the start has the file open too: its first read then
        // meets the lock and waits.
        const QString mainFile = QFileInfo(db.path(kMainFile)).canonicalFilePath();
        std::thread release([&other, mainFile] {
            while (openCount(mainFile) < 2)
                std::this_thread::yield();
            other.exec("COMMIT");
        });
        TMDB mdb(db.dir(), db.passwords());
        mdb.setTestHooks(&testHooks());
        const bool started = startDataModule(testRun(), mdb);
        release.join();
        QVERIFY(started);
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList());
    }

    // A pantry that cannot be read is said so, never taken for a price list
    // of unknown items.
    void a_price_list_checked_while_another_program_writes_says_so() {
        testHooks().busyTimeoutMs = 300; // for the connections opened here
        auto db = openFreshGuiDatabases();
        addTestPantry();
        const QString path = db->path("prices.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("name,cost\nFlour,0.3\n"); // a new price: the stored one would be no change
        file.close();
        CsvTable prices;
        QString error;
        QVERIFY2(prices.load(path, &error), qPrintable(error));
        SqlDatabase other;
        QVERIFY(other.open(db->path(kMainFile), testDatabasePassword(),
                           SqlDatabase::OpenMode::ExistingFile));
        QVERIFY(other.exec("BEGIN EXCLUSIVE"));
        for (const bool withOldCosts : {true, false}) { // the table's rows, or the names' index
            const PriceList::Checked busy = PriceList::check(*MDB, prices, withOldCosts);
            QCOMPARE(busy.readFailure,
                     QStringLiteral("NORVANE_MAIN.mdb is in use by another program; try again"));
            QVERIFY(busy.changes.isEmpty() && busy.refused.isEmpty());
        }
        QVERIFY(other.exec("COMMIT"));
        const PriceList::Checked checked = PriceList::check(*MDB, prices);
        QCOMPARE(checked.readFailure, QString());
        QCOMPARE(checked.changes.size(), 1);
    }

    void a_name_saved_meanwhile_by_another_program_is_refused() {
        auto db = openFreshGuiDatabases();
        const std::unique_ptr<TMDB> station = db->openStation();
        QVERIFY(station);
        TMDB& other = *station;
        // Both windows checked the name while it was free.
        QCOMPARE(Recipes::checkRecipe(*MDB, true, QString(), "Pie", "4").message, QString());
        QCOMPARE(Recipes::checkRecipe(other, true, QString(), "pie", "4").message, QString());
        RecipeRecord pie;
        pie.name = "Pie";
        pie.servings = "4";
        QVERIFY(Recipes::save(other, true, 0, pie) > 0);
        QString why;
        pie.name = "pie";
        QCOMPARE(Recipes::save(*MDB, true, 0, pie, &why), qint64(0));
        QCOMPARE(why, QStringLiteral("Duplicate recipe name not allowed"));

        QVERIFY(Collections::save(other, mealKind(), true, 0, "Lunch", QString(), QString(), {}) >
                0);
        QCOMPARE(
            Collections::save(*MDB, mealKind(), true, 0, "LUNCH", QString(), QString(), {}, &why),
            qint64(0));
        QCOMPARE(why, QStringLiteral("Duplicate meal name not allowed"));
        QCOMPARE(MDB->ADO_MAIN.scalar("SELECT count(*) FROM T_Recipe").toInt(), 1);
        QCOMPARE(MDB->ADO_MAIN.scalar("SELECT count(*) FROM T_Meal").toInt(), 1);
    }
};

QTEST_MAIN(TestReadFailures)
#include "tst_read_failures.moc"
