/*
 * Prints one kind of name from a kitchen as plain lines, CSV or JSON. The format and the kind are
 * settled before the kitchen is opened, so a mistyped word costs no file access. The kind picks a
 * reader function, which runs once the data are open, and its list then goes to the chosen format.
 */
#include "cli/list_command.h"

#include "cli/command_messages.h"
#include "cli/data_folder.h"
#include "cli/grid_output.h"
#include "data/tmdb.h"
#include "meals/recipe_collection.h"
#include "pantry/pantry_entries.h"
#include "recipes/recipe_store.h"
#include "text/csv_text.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

QString ListCommand::summary() const {
    return tr("print the names of the pantry, recipes, meals, groups or measures");
}

QList<QCommandLineOption> ListCommand::options() const {
    return {dataFolderOption(), serverOption(), gridFormatOption()};
}

int ListCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    const QString what = arguments.positionalArguments().constFirst();
    GridFormat format;
    if (!parseGridFormat(arguments.value(QStringLiteral("format")), &format)) {
        output.err << gridFormatRefused(this->name()) << Qt::endl;
        return 2;
    }
    // Each reader takes the kitchen as a parameter because none is open yet at this point.
    std::function<QStringList(TMDB&)> read;
    if (what == QLatin1String("pantry"))
        read = [](TMDB& mdb) {
            QStringList names = PantryEntries::all(mdb);
            // The loop variable is a reference, so the names in the list itself are changed.
            for (QString& name : names)
                name.remove(PantryEntries::kSoftHyphen); // a line break hint of the list only
            return names;
        };
    else if (what == QLatin1String("recipes"))
        read = [](TMDB& mdb) { return Recipes::names(mdb); };
    else if (what == QLatin1String("meals"))
        read = [](TMDB& mdb) { return Collections::names(mdb, mealKind()); };
    else if (what == QLatin1String("groups"))
        read = [](TMDB& mdb) { return Collections::names(mdb, groupKind()); };
    else if (what == QLatin1String("measures"))
        read = [](TMDB& mdb) { return mdb.queryMeasNames(false); };
    else {
        output.err << CommandMessages::noneOf(
                          this->name(), what,
                          QStringLiteral("pantry, recipes, meals, groups, measures"))
                   << Qt::endl;
        return 2;
    }
    const std::unique_ptr<TMDB> mdb = openKitchen(arguments, output);
    if (!mdb)
        return 1;
    // Must stand before the read: the readers return only a list, and a failed query could pass
    // for a short or empty one. The watch tells the two apart, and after a failure no names are
    // printed.
    const SqlFailureWatch watch(mdb->ADO_MAIN);
    const QStringList names = read(*mdb);
    if (watch.failed()) {
        output.err << watch.readFailureText() << Qt::endl;
        return 1;
    }
    if (format == GridFormat::Json) {
        // A kitchen without such names gives an empty array here and no lines at all in the plain
        // form; both return 0.
        output.out
            << QJsonDocument(QJsonArray::fromStringList(names)).toJson(QJsonDocument::Indented);
    } else if (format == GridFormat::Csv) {
        output.out << CsvText::fromList(names);
    } else {
        for (const QString& name : names)
            output.out << name << '\n';
    }
    output.out.flush();
    return 0;
}
