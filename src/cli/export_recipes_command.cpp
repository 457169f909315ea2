/*
 * Exports the named recipes to a file or to standard output. The format is settled first, then the
 * kitchen is opened and all the recipes are loaded, and only when each name was found is anything
 * written. Wrong use gives exit code 2, a failed open, read, lookup or write gives 1.
 */
#include "cli/export_recipes_command.h"

#include "cli/data_folder.h"
#include "data/tmdb.h"
#include "export/recipe_export.h"

#include <QCommandLineParser>
#include <QTextStream>

QString ExportRecipesCommand::summary() const {
    return tr("write recipes as MealMaster text or schema.org JSON-LD");
}

QString ExportRecipesCommand::description() const {
    return summary() + tr(": each NAME (letter case ignored) with its servings, its ingredient "
                          "lines as written and its notes as the directions. With --format "
                          "jsonld, a FILE ending in .html or .htm is a web page carrying the "
                          "data, any other a JSON file. The file is written whole or not at "
                          "all; a FILE of - is standard output.");
}

QList<QCommandLineOption> ExportRecipesCommand::options() const {
    return {dataFolderOption(), serverOption(),
            QCommandLineOption(QStringLiteral("format"), tr("mealmaster or jsonld."),
                               QStringLiteral("format"), QStringLiteral("mealmaster"))};
}

int ExportRecipesCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    QStringList names = arguments.positionalArguments();
    // The last word is the file and the rest are recipes: "Soup Stew out.txt" leaves Soup and Stew
    // in names. The list must not be empty.
    const QString path = names.takeLast();
    const std::optional<RecipeExport::Format> format =
        RecipeExport::formatNamed(arguments.value(QStringLiteral("format")));
    if (!format) {
        output.err << tr("norvane-db export-recipes: --format is mealmaster or jsonld") << Qt::endl;
        return 2;
    }
    // The whole check at open can be left out because load reports a failed read, which is tested
    // before its recipes are used.
    const std::unique_ptr<TMDB> mdb = openKitchen(arguments, output, FileCheck::WhenRead);
    if (!mdb)
        return 1;
    const RecipeExport::Loaded loaded = RecipeExport::load(*mdb, names);
    if (!loaded.readFailure.isEmpty()) {
        output.err << loaded.readFailure << Qt::endl;
        return 1;
    }
    for (const QString& missing : loaded.missing)
        output.err << tr("norvane-db export-recipes: no recipe is called \"%1\"").arg(missing)
                   << Qt::endl;
    if (!loaded.missing.isEmpty())
        return 1; // nothing written: a file short of a recipe asked for would pass unnoticed
    // Returns without the "Exported" line, which would otherwise end up among the data in the
    // pipe.
    if (path == kStandardStream) {
        writeToStandardOutput(output, RecipeExport::fileBytes(loaded.recipes, *format, path));
        return 0;
    }
    QString error;
    if (!RecipeExport::write(path, loaded.recipes, *format, &error)) {
        output.err << error << Qt::endl;
        return 1;
    }
    // The count is filled in before the path, so a "%1" or "%2" within the path is not taken for a
    // place to fill.
    output.out << (loaded.recipes.size() == 1
                       ? tr("Exported 1 recipe to %1").arg(path)
                       : tr("Exported %1 recipes to %2").arg(loaded.recipes.size()).arg(path))
               << Qt::endl;
    return 0;
}
