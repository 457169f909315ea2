// The legacy import window: opening the older program's tables (stored
// folder, chosen folder, failures), browsing cookbooks and recipes, the
// ticked lines, and the import into the recipe editor.
#include "data/cust_settings.h"
#include "data/db_files.h"
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "import/frm_legacy.h"
#include "legacy_fixture.h"
#include "recipes/frm_rcpe_edit.h"
#include "ui/dialogs.h"
#include "ui/run_context.h"
#include "ui/screen_names.h"

#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Writes small tables of the older program into a temporary folder, opens them through the legacy
// window and follows the ticked lines into the recipe editor, in one test as far as the saved row.
// Each test starts from a good folder written by init; tests that need other or damaged contents
// change it before they open it. The dialogs are scripted, so answers must be queued, in the order
// of the questions, before the call that asks.
const QString Sixty = QString(56, QLatin1Char('x')) + QStringLiteral(" end"); // 60 characters

// The first number is the cookbook: 1 is Breakfast and 2 is Soups in writeFolder. Each line of the
// Pancakes text is a case of its own for the split: two spaces before the measure, no measure, no
// amount, only an amount, a single character, a measure in other case and a long name.
QList<FixtureRecipe> fixtureRecipes() {
    return {
        {1, QStringLiteral("Pancakes"), QStringLiteral("4"),
         QStringLiteral("1 1/2  cup flour\r\n2 large eggs\r\nsalt\r\n12\r\n2\r\n1 Cup sugar\r\n") +
             Sixty},
        {1, QStringLiteral("Tea"), QStringLiteral("2"), QStringLiteral("2 cup water\r\ntea")},
        {2, QStringLiteral("Soup"), QStringLiteral("6"), QStringLiteral("1 each onion")},
    };
}

} // namespace

class TestLegacy : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // One folder for the whole run. Since init writes the tables again before each test, damage
    // done by one test does not reach the next.
    QTemporaryDir folder;
    // Fetched from the screen registry in each init; this class never deletes it.
    Tfrm_legacy* window = nullptr;

    QListWidget* lines() { return child<QListWidget>(window, "CheckListBox"); }
    // Gives the texts in list order, so comparisons also check that the lines keep the order of
    // the memo.
    QStringList listed(Qt::CheckState state) {
        QStringList texts;
        for (int i = 0; i < lines()->count(); ++i)
            if (lines()->item(i)->checkState() == state)
                texts << lines()->item(i)->text();
        return texts;
    }
    // Null until something has opened the editor: existing() only looks a screen up, while
    // screen() makes it when needed.
    Tfrm_rcpe_edit* editor() {
        return testRun().screens().existing<Tfrm_rcpe_edit>(ScreenName::frm_rcpe_edit);
    }
    // The cookbook numbers here must match the first field of the recipes. The password is a
    // parameter so that a test can write tables the window cannot open.
    void writeFolder(const QString& password, QList<FixtureRecipe> recipes = fixtureRecipes()) {
        QString error;
        QVERIFY2(
            LegacyFixture::write(folder.path(),
                                 {{1, QStringLiteral("Breakfast")}, {2, QStringLiteral("Soups")}},
                                 recipes, password, &error),
            qPrintable(error));
    }
    void openStored() {
        // The path is kept with a slash at its end, the same form the window stores after a folder
        // has been chosen.
        MDB->Cust_Settings.Legacy_Path = folder.path() + "/";
        window->openLegacyImport();
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    // The databases come first because both factories hand *MDB to the screen they make, and the
    // factories must be registered before screen() asks for the window.
    void init() {
        db = openFreshGuiDatabases();
        QVERIFY(folder.isValid());
        writeFolder(testDatabasePassword());
        testRun().screens().add(ScreenName::frm_legacy, [](QWidget* owner) {
            return new Tfrm_legacy(testRun(), *MDB, owner);
        });
        testRun().screens().add(ScreenName::frm_rcpe_edit, [](QWidget* owner) {
            return new Tfrm_rcpe_edit(testRun(), *MDB, owner);
        });
        window = testRun().screens().screen<Tfrm_legacy>(ScreenName::frm_legacy);
    }
    // An import leaves the editor altered, and an altered editor asks before it is left. Clearing
    // the flag keeps that question out of the teardown.
    void cleanup() {
        if (editor())
            editor()->setAltered(false);
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        resetGuiState();
        db.reset();
    }

    void browses_cookbooks_recipes_and_lines() {
        openStored();
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Import ingredients from Legacy Recipes"));
        auto* cookbooks = child<QTableWidget>(window, "DBGrid2");
        auto* recipes = child<QTableWidget>(window, "DBGrid1");
        QCOMPARE(shownColumn(cookbooks), QStringList({"Breakfast", "Soups"}));
        QCOMPARE(shownColumn(recipes), QStringList({"Pancakes", "Tea"}));
        // One item per stored line, trimmed, however long; every line ticked.
        QCOMPARE(listed(Qt::Checked), QStringList({"1 1/2  cup flour", "2 large eggs", "salt", "12",
                                                   "2", "1 Cup sugar", Sixty}));
        // Unticked to show that ticks are not remembered: going to another recipe and back lists
        // the lines anew.
        lines()->item(0)->setCheckState(Qt::Unchecked);
        recipes->setCurrentCell(1, 0);
        QCOMPARE(listed(Qt::Checked), QStringList({"2 cup water", "tea"}));
        recipes->setCurrentCell(0, 0);
        QCOMPARE(listed(Qt::Unchecked), QStringList()); // ticked again
        // Another cookbook refills the recipe grid, and the lines follow to its first recipe
        // without a further selection.
        cookbooks->setCurrentCell(1, 0);
        QCOMPARE(shownColumn(recipes), QStringList({"Soup"}));
        QCOMPARE(listed(Qt::Checked), QStringList({"1 each onion"}));

        // Close hides; the tables stay open, so opening again asks nothing.
        window->Menu_Close->trigger();
        QVERIFY(!window->isVisible());
        // With no stored path, opening the tables again would need the folder dialog, so the empty
        // list of dialogs below proves that they were still open.
        MDB->Cust_Settings.Legacy_Path.clear();
        window->openLegacyImport();
        QVERIFY(window->isVisible());
        QCOMPARE(Dialogs::Testing::shown().size(), 0);
    }

    void imports_the_ticked_lines_into_a_new_recipe() {
        openStored();
        lines()->item(1)->setCheckState(Qt::Unchecked); // 2 large eggs
        lines()->item(3)->setCheckState(Qt::Unchecked); // 12
        Dialogs::Testing::answerConfirm(true);
        window->Menu_ImportClick();
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList({"Import ingredients?"}));
        QVERIFY(editor() && editor()->isVisible());
        QVERIFY(!window->isVisible());
        QCOMPARE(editor()->windowTitle(), QStringLiteral("Import Recipe"));
        QCOMPARE(editor()->Edit_Name->text(), QStringLiteral("Pancakes"));
        QCOMPARE(editor()->Edit_Serv->text(), QStringLiteral("4"));
        // Five of the seven lines remain and fill rows 0 to 4 without holes where the unticked
        // ones stood. The single character 2 becomes a name, not an amount, and Cup stays in the
        // name because measures are matched by exact case.
        const QList<QStringList> expected = {{"1 1/2", "cup", "flour"},
                                             {"", "", "salt"},
                                             {"", "", "2"},
                                             {"1", "", "Cup sugar"},
                                             {"", "", Sixty}};
        for (int row = 0; row < expected.size(); ++row) {
            const IngredientRow got = editor()->row(row);
            QCOMPARE(QStringList({got.amount, got.meas, got.ingredient}), expected[row]);
            // Imported ingredients are plain text, not linked to a pantry item.
            QVERIFY(got.pantryId.isEmpty());
        }
        QVERIFY(!editor()->row(int(expected.size())).filled()); // no gaps, nothing after
        // The editor ends on the first row, with that row's amount in its edit field.
        QCOMPARE(editor()->rowInPanel(), 0);
        QCOMPARE(editor()->Edit_Amnt->text(), QStringLiteral("1 1/2"));
        QVERIFY(editor()->altered());
    }

    void lines_beyond_the_editors_grid_are_not_taken() {
        QStringList many;
        for (int i = 1; i <= 105; ++i)
            many << QStringLiteral("%1 cup line %1").arg(i);
        writeFolder(testDatabasePassword(), {{1, "Feast", "50", many.join("\r\n")}});
        openStored();
        QCOMPARE(lines()->count(), 105);
        Dialogs::Testing::answerConfirm(true);
        window->Menu_ImportClick();
        QCOMPARE(editor()->row(0).ingredient, QStringLiteral("line 1"));
        QCOMPARE(editor()->row(98).ingredient, QStringLiteral("line 99")); // the grid's last row
    }

    // An import can be refused at two points: at the window's own question, before any editor
    // exists, and at the editor's question about unsaved work. Both leave the legacy window open,
    // and the second leaves the half typed recipe as it was.
    void declining_imports_nothing() {
        openStored();
        Dialogs::Testing::answerConfirm(false);
        window->Menu_ImportClick();
        QVERIFY(!editor());
        QVERIFY(window->isVisible());

        // The editor's own question about its unsaved recipe, declined.
        Dialogs::Testing::reset();
        auto* recipeEditor = testRun().screens().screen<Tfrm_rcpe_edit>(ScreenName::frm_rcpe_edit);
        recipeEditor->Open_Recipe_Editor(RecipeEditorMode::New);
        recipeEditor->Edit_Name->setText("Half typed");
        Dialogs::Testing::answerConfirm(true);  // Import ingredients?
        Dialogs::Testing::answerConfirm(false); // the editor: leave the altered recipe?
        window->Menu_ImportClick();
        QCOMPARE(Dialogs::Testing::shown().size(), 2);
        QCOMPARE(recipeEditor->Edit_Name->text(), QStringLiteral("Half typed"));
        QVERIFY(!recipeEditor->row(0).filled());
        QVERIFY(window->isVisible());
    }

    void the_folder_is_asked_for_when_none_opens() {
        // None stored: the dialog; cancelling it shows nothing.
        Dialogs::Testing::cancelOpenFile();
        window->openLegacyImport();
        QVERIFY(!window->isVisible());
        QCOMPARE(Dialogs::Testing::shown().size(), 1);

        // A stored folder that fails: the message, then the dialog; the
        // chosen file's folder is stored and opened.
        Dialogs::Testing::reset();
        MDB->Cust_Settings.Legacy_Path = QDir::tempPath() + "/no-such-legacy-folder/";
        Dialogs::Testing::answerOpenFile(folder.filePath("recipe.db"));
        window->openLegacyImport();
        QCOMPARE(Dialogs::Testing::shownTexts().value(0),
                 QStringLiteral("Unable to open Legacy database."));
        // The answer was the file recipe.db, but what is kept is its folder.
        QCOMPARE(MDB->Cust_Settings.Legacy_Path, folder.path() + "/");
        QVERIFY(window->isVisible());
    }

    void damaged_tables_are_refused_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("another password") << "password";
        QTest::newRow("data blocks in a loop") << "loop";
        QTest::newRow("recipe table cut short") << "cut";
    }
    // Each kind of damage is applied to the good folder from init. Whether the tables cannot be
    // decrypted, never end or end too early, the outcome is the same: a message and no window, not
    // a hang or a partial list.
    void damaged_tables_are_refused() {
        QFETCH(QString, damage);
        if (damage == "password")
            writeFolder(QStringLiteral("not the database password"));
        else if (damage == "loop")
            QVERIFY(
                LegacyFixture::loopFirstBlock(folder.filePath("recipe.db"), testDatabasePassword()));
        else
            QVERIFY(LegacyFixture::cutFile(folder.filePath("recipe.db"), 3000));
        // Queued before opening, because the message about the failure is followed by the folder
        // dialog.
        Dialogs::Testing::cancelOpenFile();
        openStored();
        QCOMPARE(Dialogs::Testing::shownTexts().value(0),
                 QStringLiteral("Unable to open Legacy database."));
        QVERIFY(!window->isVisible());
    }

    void an_unreadable_memo_gives_an_empty_list() {
        QList<FixtureRecipe> recipes = fixtureRecipes();
        // Only the first recipe's memo pointer is bad. The tables still open, and the error stays
        // with that recipe: selecting Tea shows its two lines and clears the status message.
        recipes[0].pointerPastEnd = true;
        writeFolder(testDatabasePassword(), recipes);
        openStored();
        QVERIFY(window->isVisible());
        QCOMPARE(lines()->count(), 0);
        auto* status = child<QStatusBar>(window, "StatusBar");
        QCOMPARE(status->currentMessage(),
                 QStringLiteral("The ingredient text of this recipe could not be read."));
        child<QTableWidget>(window, "DBGrid1")->setCurrentCell(1, 0);
        QCOMPARE(lines()->count(), 2);
        QCOMPARE(status->currentMessage(), QString());
    }

    void servings_written_as_a_decimal_are_saved_as_their_count() {
        writeFolder(testDatabasePassword(), {{1, "Stew", "6.0", "salt"}});
        openStored();
        // With its only line unticked, the recipe brings no ingredient rows into the editor, so
        // the save is about the name and servings alone.
        lines()->item(0)->setCheckState(Qt::Unchecked);
        Dialogs::Testing::answerConfirm(true);
        window->Menu_ImportClick();
        editor()->Menu_Recipe_SaveClick();
        // The import question is the only dialog, so the editor saved the servings 6.0 without
        // objecting to the text.
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList({"Import ingredients?"}));
        QCOMPARE(
            MDB->ADO_MAIN.scalar("SELECT RCPE_SERV FROM T_Recipe WHERE RCPE_NAME = 'Stew'").toInt(),
            6);
    }
};

QTEST_MAIN(TestLegacy)
#include "tst_legacy.moc"
