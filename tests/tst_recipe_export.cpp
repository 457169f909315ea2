// Recipes written for other programs: MealMaster text and schema.org
// JSON-LD, read back by the program's own readers to the same recipe, from
// the recipe list's Export menu and from norvane-db export-recipes.
#include "data/cust_settings.h"
#include "data/tmdb.h"
#include "export/mealmaster_writer.h"
#include "export/recipe_export.h"
#include "gui_test_support.h"
#include "import/recipe_file.h"
#include "import/stored_lookups.h"
#include "recipe_fixture.h"
#include "recipes/frm_rcpe_list.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The file is opened without text translation, so line ends are compared as they stand on disk. A
// file that cannot be opened gives an empty string, which then differs from the text the test
// expects.
QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What a reader gives back of a line: amount, measure, pantry item, text.
QList<QStringList> readLines(const RecipeFileSource& source, const SourceRecipe& recipe) {
    QList<QStringList> lines;
    for (const IngredientSplit& split :
         source.splitLines(recipe, storedMeasureLookup(*MDB), storedPantryLookup(*MDB)))
        lines << QStringList{split.amount, split.measure, split.pantryItem, split.item};
    return lines;
}

// The stored side of the comparison with readLines, in the same four columns. The ingredient
// appears twice because the writers put the pantry name itself into the line: 2 tbsp Butter must
// come back with "Butter" both as the matched item and as the text.
QList<QStringList> storedLines(const RecipeRecord& recipe) {
    QList<QStringList> lines;
    for (const IngredientRow& row : recipe.rows)
        lines << QStringList{row.amount, row.meas, row.ingredient, row.ingredient};
    return lines;
}

} // namespace

// Each test runs against fresh databases and an empty output folder. init stores "Apple Cake",
// which holds the awkward cases, and "Toast", which is plain; the tests export them through the
// library, the list's menu or the command line and then look at the resulting file.
class TestRecipeExport : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabases> db;
    std::unique_ptr<QTemporaryDir> out; // one a test, so each sees only its own files

    Tfrm_rcpe_list* showList() {
        return showListAtFirstEntry<Tfrm_rcpe_list>(ScreenName::frm_rcpe_list);
    }

private slots:
    void initTestCase() { enterGuiTestMode(); }
    void init() {
        db = openFreshGuiDatabases();
        out = std::make_unique<QTemporaryDir>();
        addTestPantry();
        // These two must be in the pantry before the round trip: readLines gives the pantry item a
        // line was matched to, and a name without a match would come back empty and differ from
        // the stored row.
        addPantryItem("Garlic", "clove", 0.05);
        addPantryItem("Chicken breast, boneless and skinless", "pound", 3.5);
        // Codes of MealMaster's table (cup, tbsp, each, pound), a measure it
        // lacks (clove), a text longer than its column, an amount longer
        // than its columns, and notes that look like parts of the list.
        QVERIFY(addTestRecipe("Apple Cake",
                              {{"1 1/2", "cup", "Flour"},
                               {"2", "tbsp", "Butter"},
                               {"3", "each", "Eggs"},
                               {"2", "clove", "Garlic"},
                               {"1/2", "pound", "Chicken breast, boneless and skinless"},
                               {"1000.125", "cup", "Flour"}},
                              "6") > 0);
        // The notes are not among the values passed to addTestRecipe, so the stored recipe is
        // loaded, given its memo and saved again under its own id and name.
        RecipeRecord cake = *Recipes::load(*MDB, "Apple Cake");
        // A leading hyphen marks a continued ingredient in MealMaster and a row of five ends a
        // recipe, so both lines would be misread if written as they are. The carriage returns
        // check that line ends are normalized, and the empty line shows which formats keep it.
        cake.memo = "- Heat the oven.\r\n-----\r\nMix and bake.\r\n\r\nServe warm.";
        QVERIFY(Recipes::save(*MDB, false, cake.id, cake, nullptr, cake.name) > 0);
        // One line, one serving and no notes: the plain counterpart, which also makes the files
        // hold a second recipe, so that the boundary between two is tested.
        QVERIFY(addTestRecipe("Toast", {{"1", "slice", "Flour"}}, "1") > 0);
        testRun().screens().add(ScreenName::frm_rcpe_list, [](QWidget* owner) {
            return new Tfrm_rcpe_list(testRun(), *MDB, owner);
        });
    }
    // An answer still pending means that a dialog the test expected was never shown. The databases
    // are released last because the list screen was built with a reference to *MDB.
    void cleanup() {
        QCOMPARE(Dialogs::Testing::pendingAnswers(), 0);
        resetGuiState();
        db.reset();
    }

    // What the program writes, its own readers read back to the same name,
    // servings and lines; the notes come back as the directions.
    void the_readers_take_back_what_was_written_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("notes");
        // The format travels through the data table as an int and is cast back to the enum where
        // the test calls write.
        const int mealMaster = int(RecipeExport::Format::MealMaster);
        const int jsonLd = int(RecipeExport::Format::JsonLd);
        // MealMaster quotes the lines it would read as the list or its end.
        QTest::newRow("MealMaster") << mealMaster << "cake.mmf"
                                    << "> - Heat the oven.\n> -----\nMix and bake.\n\nServe warm.";
        // JSON-LD needs no quoting, since directions are a field of their own there. The empty
        // line between "Mix and bake." and "Serve warm." does not survive this format.
        QTest::newRow("JSON-LD file") << jsonLd << "cake.json"
                                      << "- Heat the oven.\n-----\nMix and bake.\nServe warm.";
        // The same format value as the row above. Only the file name differs, and write receives
        // nothing else by which to tell a page from a bare JSON file.
        QTest::newRow("web page") << jsonLd << "cake.html"
                                  << "- Heat the oven.\n-----\nMix and bake.\nServe warm.";
    }
    void the_readers_take_back_what_was_written() {
        QFETCH(int, format);
        QFETCH(QString, fileName);
        QFETCH(QString, notes);
        // Both names are given in another case than the stored one, so this also checks that the
        // lookup ignores case. The order asked for matters below, where index 0 has to be the
        // cake.
        const RecipeExport::Loaded loaded = RecipeExport::load(*MDB, {"apple cake", "TOAST"});
        QCOMPARE(loaded.recipes.size(), 2);
        QVERIFY(loaded.missing.isEmpty());
        const QString path = out->filePath(fileName);
        QString error;
        QVERIFY2(RecipeExport::write(path, loaded.recipes, RecipeExport::Format(format), &error),
                 qPrintable(error));

        const std::unique_ptr<RecipeFileSource> source = openRecipeFile(path, &error);
        QVERIFY2(source, qPrintable(error));
        const QList<SourceRecipe> read = source->recipes();
        QCOMPARE(read.size(), 2);
        // The size check above guards these indexes. Recipes are compared by position, so a writer
        // or reader that changed their order would fail here too.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(read[i].name, loaded.recipes[i].name);
            QCOMPARE(read[i].servings, loaded.recipes[i].servings);
            // The hard rows are the chicken, whose name is wrapped and must be joined again, and
            // 1000.125 cup Flour, whose amount and measure sit in the text and must be split out
            // of it.
            QCOMPARE(readLines(*source, read[i]), storedLines(loaded.recipes[i]));
        }
        QCOMPARE(read[0].notes, notes);
        // Toast was stored without a memo, so the format's own lines must not leak into its notes.
        QCOMPARE(read[1].notes, QString());
    }

    // The layout a MealMaster reader expects, whole.
    void mealmaster_text_is_in_columns() {
        const RecipeRecord cake = *Recipes::load(*MDB, "Apple Cake");
        // Amounts are right-aligned in seven columns, the code takes columns 9 and 10, and text
        // begins at column 12. "clove" has no code and moves into the text. "1000.125" has eight
        // characters, so amount and measure both move there, the measure as "cup" and not "c". The
        // long name breaks after "and" and goes on behind a hyphen just left of the text column.
        QCOMPARE(MealMasterWriter::recipeText(cake),
                 QStringLiteral("MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                                "\n"
                                "      Title: Apple Cake\n"
                                " Categories: \n"
                                "   Servings: 6\n"
                                "\n"
                                "  1 1/2 c  Flour\n"
                                "      2 tb Butter\n"
                                "      3 ea Eggs\n"
                                "      2    clove Garlic\n"
                                "    1/2 lb Chicken breast, boneless and\n"
                                "          -skinless\n"
                                "           1000.125 cup Flour\n"
                                "\n"
                                "> - Heat the oven.\n"
                                "> -----\n"
                                "Mix and bake.\n"
                                "\n"
                                "Serve warm.\n"
                                "\n"
                                "MMMMM\n"));
    }

    // Export > MealMaster File... writes the selected recipe where the user
    // says; a cancel writes nothing; a file that cannot be written is said.
    void the_list_exports_the_selected_recipe() {
        Tfrm_rcpe_list* list = showList();
        QCOMPARE(list->selected(), QStringLiteral("Apple Cake"));
        const QString path = out->filePath("chosen.mmf");
        // The answer is queued before the action is triggered, because the dialog takes it while
        // trigger runs.
        Dialogs::Testing::answerSaveFile(path);
        child<QAction>(list, "menuExportMealMaster")->trigger();
        // The expected text comes from the writer itself, so this checks the way through the menu;
        // the layout is pinned by mealmaster_text_is_in_columns.
        QCOMPARE(fileText(path), MealMasterWriter::recipeText(*Recipes::load(*MDB, "Apple Cake")));
        // The folder of the chosen file is remembered in the settings, with a slash at its end.
        QCOMPARE(MDB->Cust_Settings.Export_Path, out->path() + "/");

        list->select("Toast");
        Dialogs::Testing::cancelSaveFile();
        child<QAction>(list, "menuExportJsonLd")->trigger();
        // The folder still holds just the first export, so the cancelled one left no file behind,
        // not even an empty one.
        QCOMPARE(QDir(out->path()).entryList(QDir::Files), QStringList{"chosen.mmf"});

        // The folder in this path does not exist, so opening the file must fail; the export may
        // not create it.
        const QString unwritable = out->filePath("no such folder/toast.html");
        Dialogs::Testing::answerSaveFile(unwritable);
        child<QAction>(list, "menuExportJsonLd")->trigger();
        QCOMPARE(Dialogs::Testing::shownTexts().last(), QStringLiteral("Export Failed"));
        QVERIFY(!QFile::exists(unwritable));
    }

    void the_command_line_writes_the_named_recipes() {
        const QString path = out->filePath("both.json");
        // The names come in the reverse of alphabetical order and the options stand on both sides
        // of FILE. The file must follow the order of the arguments, which the check for "Toast" at
        // index 0 shows.
        auto [code, text] = runTool({"export-recipes", "toast", "Apple Cake", "--format", "jsonld",
                                     path, "--dir", db->dir()});
        QCOMPARE(code, 0);
        QCOMPARE(text, "Exported 2 recipes to " + path + "\n");
        QString error;
        const std::unique_ptr<RecipeFileSource> source = openRecipeFile(path, &error);
        QVERIFY2(source, qPrintable(error));
        QCOMPARE(source->recipes().size(), 2);
        QCOMPARE(source->recipes().at(0).name, QStringLiteral("Toast"));
    }

    // A FILE of "-" is standard output, as prices export takes it: the
    // text whole, no message beside it, no file called "-".
    void the_command_line_writes_to_standard_output() {
        const QString dash = QDir::current().filePath("-");
        // A file left by an earlier run would make the last check fail for the wrong reason, so it
        // is removed first.
        QFile::remove(dash);
        // No --format is given here, and the expected text is MealMaster, which is therefore the
        // default.
        auto [code, text] = runTool({"export-recipes", "toast", "-", "--dir", db->dir()});
        QCOMPARE(code, 0);
        QCOMPARE(text, MealMasterWriter::recipeText(*Recipes::load(*MDB, "Toast")));
        QVERIFY(!QFile::exists(dash));
    }

    void the_command_line_refuses_bad_input_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        // Exit code 1 stands for a recipe that is not found, 2 for arguments the command cannot
        // use. "Toast" exists here, yet one unknown name refuses the whole export.
        QTest::newRow("unknown recipe")
            << QStringList{"Toast", "Scones", "--format", "mealmaster"} << 1
            << "norvane-db export-recipes: no recipe is called \"Scones\"\n";
        QTest::newRow("unknown format") << QStringList{"Toast", "--format", "rtf"} << 2
                                        << "norvane-db export-recipes: --format is mealmaster or "
                                           "jsonld\n";
        QTest::newRow("no name") << QStringList{} << 2
                                 << "norvane-db export-recipes needs NAME... FILE\n";
    }
    void the_command_line_refuses_bad_input() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        const QString path = out->filePath("refused.mmf");
        QStringList words{"export-recipes"};
        words << arguments;
        // The row without names gets no FILE either, so that the command sees no positional word
        // at all.
        if (!arguments.isEmpty())
            words << path;
        auto [code, text] = runTool(words + QStringList{"--dir", db->dir()});
        QCOMPARE(code, exitCode);
        QCOMPARE(text, said);
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TestRecipeExport)
#include "tst_recipe_export.moc"
