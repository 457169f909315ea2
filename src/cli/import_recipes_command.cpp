/*
 * Prints what an import would make of a recipe file, without storing anything. The file is read by
 * a RecipeFileSource, which also splits the ingredient lines, using the measures and pantry items
 * looked up in the opened kitchen. The result is tab-separated text, indented by level, for a
 * person or a script to read.
 */
#include "cli/import_recipes_command.h"

#include "cli/data_folder.h"
#include "data/tmdb.h"
#include "import/recipe_file.h"
#include "import/stored_lookups.h"

#include <QCommandLineParser>
#include <QTextStream>

QString ImportRecipesCommand::summary() const {
    return tr("preview the recipes of a MealMaster file or a recipe web page");
}

QString ImportRecipesCommand::description() const {
    return summary() +
           QStringLiteral(
               ": with --list, each recipe's name and servings, then each "
               "ingredient line split as the import splits it (amount, measure, item, "
               "the pantry item it matched), tab-separated, then the notes the recipe "
               "takes (section headings, directions), after the line \"Notes:\" (one tab in), "
               "each line indented by two tabs. Nothing is written; "
               "recipes are imported in the program (Tools > Import Recipes from "
               "File...).");
}

QList<QCommandLineOption> ImportRecipesCommand::options() const {
    return {
        dataFolderOption(), serverOption(),
        QCommandLineOption(QStringLiteral("list"), tr("Print the recipes and their split lines."))};
}

int ImportRecipesCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    // The listing has to be asked for by name; without --list the command ends as wrong use before
    // any file is opened.
    if (!arguments.isSet(QStringLiteral("list"))) {
        output.err << tr("norvane-db import-recipes: only --list is offered; import recipes in "
                         "the program")
                   << Qt::endl;
        return 2;
    }
    QString error;
    // Opened before the kitchen, so a recipe file that cannot be used is reported without touching
    // the database.
    const std::unique_ptr<RecipeFileSource> file =
        openRecipeFile(arguments.positionalArguments().at(0), &error);
    if (!file) {
        output.err << error << Qt::endl;
        return 1;
    }
    const std::unique_ptr<TMDB> mdb = openKitchen(arguments, output);
    if (!mdb)
        return 1;
    // Both lookups are made once and serve every recipe in the file.
    const MeasureLookup measures = storedMeasureLookup(*mdb);
    const PantryLookup pantry = storedPantryLookup(*mdb);
    for (const SourceRecipe& recipe : file->recipes()) {
        output.out << recipe.name << '\t' << recipe.servings << '\n';
        // Empty fields keep their tabs, so the columns stay put: amount "2", no measure, item
        // "eggs" and no match print as tab, 2, tab, tab, eggs, tab.
        for (const IngredientSplit& line : file->splitLines(recipe, measures, pantry))
            output.out << '\t'
                       << QStringList{line.amount, line.measure, line.item, line.pantryItem}.join(
                              QLatin1Char('\t'))
                       << '\n';
        if (!recipe.notes.isEmpty()) {
            output.out << "\tNotes:\n";
            // The split keeps empty parts, so a blank line in the notes prints as two tabs alone.
            for (const QString& line : recipe.notes.split(QLatin1Char('\n')))
                output.out << "\t\t" << line << '\n';
        }
    }
    output.out.flush();
    return 0;
}
