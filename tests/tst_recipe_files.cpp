// Recipes from MealMaster text files and from the schema.org data of web
// pages: their lists, ingredient lines and the split of those lines, the
// code pages of old text, and files that must fail cleanly.
#include "import/code_page_1252.h"
#include "import/ingredient_split.h"
#include "import/legacy_lines.h"
#include "import/mealmaster_source.h"
#include "import/recipe_file.h"
#include "import/recipe_text.h"
#include "import/schema_recipe_source.h"
#include "schema_fixtures.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The measurements of a new data folder.
const QStringList SeededMeasures = {"gram",  "kilogram", "milligram", "ounce", "pound",  "tsp",
                                    "tbsp",  "fl oz",    "cup",       "pint",  "quart",  "gallon",
                                    "ml",    "liter",    "pinch",     "dash",  "each",   "slice",
                                    "clove", "can",      "package",   "stick", "serving"};

// "Pear" and "Pears" both answer to "pears", so neither is taken.
const QStringList PantryNames = {"Flour",  "Sugar", "Salt",     "Egg",   "Milk", "Apple", "Tomato",
                                 "Butter", "Rum",   "Macaroni", "Lemon", "Pear", "Pears"};

// One MealMaster ingredient in its columns: amount in 1-7, code in 9-10, text from 12.
QString mmLine(const QString& amount, const QString& code, const QString& text) {
    // Padding never cuts: an amount of more than seven characters or a code of more than two would
    // push the text to the right. For "2", "c" and "flour" the result is six blanks, "2 c", two
    // blanks and "flour".
    return amount.rightJustified(7) + ' ' + code.leftJustified(2) + ' ' + text;
}

// Two ingredients side by side, the second from column 42.
QString mmTwo(const QString& left, const QString& right) {
    // The left part is filled up to 41 characters, so it must not be longer than that, or the
    // second ingredient misses its column.
    return left.leftJustified(41) + right;
}

// A complete recipe around the given parts. Fields are whole lines with their label, such as "
// Servings: 0", and an empty list leaves them out. The direction "Serve." is in each recipe made
// here, so it also turns up in the notes.
QString mmRecipe(const QString& title, const QStringList& fields, const QStringList& ingredients) {
    QStringList lines{"MMMMM----- Recipe via Meal-Master (tm) v8.05", "", "      Title: " + title};
    lines << fields << "" << ingredients << ""
          << "  Serve."
          << ""
          << "MMMMM";
    return lines.join("\r\n") + "\r\n";
}

// A recipe whose second line runs its unit into the text column.
QByteArray offColumnsFixture() {
    // "pinch" starts in the code columns and runs across the blank column before the text, so this
    // line cannot be read by position. The empty entry ends the list, which makes "2 hours before
    // serving" a direction although it starts with a number.
    return mmRecipe("Scones", {},
                    {mmLine("2", "c", "flour"), "      1 pinch salt", mmLine("1", "", "egg"),
                     mmLine("3/4", "c", "milk"), "", "2 hours before serving, bake."})
        .toLatin1();
}

// Three recipes: two columns; a section heading, a blank line and
// continuations; accented text, written in code page 1252 like the rest.
QByteArray mealMasterFixture() {
    // The details matter to the expected tables below: text before the first header, separator
    // lines holding a blank, both header styles, continuations at the text column and at column 1,
    // and a line with ingredient columns that comes after the directions have begun.
    const QStringList lines = {
        "From: a mailing list of 1996",
        "MMMMM----- Recipe via Meal-Master (tm) v8.05",
        " ",
        "      Title: Pancakes",
        " Categories: Breakfast, Quick",
        "      Yield: 4 servings",
        " ",
        mmTwo(mmLine("1 1/2", "c", "flour"), mmLine("2", "ea", "eggs")),
        mmTwo(mmLine("1", "T", "sugar"), mmLine("1 1/4", "c", "milk")),
        mmLine("1", "t", "salt"),
        " ",
        "  Mix everything and fry in a hot pan.",
        " ",
        "MMMMM",
        "",
        "---------- Recipe via Meal-Master (tm) v8.02",
        "",
        "      Title: Chicken Stew",
        " Categories: Main dish, quick",
        "   Servings: 6",
        "",
        mmLine("2", "lb", "chicken thighs"),
        mmLine("", "", "-skinned and boned"),
        "",
        "-------------------------FOR THE SAUCE-------------------------",
        mmLine("2", "cl", "rum"),
        mmLine("1/2", "c", "cream"),
        "MMMMM---------------------FOR THE GARNISH---------------------",
        mmLine("", "", "Salt and pepper"),
        "-to taste",
        "",
        "  Brown the chicken, then add the sauce.",
        mmLine("1", "c", "water, if the stew is thick: a direction, no ingredient"),
        "",
        "-----",
        "MMMMM----- Recipe via Meal-Master (tm) v8.05",
        "",
        "      Title: Crème brûlée",
        "      Yield: about 4",
        "",
        mmLine("4", "ea", "egg yolks"),
        mmLine("1", "pn", "jalapeño, minced"),
        mmLine("1/2", "c", "sugar"),
        "",
        "  Bake in a water bath.",
        "",
        "MMMMM",
    };
    // Encoded to single bytes, so the reader has to recognize the code page before the accents in
    // the third recipe come out right.
    return CodePage1252::encode(lines.join("\r\n") + "\r\n");
}

// A recipe manager's HTML export of one recipe in two ingredient groups.
QByteArray exportedFixture() {
    // The page mixes entities with a raw UTF-8 "½", has a non-breaking blank between an amount and
    // its unit, and breaks a line inside the second step. In the results these are plain
    // characters, an ordinary blank and a single line.
    return exportedPage(
        {"Apple &amp; Pear Crisp",
         "Dessert",
         "6 servings",
         {{"For the filling:", {"4 apples", "2 tbsp sugar"}},
          {"For the topping:",
           {"\xC2\xBD cup flour", "1&nbsp;pinch salt", "3 tbsp butter, melted"}}},
         {"Heat the oven to 190&deg;C.", "Bake for 40 minutes &ndash;\n until golden."}});
}

// The path is inside the caller's temporary folder, so that folder must live as long as the file
// is needed. Failure aborts the run instead of producing a misleading result.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

// Fields come as amount, measure, text and pantry item. Empty ones keep their separators, so a
// line without a pantry match ends in " | ", as the expected tables show.
QString splitRow(const IngredientSplit& split) {
    return QStringList{split.amount, split.measure, split.item, split.pantryItem}.join(" | ");
}

// Each collection's recipes: collection | recipe | servings.
QStringList recipeTable(const RecipeFileSource& source) {
    // A recipe appears once for each collection that holds it, so one with two categories gives
    // two rows. The order is that of the collections.
    QStringList rows;
    for (const SourceCollection& collection : source.collections())
        for (const SourceRecipe& recipe : source.recipesOf(collection.id))
            rows << QStringList{collection.title, recipe.name, recipe.servings}.join(" | ");
    return rows;
}

// Goes through the recipes directly, not through the collections, so a recipe in two categories
// has its lines listed once.
QStringList lineTable(const RecipeFileSource& source) {
    QStringList rows;
    for (const SourceRecipe& recipe : source.recipes())
        for (const QString& line : source.ingredientLines(recipe))
            rows << recipe.name + ": " + line;
    return rows;
}

// The measures are passed in, while the pantry is fixed to PantryNames.
QStringList splitTable(const RecipeFileSource& source, const QStringList& measures) {
    QStringList rows;
    for (const SourceRecipe& recipe : source.recipes())
        for (const IngredientSplit& split :
             source.splitLines(recipe, measureLookupOf(measures), pantryLookupOf(PantryNames)))
            rows << recipe.name + ": " + splitRow(split);
    return rows;
}

// What is wrong with what a reader lists; empty when nothing is.
QString listingProblem(const RecipeFileSource& source) {
    // The checks that must hold for whatever a reader accepts, however damaged the input: at least
    // one recipe, a name for each one listed, and as many splits as lines. The first breach found
    // is returned as text for the failure message.
    if (source.recipes().isEmpty())
        return "opened without a recipe";
    for (const SourceCollection& collection : source.collections())
        for (const SourceRecipe& recipe : source.recipesOf(collection.id)) {
            if (recipe.name.isEmpty())
                return "a recipe without a name";
            const QList<IngredientSplit> split = source.splitLines(
                recipe, measureLookupOf(SeededMeasures), pantryLookupOf(PantryNames));
            // Callers pair lines and splits by position, so a split that dropped or added one
            // would shift those after it.
            if (split.size() != source.ingredientLines(recipe).size())
                return "split lines that differ in number from the lines";
        }
    return {};
}

// Changes a few bytes, often to ones the format gives meaning to, and
// sometimes cuts the file short.
QByteArray damaged(const QByteArray& pristine, QRandomGenerator& random, const QByteArray& marks) {
    QByteArray bytes = pristine;
    // The upper bound is exclusive, so there are 1 to 8 changes. The order of the random draws is
    // part of the test: one draw more or less changes the damage in the later rounds as well.
    for (int changes = random.bounded(1, 9); changes > 0; --changes) {
        const int at = random.bounded(int(bytes.size()));
        // About half of the changes use a byte from marks, because arbitrary bytes alone would
        // seldom hit the format's structure.
        bytes[at] = random.bounded(2) ? marks[random.bounded(int(marks.size()))]
                                      : char(random.bounded(256));
    }
    // One file in four is cut, to a length from 0 up to one byte less than before, so the result
    // may be empty. The input itself must not be empty, since both bounds come from its size.
    if (random.bounded(4) == 0)
        bytes.truncate(random.bounded(int(bytes.size())));
    return bytes;
}

} // namespace

// Fixtures built in memory are read by the MealMaster and schema.org readers, either through
// openRecipeFile, which picks the reader, or through openText on a reader directly. The results
// are flattened to rows of text, so that a whole file is compared at once. Tests with a _data
// function run once for each row of it.
class TestRecipeFiles : public QObject {
    Q_OBJECT

private slots:
    void reads_each_format_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("recipes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("splits");
        // "Quick" and "quick" are one category, under the spelling met first, and the recipe
        // without one is listed as "(no category)". With two ingredients side by side the left
        // column is read to its end before the right one, so the salt comes before the eggs. Both
        // continuations are joined to the line above with a blank in place of the hyphen.
        QTest::newRow("MealMaster in code page 1252")
            << "archive.mmf" << mealMasterFixture()
            << QStringList{"(no category) | Crème brûlée | 4", "Breakfast | Pancakes | 4",
                           "Main dish | Chicken Stew | 6", "Quick | Pancakes | 4",
                           "Quick | Chicken Stew | 6"}
            << QStringList{"Pancakes: 1 1/2 c flour",
                           "Pancakes: 1 T sugar",
                           "Pancakes: 1 t salt",
                           "Pancakes: 2 ea eggs",
                           "Pancakes: 1 1/4 c milk",
                           "Chicken Stew: 2 lb chicken thighs skinned and boned",
                           "Chicken Stew: 2 cl rum",
                           "Chicken Stew: 1/2 c cream",
                           "Chicken Stew: Salt and pepper to taste",
                           "Crème brûlée: 4 ea egg yolks",
                           "Crème brûlée: 1 pn jalapeño, minced",
                           "Crème brûlée: 1/2 c sugar"}
            << QStringList{"Pancakes: 1 1/2 | cup | flour | Flour",
                           "Pancakes: 1 | tbsp | sugar | Sugar",
                           "Pancakes: 1 | tsp | salt | Salt",
                           "Pancakes: 2 | each | eggs | Egg",
                           "Pancakes: 1 1/4 | cup | milk | Milk",
                           "Chicken Stew: 2 | pound | chicken thighs skinned and boned | ",
                           "Chicken Stew: 2 |  | cl rum | ",
                           "Chicken Stew: 1/2 | cup | cream | ",
                           "Chicken Stew:  |  | Salt and pepper to taste | ",
                           "Crème brûlée: 4 | each | egg yolks | ",
                           "Crème brûlée: 1 | pinch | jalapeño, minced | ",
                           "Crème brûlée: 1/2 | cup | sugar | Sugar"};
        // The lines keep "½" and "(14 oz)" as written; it is the split that turns them into "1/2"
        // and moves the size behind the item. Lemons get no measure, because this pantry is made
        // of names alone and has none to offer.
        QTest::newRow("JSON-LD with @graph")
            << "recipes.json" << jsonFixture()
            << QStringList{"Main course | Mac & Cheese | 4", "Pasta | Mac & Cheese | 4",
                           "recipes | Lemonade | 12"}
            << QStringList{"Mac & Cheese: 1 1/2 cups macaroni",
                           "Mac & Cheese: 2 Tablespoons butter",
                           "Mac & Cheese: 1 (14 oz) can tomatoes",
                           "Mac & Cheese: ½ tsp salt",
                           "Lemonade: 3 lemons",
                           "Lemonade: 1 cup sugar"}
            << QStringList{"Mac & Cheese: 1 1/2 | cup | macaroni | Macaroni",
                           "Mac & Cheese: 2 | tbsp | butter | Butter",
                           "Mac & Cheese: 1 | can | tomatoes (14 oz) | Tomato",
                           "Mac & Cheese: 1/2 | tsp | salt | Salt",
                           "Lemonade: 3 |  | lemons | Lemon",
                           "Lemonade: 1 | cup | sugar | Sugar"};
        // The recipe is listed under both categories but its lines come once. The range keeps its
        // lower end, and "tbsp." matches despite the point.
        QTest::newRow("web page with two JSON-LD blocks")
            << "apple-crumble.html" << pageFixture()
            << QStringList{"Baking | Apple Crumble | 6", "Dessert | Apple Crumble | 6"}
            << QStringList{"Apple Crumble: 2-3 apples", "Apple Crumble: 1 1/2 cups flour",
                           "Apple Crumble: 4 tbsp. butter"}
            << QStringList{"Apple Crumble: 2 |  | apples | Apple",
                           "Apple Crumble: 1 1/2 | cup | flour | Flour",
                           "Apple Crumble: 4 | tbsp | butter | Butter"};
        // Entities in the title and lines are decoded before anything is split: "1&nbsp;pinch
        // salt" would otherwise not separate into an amount and a unit. "butter, melted" keeps its
        // preparation in the text and still finds Butter.
        QTest::newRow("exported web page with microdata")
            << "crisp.html" << exportedFixture() << QStringList{"Dessert | Apple & Pear Crisp | 6"}
            << QStringList{"Apple & Pear Crisp: 4 apples", "Apple & Pear Crisp: 2 tbsp sugar",
                           "Apple & Pear Crisp: ½ cup flour", "Apple & Pear Crisp: 1 pinch salt",
                           "Apple & Pear Crisp: 3 tbsp butter, melted"}
            << QStringList{"Apple & Pear Crisp: 4 |  | apples | Apple",
                           "Apple & Pear Crisp: 2 | tbsp | sugar | Sugar",
                           "Apple & Pear Crisp: 1/2 | cup | flour | Flour",
                           "Apple & Pear Crisp: 1 | pinch | salt | Salt",
                           "Apple & Pear Crisp: 3 | tbsp | butter, melted | Butter"};
        // This row checks the lists of such a page; the text of its sections is checked with the
        // notes further down.
        QTest::newRow("web page with HowToSection instructions")
            << "bars.htm" << howToSectionPage() << QStringList{"Baking | Layered Bars | 16"}
            << QStringList{"Layered Bars: 1 cup flour", "Layered Bars: 1 pinch salt",
                           "Layered Bars: 2 eggs"}
            << QStringList{"Layered Bars: 1 | cup | flour | Flour",
                           "Layered Bars: 1 | pinch | salt | Salt",
                           "Layered Bars: 2 |  | eggs | Egg"};
    }
    void reads_each_format() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        // Declared before the source, so the folder is still there while the source is in use and
        // is removed after it.
        QTemporaryDir dir;
        QString error;
        const std::unique_ptr<RecipeFileSource> source =
            openRecipeFile(writeFile(dir, fileName, bytes), &error);
        QVERIFY2(source, qPrintable(error));
        QTEST(recipeTable(*source), "recipes");
        QTEST(lineTable(*source), "lines");
        QTEST(splitTable(*source, SeededMeasures), "splits");
        // An id that no collection has gives an empty list, not a failure.
        QVERIFY(source->recipesOf("99").isEmpty());
    }

    // An unknown extension: the content names the reader.
    void reads_by_content_without_a_known_extension() {
        QTemporaryDir dir;
        QString error;
        // The cast gives null both for the wrong reader and for a file that did not open, so one
        // check covers the two; the error text tells them apart.
        const auto mealMaster =
            openRecipeFile(writeFile(dir, "a.dat", mealMasterFixture()), &error);
        QVERIFY2(dynamic_cast<MealMasterSource*>(mealMaster.get()), qPrintable(error));
        const auto page = openRecipeFile(writeFile(dir, "b.dat", pageFixture()), &error);
        QVERIFY2(dynamic_cast<SchemaRecipeSource*>(page.get()), qPrintable(error));
    }

    // What a file says besides its ingredients reaches the recipe's notes:
    // section headings first, then the directions, line by line.
    void notes_hold_headings_and_directions_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("notes"); // recipe name: notes
        // The hyphens and the MMMMM around a heading are removed. The water line fits the
        // ingredient columns but comes after the directions began, so it is kept as a direction,
        // with its two inner blanks and without its indentation.
        QTest::newRow("MealMaster")
            << "archive.mmf" << mealMasterFixture()
            << QStringList{"Pancakes: Mix everything and fry in a hot pan.",
                           "Chicken Stew: FOR THE SAUCE\nFOR THE GARNISH\n\nBrown the chicken, "
                           "then add the sauce.\n1 c  water, if the stew is thick: a direction, "
                           "no ingredient",
                           "Crème brûlée: Bake in a water bath."};
        // The empty line between the two directions is kept, unlike in the schema.org rows, where
        // empty lines are dropped.
        QTest::newRow("MealMaster line off its columns") << "off.mmf" << offColumnsFixture()
                                                         << QStringList{"Scones: 2 hours before "
                                                                        "serving, bake.\n\nServe."};
        // The line break inside the second step is folded into a blank, because it is a break in
        // the page's source and not in the text.
        QTest::newRow("exported page")
            << "crisp.html" << exportedFixture()
            << QStringList{"Apple & Pear Crisp: For the filling:\nFor the topping:\n\nHeat the "
                           "oven to 190°C.\nBake for 40 minutes – until golden."};
        // Headings of instruction sections stay with their own steps, and no empty line follows
        // them, unlike headings of ingredient groups, which are gathered at the top.
        QTest::newRow("HowToSection")
            << "bars.html" << howToSectionPage()
            << QStringList{"Layered Bars: For the base\nMix flour & salt.\nPress into a "
                           "pan.\nFor the topping\nBeat the eggs.\nPour them over.\nCut into 16 "
                           "bars."};
        // In a raw string the \n is JSON's own escape, so the parsed text really contains line
        // breaks. Here they separate directions, and the empty one is dropped.
        QTest::newRow("JSON-LD text with line breaks")
            << "soup.json"
            << QByteArray(R"({"@type": "Recipe", "name": "Soup", "recipeInstructions": )"
                          R"("Chop.\n\nSimmer &amp; serve."})")
            << QStringList{"Soup: Chop.\nSimmer & serve."};
    }
    // A line off the columns right below the list is one more ingredient;
    // after a blank line, a line that begins with a number is a direction.
    void a_line_off_the_columns_right_below_the_list_is_an_ingredient() {
        QTemporaryDir dir;
        QString error;
        const auto source = openRecipeFile(writeFile(dir, "off.mmf", offColumnsFixture()), &error);
        QVERIFY2(source, qPrintable(error));
        // The pinch line must give the same split as a line in its columns would, and "2 hours
        // before serving" must not show up as a fifth ingredient. The extra parentheses keep the
        // macro from taking the commas inside the braces as its own.
        QCOMPARE(splitTable(*source, SeededMeasures),
                 (QStringList{"Scones: 2 | cup | flour | Flour", "Scones: 1 | pinch | salt | Salt",
                              "Scones: 1 |  | egg | Egg", "Scones: 3/4 | cup | milk | Milk"}));
    }
    void notes_hold_headings_and_directions() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QString error;
        const auto source = openRecipeFile(writeFile(dir, fileName, bytes), &error);
        QVERIFY2(source, qPrintable(error));
        // Notes are labelled with the recipe's name, so a heading or direction credited to the
        // wrong recipe is noticed.
        QStringList notes;
        for (const SourceRecipe& recipe : source->recipes())
            notes << recipe.name + ": " + recipe.notes;
        QTEST(notes, "notes");
    }

    // No block is too large for the parser, up to the file limit.
    void reads_a_json_ld_block_of_many_megabytes() {
        // Twelve megabytes in a single string value, well below the 50 MB limit. The ingredient
        // stands after it, so the parser has to get through the whole value to reach it.
        const QByteArray description(12 * 1024 * 1024, 'x');
        const QByteArray page =
            "<html><head><script type=\"application/ld+json\">"
            "{\"@type\": \"Recipe\", \"name\": \"Big\", \"description\": \"" +
            description + "\", \"recipeIngredient\": [\"1 cup flour\"]}</script></head></html>";
        QTemporaryDir dir;
        QString error;
        const auto source = openRecipeFile(writeFile(dir, "big.html", page), &error);
        QVERIFY2(source, qPrintable(error));
        QCOMPARE(lineTable(*source), QStringList{"Big: 1 cup flour"});
    }

    // A line without a unit whose pantry item is counted takes its measure.
    void counted_items_take_their_measure() {
        // "large" is added to the measures to show that counting is not tied to "each".
        const MeasureLookup measures = measureLookupOf(SeededMeasures + QStringList{"large"});
        // Eggs and onions are stored with a counting measure and lend it to a line without a unit.
        // The lemon's "cup" is not a count, so "1 lemon" stays without a measure. A measure named
        // in the line wins: "2 large eggs" is large, not each. Without an amount, as in "eggs to
        // taste", nothing is filled in.
        const PantryLookup pantry = pantryLookupOf(QList<PantryItemName>{
            {"Egg", "each"}, {"Onion", "large"}, {"Lemon", "cup"}, {"Salt", "tsp"}});
        QStringList rows;
        for (const QString& line : QStringList{"3 Eggs", "1 egg", "2 onions", "1 lemon",
                                               "eggs to taste", "1 tsp salt", "2 large eggs"})
            rows << splitRow(splitIngredientLine(line, measures, pantry));
        // The same rule must hold for a line read from MealMaster's columns with a blank code.
        MealMasterSource source;
        QVERIFY(source.openText(mmRecipe("Omelette", {}, {mmLine("3", "", "Eggs")}), nullptr));
        // value(0) gives an empty split if the list is empty, so a failure shows up in the
        // comparison and not as a crash.
        rows << splitRow(source.splitLines(source.recipes()[0], measures, pantry).value(0));
        QCOMPARE(rows, (QStringList{"3 | each | Eggs | Egg", "1 | each | egg | Egg",
                                    "2 | large | onions | Onion", "1 |  | lemon | Lemon",
                                    " |  | eggs to taste | ", "1 | tsp | salt | Salt",
                                    "2 | large | eggs | Egg", "3 | each | Eggs | Egg"}));
    }

    void splits_ingredient_lines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("mealMaster"); // the line is in MealMaster's columns
        QTest::addColumn<QString>("expected");
        // The expected fields are joined just as splitRow joins the actual ones, so each row can
        // list them separately.
        const auto row = [](const char* name, const QString& line, bool mealMaster,
                            const QStringList& expected) {
            QTest::newRow(name) << line << mealMaster << expected.join(" | ");
        };
        row("unit word", "1 1/2 cups flour", false, {"1 1/2", "cup", "flour", "Flour"});
        // The text keeps its preparation; just the part before the comma or semicolon has to match
        // the pantry.
        row("preparation after a comma", "1/2 cup butter, softened", false,
            {"1/2", "cup", "butter, softened", "Butter"});
        row("preparation after a semicolon", "2 tbsp Butter; melted", false,
            {"2", "tbsp", "Butter; melted", "Butter"});
        row("a comma inside a name that matches whole", "1 cup Sugar, brown", false,
            {"1", "cup", "Sugar, brown", "Sugar"});
        row("vulgar fraction alone", "½ tsp salt", false, {"1/2", "tsp", "salt", "Salt"});
        // The fraction follows the digit directly, and a blank has to be put between them: "1½"
        // becomes "1 1/2", the same as with a blank in the source.
        row("vulgar fraction after a digit", "1½ cups milk", false,
            {"1 1/2", "cup", "milk", "Milk"});
        row("vulgar fraction after a blank", "1 ½ cups milk", false,
            {"1 1/2", "cup", "milk", "Milk"});
        // The character between the digits is the Unicode fraction slash, not the ordinary one;
        // the amount comes out with the ordinary one.
        row("fraction slash", "1 1⁄4 cups sugar", false, {"1 1/4", "cup", "sugar", "Sugar"});
        // The three range rows have the same result: an amount field holds one number, so the
        // lower end is taken and the rest of the range disappears from the text.
        row("range with a hyphen", "2-3 apples", false, {"2", "", "apples", "Apple"});
        row("range with a dash and blanks", "2 – 3 apples", false, {"2", "", "apples", "Apple"});
        row("range with to", "2 to 3 apples", false, {"2", "", "apples", "Apple"});
        // The size stands between the amount and the measure. It is moved behind the item, so that
        // "can" is found as the measure and the size is not lost.
        row("size before the measure", "1 (14 oz) can tomatoes", false,
            {"1", "can", "tomatoes (14 oz)", "Tomato"});
        row("long unit word in capitals", "2 Tablespoons butter", false,
            {"2", "tbsp", "butter", "Butter"});
        row("abbreviation with a point", "3 tbsp. butter", false,
            {"3", "tbsp", "butter", "Butter"});
        // Two words are tried together as a measure; "fl" on its own would not be found among the
        // stored ones.
        row("two-word measure", "1 fl oz rum", false, {"1", "fl oz", "rum", "Rum"});
        row("two long words", "2 fluid ounces rum", false, {"2", "fl oz", "rum", "Rum"});
        row("metric letter", "250 g flour", false, {"250", "gram", "flour", "Flour"});
        row("measure in another case", "1 Cup sugar", false, {"1", "cup", "sugar", "Sugar"});
        row("no measure", "3 eggs", false, {"3", "", "eggs", "Egg"});
        row("no amount", "salt to taste", false, {"", "", "salt to taste", ""});
        // A measure with nothing after it is taken as the item, so that the line does not end up
        // with no text.
        row("measure without text after it", "1 cup", false, {"1", "", "cup", ""});
        // "dl" is not among the stored measures, so it stays in the text. That in turn prevents a
        // pantry match, because "dl milk" is not the name of an item.
        row("unknown unit", "2 dl milk", false, {"2", "", "dl milk", ""});
        // Both "Pear" and "Pears" fit, and an ambiguous match is left empty instead of being
        // decided by order.
        row("two pantry items answer", "4 pears", false, {"4", "", "pears", ""});
        // The code is kept in front of the text, so nothing the file said is dropped.
        row("code without a measurement", mmLine("2", "cl", "rum"), true, {"2", "", "cl rum", ""});
        // Case tells these two codes apart: T is a tablespoon and t a teaspoon. For a longer code
        // such as TB, below, case makes no difference.
        row("code T", mmLine("1", "T", "sugar"), true, {"1", "tbsp", "sugar", "Sugar"});
        row("code t", mmLine("1", "t", "salt"), true, {"1", "tsp", "salt", "Salt"});
        row("code in capitals", mmLine("2", "TB", "butter"), true,
            {"2", "tbsp", "butter", "Butter"});
        row("code fl", mmLine("1/2", "fl", "rum"), true, {"1/2", "fl oz", "rum", "Rum"});
        // This code gives no measure and, unlike "cl", does not reappear in the text.
        row("code x", mmLine("1", "x", "lemon"), true, {"1", "", "lemon", "Lemon"});
        // When the code columns are blank, the unit is looked for at the start of the text, as in
        // an ordinary line.
        row("blank code, unit word in the text", mmLine("2", "", "cups milk"), true,
            {"2", "cup", "milk", "Milk"});
        row("blank code, measurement named in the text", mmLine("1", "", "pinch salt"), true,
            {"1", "pinch", "salt", "Salt"});
        row("measurement named", "1 pinch salt", false, {"1", "pinch", "salt", "Salt"});
        row("range in the amount columns", mmLine("1-2", "c", "milk"), true,
            {"1", "cup", "milk", "Milk"});
        // An amount too long for its columns, written in the text with its unit.
        row("blank columns, the amount in the text", mmLine("", "", "1000.125 cup milk"), true,
            {"1000.125", "cup", "milk", "Milk"});
        row("blank columns, no amount anywhere", mmLine("", "", "salt to taste"), true,
            {"", "", "salt to taste", ""});
    }
    void splits_ingredient_lines() {
        QFETCH(QString, line);
        QFETCH(bool, mealMaster);
        const MeasureLookup measures = measureLookupOf(SeededMeasures);
        const PantryLookup pantry = pantryLookupOf(PantryNames);
        // Ordinary lines go straight to the split. Lines in columns need a whole recipe around
        // them, because the reader decides by their position in the list.
        if (!mealMaster) {
            QTEST(splitRow(splitIngredientLine(line, measures, pantry)), "expected");
            return;
        }
        MealMasterSource source;
        QString error;
        QVERIFY2(source.openText(mmRecipe("One line", {}, {line}), &error), qPrintable(error));
        const QList<IngredientSplit> split =
            source.splitLines(source.recipes().value(0), measures, pantry);
        // This has to stand before the access to split[0], and it also catches a line that was
        // taken for a heading or a direction.
        QCOMPARE(split.size(), 1);
        QTEST(splitRow(split[0]), "expected");
    }

    // Users rename measurements and delete them: the split takes what is stored.
    void measures_are_the_stored_ones() {
        // "Cup" differs in case from the seeded name and "tsp" is absent. So "2 cups" must give
        // the stored spelling "Cup", while "tsp" and the code "t" have nothing to stand for and
        // stay in the text.
        const MeasureLookup measures = measureLookupOf({"Cup", "Tbsp"});
        MealMasterSource source;
        QVERIFY(source.openText(
            mmRecipe("Renamed", {}, {mmLine("1", "T", "sugar"), mmLine("1", "t", "salt")}),
            nullptr));
        QStringList rows;
        for (const QString& line : QStringList{"2 cups flour", "1 tsp salt"})
            rows << splitRow(splitIngredientLine(line, measures, nullptr));
        for (const IngredientSplit& split :
             source.splitLines(source.recipes()[0], measures, nullptr))
            rows << splitRow(split);
        QCOMPARE(rows, (QStringList{"2 | Cup | flour | ", "1 |  | tsp salt | ",
                                    "1 | Tbsp | sugar | ", "1 |  | t salt | "}));
    }

    // Lines of the older program's kind split as its own split does.
    void lines_the_older_split_covers_split_as_before() {
        // The older split compares measures by their exact text, so its lookup is written out here
        // and not built by measureLookupOf.
        const auto exact = [](const QString& word) { return word == "cup" || word == "tsp"; };
        const MeasureLookup measures = measureLookupOf({"cup", "tsp"});
        // The lines cover repeated and leading blanks, a number with nothing after it, a very long
        // number, a decimal without a leading zero, and a word before the item that is no measure.
        for (const QString& line :
             QStringList{"1 1/2  cup flour", "2 large eggs", "salt", "12", "2",
                         "1111111111111 cup x", "3 cup", "   .5   tsp   salt  "}) {
            // The expected values come from the older split itself, so the two cannot drift apart
            // unnoticed. It knows no pantry, hence the empty last field.
            const LegacyLine legacy = LegacyLines::split(line, exact);
            QCOMPARE(splitRow(splitIngredientLine(line, measures, nullptr)),
                     QStringList({legacy.amount, legacy.measure, legacy.name, ""}).join(" | "));
        }
    }

    void decodes_the_code_page_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The mark at the start is consumed and must not appear as a character in the text.
        QTest::newRow("UTF-8 with a byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                                    "Cr\xC3\xA8me")
                                                      << "Crème";
        // The literal is broken before the last "e" because that letter is a hexadecimal digit and
        // would be read as part of the escape.
        QTest::newRow("1252 accents") << QByteArray("Cr\xE8me br\xFBl\xE9"
                                                    "e")
                                      << "Crème brûlée";
        QTest::newRow("1252 quotes, dash and signs")
            << QByteArray("Grandma\x92s \x93"
                          "best\x94 \x96 \xBD cup at 350\xB0")
            << "Grandma’s “best” – ½ cup at 350°";
        // The same words as in the 1252 row, from other bytes: é is 82 here and E9 there. Nothing
        // in the file names its code page, so the decoder has to tell from the bytes.
        QTest::newRow("437 accents") << QByteArray("Cr\x8Ame br\x96l\x82"
                                                   "e")
                                     << "Crème brûlée";
        // The four bytes before "Menu" are box-drawing characters in 437 but would read as "ÉÍÍ»"
        // in 1252, so frames like this one are a sign of the DOS code page.
        QTest::newRow("437 lines")
            << QByteArray("\xC9\xCD\xCD\xBB Menu \xC8\xCD\xCD\xBC") << "╔══╗ Menu ╚══╝";
        // C3 begins a two-byte character whose second byte is gone. The text is then not valid
        // UTF-8 and is read as code page 1252, where C3 is "Ã".
        QTest::newRow("UTF-8 cut short") << QByteArray("Cr\xC3") << "CrÃ";
        // DOS's end-of-file mark and other control bytes stay ASCII in 437.
        QTest::newRow("437 control bytes")
            << QByteArray("Cr\x8Ame\x1A\x1C\x7F\xC9\xCD") << QStringLiteral("Crème\x1A\x1C\x7F╔═");
    }

    void code_page_1252_keeps_its_undefined_bytes_and_writes_what_it_lacks_as_a_question_mark() {
        // Five byte values have no character in code page 1252. They become the control characters
        // of the same number, so that they can be written back unchanged.
        QCOMPARE(CodePage1252::decode("\x81\x8D\x8F\x90\x9D caf\xE9", 10),
                 QStringLiteral("\u0081\u008D\u008F\u0090\u009D café"));
        // The cake gives two question marks, because it takes two UTF-16 units in a QString and
        // each is replaced on its own; the check mark is a single unit and gives one.
        QCOMPARE(CodePage1252::encode(QStringLiteral("Café € “ok” ✓ 🍰")),
                 QByteArray("Caf\xE9 \x80 \x93ok\x94 ? ??"));
        QByteArray every;
        for (int byte = 0; byte < 256; ++byte)
            every.append(char(byte));
        // Decoding and encoding must be exact inverses over the 256 byte values, which holds only
        // if the undefined ones are kept.
        QCOMPARE(CodePage1252::encode(CodePage1252::decode(every.constData(), 256)), every);
    }
    void decodes_the_code_page() {
        QFETCH(QByteArray, bytes);
        QTEST(RecipeText::decode(bytes), "text");
    }

    void splits_text_at_every_kind_of_line_break() {
        // A carriage return with its line feed is one break, while either of them alone is one
        // too. The doubled pair after "d" leaves one empty line, and the break at the very end
        // does not add another.
        QCOMPARE(RecipeText::splitLines("a\r\nb\nc\rd\r\n\r\ne\r\n"),
                 (QStringList{"a", "b", "c", "d", "", "e"}));
    }

    void reads_servings_data() {
        QTest::addColumn<QString>("file"); // the recipe's text
        QTest::addColumn<bool>("mealMaster");
        QTest::addColumn<QString>("servings");
        // The value is inserted as raw JSON, so a caller passes a number as it is and a text with
        // its own quotation marks.
        const auto json = [](const char* yield) {
            return QString(R"({"@type": "Recipe", "name": "R", "recipeYield": %1})").arg(yield);
        };
        QTest::newRow("about 4") << mmRecipe("R", {"      Yield: about 4"}, {}) << true << "4";
        // Zero servings are treated as not given, here and in the JSON row below, so both readers
        // return an empty text.
        QTest::newRow("zero") << mmRecipe("R", {"   Servings: 0"}, {}) << true << "";
        QTest::newRow("no field") << mmRecipe("R", {}, {}) << true << "";
        QTest::newRow("number") << json("8") << false << "8";
        QTest::newRow("number zero") << json("0") << false << "";
        QTest::newRow("text about") << json(R"("about 4")") << false << "4";
        // The number is taken out of the surrounding words and loses its leading zero: "012"
        // becomes "12".
        QTest::newRow("makes, leading zero") << json(R"("Makes 012 cookies")") << false << "12";
        // The first entry of a list that holds a number counts: the empty one is passed over, and
        // the 6 is taken before the 8.
        QTest::newRow("list") << json(R"(["", "Serves 6", "8"])") << false << "6";
    }
    void reads_servings() {
        QFETCH(QString, file);
        QFETCH(bool, mealMaster);
        MealMasterSource mealMasterSource;
        SchemaRecipeSource schemaSource;
        // The cast gives both branches the common base type, which the conditional operator needs
        // in order to yield a reference. Just the reader selected here is opened below.
        RecipeFileSource& source =
            mealMaster ? static_cast<RecipeFileSource&>(mealMasterSource) : schemaSource;
        QString error;
        const bool opened = mealMaster ? mealMasterSource.openText(file, &error)
                                       : schemaSource.openText(file, "r", &error);
        QVERIFY2(opened, qPrintable(error));
        QCOMPARE(source.recipes().size(), 1);
        QTEST(source.recipes()[0].servings, "servings");
    }

    // A file cut short keeps what was read, up to the next header or the end.
    void recipes_without_an_end_line_are_listed() {
        // Neither recipe has an end line. The second header has to close Soup, and the end of the
        // text has to close Salad, whose list is not even followed by a blank line.
        const QStringList lines = {"MMMMM----- Recipe via Meal-Master (tm) v8.05",
                                   "",
                                   "      Title: Soup",
                                   "",
                                   mmLine("1", "qt", "stock"),
                                   mmLine("2", "ea", "carrots"),
                                   "",
                                   "  Simmer.",
                                   "---------- Recipe via Meal-Master (tm) v8.02",
                                   "      Title: Salad",
                                   "",
                                   mmLine("1", "ea", "lettuce")};
        MealMasterSource source;
        QString error;
        QVERIFY2(source.openText(lines.join("\n"), &error), qPrintable(error));
        // With neither a category nor a servings field, the recipes are still listed, under the
        // general heading and with an empty last column.
        QCOMPARE(recipeTable(source),
                 (QStringList{"(no category) | Soup | ", "(no category) | Salad | "}));
        QCOMPARE(lineTable(source),
                 (QStringList{"Soup: 1 qt stock", "Soup: 2 ea carrots", "Salad: 1 ea lettuce"}));
    }

    // The list is not cut: the recipe editor takes what it can hold.
    void long_ingredient_lists_are_listed_whole() {
        QStringList ingredients;
        QStringList expected;
        // Each line differs from the others, so a dropped, repeated or reordered one shows up in
        // the comparison.
        for (int i = 1; i <= 500; ++i) {
            ingredients << mmLine(QString::number(i), "g", QStringLiteral("spice %1").arg(i));
            expected << QStringLiteral("%1 g spice %1").arg(i);
        }
        MealMasterSource source;
        QVERIFY(source.openText(mmRecipe("Curry", {}, ingredients), nullptr));
        QCOMPARE(source.ingredientLines(source.recipes()[0]), expected);
        // Both lookups may be null. The lines are still split, with one result for each.
        QCOMPARE(source.splitLines(source.recipes()[0], nullptr, nullptr).size(), 500);
    }

    void bad_files_are_refused_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("size"); // instead of the bytes, a sparse file of this size
        QTest::addColumn<QString>("message");
        // The expected message is built from what Qt's parser reports for the same bytes, so the
        // test does not depend on Qt's wording.
        const QByteArray brokenJson = R"({"@type": "Recipe", "name": })";
        QJsonParseError jsonError{};
        QJsonDocument::fromJson(brokenJson, &jsonError);
        const QByteArray brokenPage =
            "<html><script type=\"application/ld+json\">" + brokenJson + "</script></html>";
        const QString unreadable =
            "The recipe data in this file could not be read: %1 at offset %2";
        // The length is given explicitly because the data contains zero bytes, at which a plain C
        // string would end.
        QTest::newRow("binary")
            << "photo.mmf" << QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) << qint64(0)
            << "Unable to read recipes from \"photo.mmf\": This is not a text file.";
        // One byte more than the limit, the smallest size that must be refused.
        QTest::newRow("over the size limit")
            << "huge.mmf" << QByteArray() << RecipeText::kMaxFileSize + 1
            << "Unable to read recipes from \"huge.mmf\": This file is larger than 50 MB, the "
               "largest recipe file that can be read.";
        QTest::newRow("text without a recipe")
            << "letter.txt" << QByteArray("Dear friend,\r\nno recipe today.\r\n") << qint64(0)
            << "Unable to read recipes from \"letter.txt\": No MealMaster recipe was found in this "
               "file.";
        // The page keeps its valid JSON-LD and just changes its type, so it has to be refused for
        // holding no recipe, not for being unreadable.
        QTest::newRow("page without a recipe")
            << "news.html" << pageFixture().replace("\"Recipe\"", "\"Article\"") << qint64(0)
            << "Unable to read recipes from \"news.html\": This file holds no recipe.";
        QTest::newRow("plain text named as a page")
            << "notes.html" << QByteArray("shopping: milk, eggs\nand bread") << qint64(0)
            << "Unable to read recipes from \"notes.html\": This file holds no recipe.";
        // Neither the extension nor the content points to a reader, and the message is still the
        // one for a file without a recipe.
        QTest::newRow("unknown extension and content")
            << "notes.dat" << QByteArray("shopping: milk") << qint64(0)
            << "Unable to read recipes from \"notes.dat\": This file holds no recipe.";
        QTest::newRow("broken JSON")
            << "broken.json" << brokenJson << qint64(0)
            << "Unable to read recipes from \"broken.json\": " +
                   unreadable.arg(jsonError.errorString()).arg(jsonError.offset);
        // The offset has to count from the start of the file, not of the script block. The tags
        // before the JSON take 41 bytes, so an error at offset 29 of the JSON is reported at 70.
        QTest::newRow("broken JSON in a page")
            << "broken.htm" << brokenPage << qint64(0)
            << "Unable to read recipes from \"broken.htm\": " +
                   unreadable.arg(jsonError.errorString())
                       .arg(brokenPage.indexOf(brokenJson) + jsonError.offset);
        // A size of -1 tells the test not to create the file at all.
        QTest::newRow("missing") << "missing.mmf" << QByteArray() << qint64(-1)
                                 << "Unable to read recipes from \"missing.mmf\": No such file or "
                                    "directory";
    }
    void bad_files_are_refused() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, size);
        QTemporaryDir dir;
        // Three cases share this column: -1 leaves the file missing, 0 writes the bytes as given,
        // and a larger size stretches the file after it was written.
        if (size >= 0) {
            QFile file(writeFile(dir, fileName, bytes));
            if (size > 0)
                QVERIFY(file.resize(size)); // sparse: nothing of it is written
        }
        QString error;
        // A refused file gives a null source, and the reason comes back through error.
        QVERIFY(!openRecipeFile(dir.filePath(fileName), &error));
        QTEST(error, "message");
    }

    // Fixed-seed fuzzing: damaged files open or fail with a reason, and all
    // that opens lists recipes with names and lines that split.
    void readers_survive_random_damage_data() {
        QTest::addColumn<bool>("mealMaster");
        QTest::addColumn<QByteArray>("pristine");
        QTest::addColumn<QByteArray>("marks"); // bytes the format gives meaning to
        // The marks are taken from what each format is built of: the M and hyphens of header and
        // end lines, digits, codes and line breaks here, and brackets, quotes and separators in
        // the other two rows.
        QTest::newRow("MealMaster") << true << mealMasterFixture() << QByteArray("M-/ :\r\n1cT,");
        QTest::newRow("JSON-LD") << false << jsonFixture() << QByteArray("{}[]\":,@&;");
        QTest::newRow("web page") << false << pageFixture() << QByteArray("<>/'\"{}[]:,");
    }
    void readers_survive_random_damage() {
        QFETCH(bool, mealMaster);
        QFETCH(QByteArray, pristine);
        QFETCH(QByteArray, marks);
        // The fixed seed makes the damage the same in each run, so a failure can be repeated from
        // the round number in its message.
        QRandomGenerator random(20250611);
        int opened = 0;
        for (int round = 0; round < 400; ++round) {
            // The bytes are damaged before decoding, so the choice of the code page has to cope
            // with the damage as well.
            const QString text = RecipeText::decode(damaged(pristine, random, marks));
            // New readers in each round, so that nothing left by one damaged file can affect the
            // next.
            MealMasterSource mealMasterSource;
            SchemaRecipeSource schemaSource;
            QString error;
            const bool read = mealMaster ? mealMasterSource.openText(text, &error)
                                         : schemaSource.openText(text, "fuzz", &error);
            if (!read) {
                // Refusing a file is a valid outcome here, but not without a reason to show the
                // user.
                QVERIFY(!error.isEmpty());
                continue;
            }
            ++opened;
            const QString problem = listingProblem(
                mealMaster ? static_cast<const RecipeFileSource&>(mealMasterSource) : schemaSource);
            QVERIFY2(problem.isEmpty(),
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(problem)));
        }
        // Without this the test would also pass if the readers refused everything, and
        // listingProblem would never have run.
        QVERIFY(opened > 0); // the damage left some files readable
    }
};

// The readers work without widgets, so this test runs with a core application and needs no
// display.
QTEST_GUILESS_MAIN(TestRecipeFiles)
#include "tst_recipe_files.moc"
