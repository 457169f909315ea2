// Recipes imported from files of other programs as a user does it: the file
// chosen, its categories, recipes and lines browsed with the mouse, lines
// unticked, Import into the recipe editor; files that cannot be read; the
// command line's preview.
#include "data/tmdb.h"
#include "gui_test_support.h"
#include "import/frm_recipe_file.h"
#include "recipe_fixture.h"
#include "recipes/frm_rcpe_edit.h"
#include "schema_fixtures.h"
#include "ui/dialogs.h"
#include "ui/screen_names.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two recipes in one category, the second with a unit code that no
// measurement answers ("cl") and a section heading.
const char* const kMealMaster = "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n"
                                "\r\n"
                                "      Title: Flour Paste\r\n"
                                " Categories: Basics\r\n"
                                "      Yield: 2 servings\r\n"
                                "\r\n"
                                "      2 c  Flour\r\n"
                                "      1 T  Butter; soft\r\n"
                                "      3    Eggs\r\n"
                                "\r\n"
                                "  Stir.\r\n"
                                "\r\n"
                                "MMMMM\r\n"
                                "\r\n"
                                "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n"
                                "\r\n"
                                "      Title: Rum Glaze\r\n"
                                " Categories: Basics\r\n"
                                "   Servings: 8\r\n"
                                "\r\n"
                                "MMMMM-----FOR THE GLAZE-----\r\n"
                                "      2 cl Rum\r\n"
                                "    1/2 t  Butter\r\n"
                                "\r\n"
                                "  Warm.\r\n"
                                "\r\n"
                                "MMMMM\r\n";

// Mouse events of an item view go to its viewport, and visualRect is in the viewport's
// coordinates. The row has to be scrolled into view for the click to hit it.
void clickCell(QTableWidget* grid, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// A click on the check box at the line's left edge, as a user unticks it.
void clickCheckBox(QListWidget* list, int row) {
    const QRect line = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(line.left() + line.height() / 2, line.center().y()));
}

} // namespace

// The tests write a file into a temporary folder, open it in the import window, and check what the
// window lists and what Import puts into the recipe editor. Dialogs are not answered by hand: each
// answer is queued beforehand, and the texts shown are recorded for comparison.
class TestRecipeFileImport : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    // One folder for the whole class, unlike the databases. A test that writes a name again
    // replaces the earlier file.
    QTemporaryDir folder;
    // Not deleted by this class. It comes from the screen registry and is fetched again in each
    // init, so it must not be kept from one test to the next.
    RecipeFileWindow* window = nullptr;

    // A fixture that cannot be written aborts the run, since no result after it would mean
    // anything. The file is closed when this returns, so the caller can hand the path straight to
    // the reader.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
        return file.fileName();
    }
    // The texts of the list as shown, whether their boxes are ticked or not.
    QStringList lines() {
        QStringList texts;
        auto* list = child<QListWidget>(window, "CheckListBox");
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // This looks the editor up without creating it, so it is null until an import has opened it.
    // cleanup relies on that, and tests that use the result directly must have imported first.
    Tfrm_rcpe_edit* editor() {
        return testRun().screens().existing<Tfrm_rcpe_edit>(ScreenName::frm_rcpe_edit);
    }
    // Reading stops at the first row that is not filled, so a filled row after a gap would not
    // appear. The editor must exist when this is called.
    QList<QStringList> editorRows() {
        QList<QStringList> rows;
        for (int row = 0; editor()->row(row).filled(); ++row) {
            const IngredientRow got = editor()->row(row);
            rows << QStringList{got.amount, got.meas, got.ingredient};
        }
        return rows;
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void init() {
        db = openFreshGuiDatabases();
        addTestPantry(); // Flour (cup), Butter (tbsp), Eggs (each)
        testRun().screens().add(ScreenName::kRecipeFile, [](QWidget* owner) {
            return new RecipeFileWindow(testRun(), *MDB, owner);
        });
        // The editor is registered along with the import window because Import opens it as a
        // screen of its own; no test creates it directly.
        testRun().screens().add(ScreenName::frm_rcpe_edit, [](QWidget* owner) {
            return new Tfrm_rcpe_edit(testRun(), *MDB, owner);
        });
        // Fetching the window does not show it. Tests of unreadable files depend on this when they
        // check that it stays hidden.
        window = testRun().screens().screen<RecipeFileWindow>(ScreenName::kRecipeFile);
    }
    void cleanup() {
        // An import fills the editor without saving, so its altered mark is cleared before the GUI
        // is reset. Tests that never reached the editor have none.
        if (editor())
            editor()->setAltered(false);
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        resetGuiState();
        db.reset();
    }

    void a_mealmaster_recipe_goes_to_the_editor_matched_to_the_pantry() {
        // The file is written while the argument is evaluated, so it exists before the dialog's
        // answer is used by chooseFile.
        Dialogs::Testing::answerOpenFile(write("basics.mmf", kMealMaster));
        window->chooseFile();
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Import Recipes from File - basics.mmf"));
        QCOMPARE(shownColumn(child<QTableWidget>(window, "DBGrid2")), QStringList{"Basics"});
        auto* recipes = child<QTableWidget>(window, "DBGrid1");
        QCOMPARE(shownColumn(recipes), QStringList({"Flour Paste", "Rum Glaze"}));
        // The first recipe's lines are listed without a click. They show the file's own codes,
        // such as T, with the column padding reduced to single blanks; measures are matched later,
        // on import.
        QCOMPARE(lines(), QStringList({"2 c Flour", "1 T Butter; soft", "3 Eggs"}));

        // Going to the second recipe and back shows that the lines follow the selection in both
        // directions before a box is unticked.
        clickCell(recipes, 1);
        QCOMPARE(lines(), QStringList({"2 cl Rum", "1/2 t Butter"}));
        clickCell(recipes, 0);
        clickCheckBox(child<QListWidget>(window, "CheckListBox"), 1); // no butter
        // This proves that the click landed on the check box. Without it a miss would only show up
        // later as an unexpected butter row.
        QCOMPARE(child<QListWidget>(window, "CheckListBox")->item(1)->checkState(), Qt::Unchecked);

        Dialogs::Testing::answerConfirm(true);
        window->Menu_ImportClick();
        // The file dialog's title and the question are recorded in the order in which they
        // appeared, so no other message came between them.
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList({"Import Recipes from File", "Import ingredients?"}));
        QVERIFY(editor() && editor()->isVisible());
        QCOMPARE(editor()->Edit_Name->text(), QStringLiteral("Flour Paste"));
        // The file says "Yield: 2 servings"; just the number goes into the field.
        QCOMPARE(editor()->Edit_Serv->text(), QStringLiteral("2"));
        // The item texts name the pantry items; "Eggs", counted, takes its measure.
        QCOMPARE(editorRows(), QList<QStringList>({{"2", "cup", "Flour"}, {"3", "each", "Eggs"}}));
        QCOMPARE(editor()->Memo->toPlainText(), QStringLiteral("Stir."));
        // No row lacks a measure, because the eggs took theirs from the pantry, so the status bar
        // has nothing to name.
        QCOMPARE(editor()->StatusBar->currentMessage(), QString());
    }

    // Alt+I imports, Alt+C closes; the captions read as before.
    void the_commands_have_their_mnemonics() {
        Dialogs::Testing::answerOpenFile(write("basics.mmf", kMealMaster));
        window->chooseFile();
        // Shortcuts are delivered to the active window, so the key presses below must wait until
        // it is active.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(window->Menu_Import->text(), QStringLiteral("&Import"));
        QCOMPARE(window->Menu_Close->text(), QStringLiteral("&Close"));
        Dialogs::Testing::answerConfirm(false);
        // The key goes to the list and not to the window, since that is where the focus may be
        // when a user presses it.
        QTest::keyClick(child<QListWidget>(window, "CheckListBox"), Qt::Key_I, Qt::AltModifier);
        QCOMPARE(Dialogs::Testing::shownTexts(),
                 QStringList({"Import Recipes from File", "Import ingredients?"}));
        QTest::keyClick(child<QListWidget>(window, "CheckListBox"), Qt::Key_C, Qt::AltModifier);
        QVERIFY(!window->isVisible());
    }

    // "2 cl Rum" arrives without a measure: the editor names the row at once
    // and Save names the line; the heading and directions are in the notes.
    void a_line_without_a_measure_is_named_before_save() {
        QVERIFY(window->openFile(write("basics.mmf", kMealMaster)));
        clickCell(child<QTableWidget>(window, "DBGrid1"), 1);
        Dialogs::Testing::answerConfirm(true);
        window->Menu_ImportClick();
        // No stored measure answers to the code "cl", so it is kept in front of the text as "cl
        // Rum" and the measure stays empty. The code "t" becomes "tsp".
        QCOMPARE(editorRows(), QList<QStringList>({{"2", "", "cl Rum"}, {"1/2", "tsp", "Butter"}}));
        // The section heading comes first, then an empty line, then the directions with their
        // indentation removed.
        QCOMPARE(editor()->Memo->toPlainText(), QStringLiteral("FOR THE GLAZE\n\nWarm."));
        QCOMPARE(editor()->StatusBar->currentMessage(),
                 QStringLiteral("Needs a measure before Save: row 1 (2 cl Rum)"));
        // The question of the import is cleared from the record, so the next comparison sees just
        // what Save says.
        Dialogs::Testing::reset();
        editor()->Menu_Recipe_SaveClick();
        QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{"Measure can not be blank: 2 cl Rum"});
        // The refused Save moves the grid to the offending line. The grid counts from 0, while the
        // status message above calls the same line row 1.
        QCOMPARE(child<QTableWidget>(editor(), "SGrid")->currentRow(), 0);

        // Fixed through the panel as a user does: the message goes.
        auto* measure = child<QComboBox>(editor(), "CB_Meas");
        measure->setFocus();
        // The old text is selected so that typing replaces it; for the ingredient below, the keys
        // would otherwise be added to "cl Rum".
        measure->lineEdit()->selectAll();
        QTest::keyClicks(measure->lineEdit(), "tbsp");
        auto* ingredient = child<QComboBox>(editor(), "CB_Indg");
        ingredient->lineEdit()->selectAll();
        QTest::keyClicks(ingredient->lineEdit(), "Butter");
        // Replace acts on the current row, which is row 0 because the refused Save went there.
        QTest::mouseClick(editor()->btnReplace, Qt::LeftButton);
        QCOMPARE(editorRows(),
                 QList<QStringList>({{"2", "tbsp", "Butter"}, {"1/2", "tsp", "Butter"}}));
        QCOMPARE(editor()->StatusBar->currentMessage(), QString());
    }

    // A recipe manager's HTML export: microdata, with its ingredient groups
    // and instructions.
    void an_exported_page_gives_its_recipe_with_its_notes() {
        QVERIFY(window->openFile(
            write("crisp.html", exportedPage({"Apple Crisp",
                                              "Dessert",
                                              "6 servings",
                                              {{"For the filling:", {"2 cups flour"}},
                                               {"For the topping:", {"3 tbsp butter", "2 eggs"}}},
                                              {"Mix.", "Bake &amp; cool."}}))));
        // The lines of both groups run on in one list. The group headings are not lines and turn
        // up in the notes instead.
        QCOMPARE(lines(), QStringList({"2 cups flour", "3 tbsp butter", "2 eggs"}));
        Dialogs::Testing::answerConfirm(true);
        window->Menu_ImportClick();
        QCOMPARE(editor()->Edit_Name->text(), QStringLiteral("Apple Crisp"));
        // The pantry's spelling is taken, so "flour" becomes "Flour", and the eggs without a unit
        // receive "each".
        QCOMPARE(editorRows(),
                 QList<QStringList>(
                     {{"2", "cup", "Flour"}, {"3", "tbsp", "Butter"}, {"2", "each", "Eggs"}}));
        QCOMPARE(editor()->Memo->toPlainText(),
                 QStringLiteral("For the filling:\nFor the topping:\n\nMix.\nBake & cool."));
    }

    void a_saved_web_page_gives_its_recipe() {
        QVERIFY(window->openFile(write("crumble.html", pageFixture())));
        // The page names two categories, and the recipe belongs to both.
        QCOMPARE(shownColumn(child<QTableWidget>(window, "DBGrid2")),
                 QStringList({"Baking", "Dessert"}));
        QCOMPARE(shownColumn(child<QTableWidget>(window, "DBGrid1")), QStringList{"Apple Crumble"});
        QCOMPARE(lines(), QStringList({"2-3 apples", "1 1/2 cups flour", "4 tbsp. butter"}));
        Dialogs::Testing::answerConfirm(true);
        window->Menu_ImportClick();
        QCOMPARE(editor()->Edit_Serv->text(), QStringLiteral("6"));
        // Of the range "2-3" the lower end is kept. Apples are not in the test pantry, so that row
        // keeps the text as written and has no measure; "tbsp." is recognized in spite of its
        // point.
        QCOMPARE(editorRows(),
                 QList<QStringList>(
                     {{"2", "", "apples"}, {"1 1/2", "cup", "Flour"}, {"4", "tbsp", "Butter"}}));
    }

    void files_that_cannot_be_read_are_named_with_the_reason() {
        // The picture's bytes need an explicit length, because a plain C string would end at the
        // first zero byte. The 12 are the 11 written here and the terminating zero. The reason
        // given for the broken JSON, with its offset, is Qt's own wording.
        const struct {
            const char* name;
            QByteArray bytes;
            const char* message;
        } cases[] = {
            {"plain.txt", "Just a note.\n",
             "Unable to read recipes from \"plain.txt\": No MealMaster recipe was found in this "
             "file."},
            {"page.html", "<html><body>No recipe here</body></html>",
             "Unable to read recipes from \"page.html\": This file holds no recipe."},
            {"broken.json", "{\"@type\": \"Recipe\", \"name\": }",
             "Unable to read recipes from \"broken.json\": The recipe data in this file could not "
             "be read: object is missing after a comma at offset 29"},
            {"picture.mmf", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 12),
             "Unable to read recipes from \"picture.mmf\": This is not a text file."},
        };
        for (const auto& c : cases) {
            // The record is cleared in each turn, so that the comparison sees exactly one message,
            // the one for this file.
            Dialogs::Testing::reset();
            QVERIFY(!window->openFile(write(c.name, c.bytes)));
            QCOMPARE(Dialogs::Testing::shownTexts(), QStringList{QString::fromUtf8(c.message)});
            // A file that fails to open must not bring up an empty window.
            QVERIFY(!window->isVisible());
        }
    }

    void the_command_line_previews_a_file() {
        const QString file = write("basics.mmf", kMealMaster);
        auto [code, text] = runTool({"import-recipes", file, "--list", "--dir", db->dir()});
        QCOMPARE(code, 0);
        // A recipe's line holds its name and servings; each ingredient follows as amount, measure,
        // text and pantry item, separated by tabs. An empty field keeps its tab, so "cl Rum" has
        // two tabs before it for the missing measure and one after it for the missing pantry item.
        QCOMPARE(text, QStringLiteral("Flour Paste\t2\n"
                                      "\t2\tcup\tFlour\tFlour\n"
                                      "\t1\ttbsp\tButter; soft\tButter\n"
                                      "\t3\teach\tEggs\tEggs\n"
                                      "\tNotes:\n"
                                      "\t\tStir.\n"
                                      "Rum Glaze\t8\n"
                                      "\t2\t\tcl Rum\t\n"
                                      "\t1/2\ttsp\tButter\tButter\n"
                                      "\tNotes:\n"
                                      "\t\tFOR THE GLAZE\n"
                                      "\t\t\n"
                                      "\t\tWarm.\n"));
        // The tie assigns to the two names bound above, which a second structured binding could
        // not do in the same scope.
        std::tie(code, text) =
            runTool({"import-recipes", folder.filePath("none.mmf"), "--list", "--dir", db->dir()});
        QCOMPARE(code, 1);
        // The message carries the bare file name although a full path was passed.
        QCOMPARE(text, QStringLiteral("Unable to read recipes from \"none.mmf\": No such file or "
                                      "directory\n"));
    }
};

QTEST_MAIN(TestRecipeFileImport)
#include "tst_recipe_file_import.moc"
