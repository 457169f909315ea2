/*
 * Prints the analysis of one recipe, meal or group as a table, CSV or JSON. The words and options
 * that need no kitchen are checked before it is opened; the nutrient choice and the default number
 * of decimals depend on it and come after. The name is then turned into an id, the engine computes
 * a FigureTable from that id, and the chosen format writes it out. The exit code is 2 for wrong
 * use, 1 when the kitchen, the name or the figures cannot be had, and 0 otherwise.
 */
#include "cli/report_command.h"

#include "cli/command_messages.h"
#include "cli/data_folder.h"
#include "cli/grid_output.h"
#include "data/tmdb.h"
#include "nutrition/figure_table.h"
#include "nutrition/nutrient_selection.h"
#include "text/csv_text.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

// "my", "all", or catalogue numbers and nutrient names apart by commas;
// false naming the first word that is neither.
bool parseNutrients(const NutrientSelectionType& selection, const QString& text,
                    QList<int>* numbers, QString* unknown) {
    // These two words count only as the whole text; inside a list such as "my,3" they are looked
    // up as nutrient names like any other word.
    if (text == QLatin1String("my") || text == QLatin1String("all")) {
        *numbers = shownNutrients(selection, text == QLatin1String("all"));
        return true;
    }
    // Spaces around a word are dropped and empty parts skipped, so "1, 3,,5" gives 1, 3 and 5. The
    // order given is kept, and a number given twice is appended twice.
    for (const QString& word : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString wanted = word.trimmed();
        bool isNumber = false;
        int number = wanted.toInt(&isNumber);
        if (!isNumber) {
            number = 0;
            // A name may be the catalogue's own or the label shown to the user, in any letter
            // case. The loop does not stop at a match, so if two entries fit, the higher number
            // wins.
            for (int n = 1; n <= kNutrientCount; ++n)
                if (Nutrient_Catalogue[size_t(n)].Nutr_Name.compare(wanted, Qt::CaseInsensitive) ==
                        0 ||
                    nutrientLabel(n).compare(wanted, Qt::CaseInsensitive) == 0)
                    number = n;
        }
        // One test serves both kinds of word: a name that was not found is still 0 here, and a
        // typed number outside 1 to kNutrientCount is refused before it can index the catalogue.
        if (number < 1 || number > kNutrientCount) {
            *unknown = wanted;
            return false;
        }
        numbers->append(number);
    }
    // A text without a single word, such as an empty one, is refused too, with unknown left as it
    // was.
    return !numbers->isEmpty();
}

// Scripts compute with the figures, so they get them unrounded; the cut
// texts are what the table and csv formats show.
QJsonObject rowObject(const FigureTable::Row& row) {
    // A figure without a value becomes null instead of being left out, so the later figures keep
    // their places in the array.
    QJsonArray figures;
    for (const std::optional<double>& value : row.values)
        figures.append(value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null));
    return {{QStringLiteral("label"), row.label.trimmed()}, {QStringLiteral("figures"), figures}};
}

QByteArray jsonOf(const QString& kind, const FigureTable& table, const QList<int>& nutrients,
                  int decimals) {
    // Cost comes first and has a null unit; the nutrients follow in the order they were asked for.
    QJsonArray columns{QJsonObject{{QStringLiteral("name"), QStringLiteral("Cost")},
                                   {QStringLiteral("unit"), QJsonValue::Null}}};
    for (int number : nutrients)
        columns.append(
            QJsonObject{{QStringLiteral("name"), Nutrient_Catalogue[size_t(number)].Nutr_Name},
                        {QStringLiteral("unit"), Nutrient_Catalogue[size_t(number)].Nutr_Units}});
    QJsonArray members;
    for (const FigureTable::Row& row : table.members)
        members.append(rowObject(row));
    // decimals is passed on as information only; the figures in rows and last are not cut to it.
    const QJsonObject report{
        {QStringLiteral("kind"), kind},         {QStringLiteral("name"), table.caption},
        {QStringLiteral("decimals"), decimals}, {QStringLiteral("columns"), columns},
        {QStringLiteral("rows"), members},      {QStringLiteral("last"), rowObject(table.last)}};
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}

} // namespace

QString ReportCommand::summary() const {
    return tr("print the analysis of a recipe, meal or group");
}

QString ReportCommand::description() const {
    return summary() + tr(": the cost and nutrients of each ingredient (member) per serving and "
                          "the total (average) row, as the analysis window shows them. NAME "
                          "matches without regard to letter case.");
}

QList<QCommandLineOption> ReportCommand::options() const {
    return {dataFolderOption(),
            serverOption(),
            weighThroughFoodOption(),
            QCommandLineOption(QStringLiteral("nutrients"),
                               tr("my (the shown nutrients), all, or catalogue "
                                  "numbers and names apart by commas."),
                               QStringLiteral("which"), QStringLiteral("my")),
            QCommandLineOption(QStringLiteral("decimals"),
                               tr("Decimals of the figures, 1 to 6 (default: the preference)."),
                               QStringLiteral("N")),
            gridFormatOption()};
}

int ReportCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    const QString kind = arguments.positionalArguments().at(0);
    const QString name = arguments.positionalArguments().at(1);
    if (kind != QLatin1String("recipe") && kind != QLatin1String("meal") &&
        kind != QLatin1String("group")) {
        output.err << CommandMessages::noneOf(this->name(), kind,
                                              QStringLiteral("recipe, meal, group"))
                   << Qt::endl;
        return 2;
    }
    GridFormat format;
    if (!parseGridFormat(arguments.value(QStringLiteral("format")), &format)) {
        output.err << gridFormatRefused(this->name()) << Qt::endl;
        return 2;
    }
    // 0 stands for "not given". It cannot clash with a given value, since those start at 1, and it
    // is replaced by the preference once the kitchen is open.
    int decimals = 0;
    if (arguments.isSet(QStringLiteral("decimals"))) {
        bool ok = false;
        decimals = arguments.value(QStringLiteral("decimals")).toInt(&ok);
        if (!ok || decimals < 1 || decimals > 6) {
            output.err << tr("norvane-db report: --decimals is a whole number from 1 to 6")
                       << Qt::endl;
            return 2;
        }
    }
    // The engine reports a page it cannot read as the report's failure.
    const std::unique_ptr<TMDB> mdb = openKitchen(arguments, output, FileCheck::WhenRead);
    if (!mdb)
        return 1;
    // Set before the engine is called, and set to false when the option is absent, so the option
    // alone decides for this run.
    mdb->Cust_Settings.weighThroughFood = arguments.isSet(kWeighThroughFood);
    if (decimals == 0)
        decimals = mdb->Cust_Settings.Decimal_Pt;
    QList<int> nutrients;
    QString unknown;
    // Needs the open kitchen because "my" depends on its nutrient selection, which is why this
    // wrong use is found later than the others.
    if (!parseNutrients(mdb->Nutrient_Selection, arguments.value(QStringLiteral("nutrients")),
                        &nutrients, &unknown)) {
        output.err << tr("norvane-db report: no nutrient is called \"%1\"").arg(unknown)
                   << Qt::endl;
        return 2;
    }

    // kind was checked at the top, so whatever is neither recipe nor meal is a group here and in
    // the choice of engine call below.
    const QString id = kind == QLatin1String("recipe") ? mdb->Get_Rcpe_ID(name)
                       : kind == QLatin1String("meal") ? mdb->Get_Meal_ID(name)
                                                       : mdb->Get_Group_ID(name);
    std::optional<FigureTable> table;
    // The lookups answer "-1" for a name they do not find; table then stays empty and the message
    // below is given.
    if (id != QLatin1String("-1")) {
        const qint64 key = id.toLongLong();
        table = kind == QLatin1String("recipe")
                    ? AnalysisEngine::recipeTable(*mdb, key, nutrients, decimals)
                : kind == QLatin1String("meal")
                    ? AnalysisEngine::mealTable(*mdb, key, nutrients, decimals)
                    : AnalysisEngine::groupTable(*mdb, key, nutrients, decimals);
    }
    // Catches both an unknown name and an engine call that gave no table. It must come before
    // readFailure is read, since there is nothing to dereference otherwise.
    if (!table) {
        output.err << CommandMessages::noneCalled(this->name(), kind, name) << Qt::endl;
        return 1;
    }
    // A table can exist and still carry a failed read; its figures are then not printed, in any
    // format.
    if (!table->readFailure.isEmpty()) {
        output.err << table->readFailure << Qt::endl;
        return 1;
    }
    // Only the table format puts the caption above the figures. JSON carries it as "name", and CSV
    // leaves it out so that the output is nothing but the grid.
    switch (format) {
    case GridFormat::Table:
        output.out << table->caption << "\n\n" << tableText(table->Cells());
        break;
    case GridFormat::Csv:
        output.out << CsvText::fromGrid(table->Cells());
        break;
    case GridFormat::Json:
        output.out << jsonOf(kind, *table, nutrients, decimals);
        break;
    }
    output.out.flush();
    return 0;
}
