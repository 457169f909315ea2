/*
 * Turns a kind word, a name and a batch count into a printed shopping list. The run checks its
 * arguments first, then opens the kitchen, has the list worked out, and only then writes it in the
 * chosen format. Messages about failures go to the error stream, so standard output carries
 * nothing but the list. The exit code is 2 for a refused argument, 1 when the kitchen, the name or
 * the reading fails, and 0 after printing.
 */
#include "cli/shopping_list_command.h"

#include "cli/command_messages.h"
#include "cli/data_folder.h"
#include "cli/grid_output.h"
#include "data/tmdb.h"
#include "nutrition/amount_text.h"
#include "recipes/shopping_list.h"
#include "text/csv_text.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

// Scripts compute with the figures, so they get the quantities and costs
// unrounded beside the amount as the list writes it.
QByteArray jsonOf(const QString& kind, const ShoppingList& list) {
    // A line without a cost gets null rather than 0, so a script can tell "not priced" from
    // "free". QJsonObject keeps its keys sorted, so the output does not follow the order written
    // here.
    QJsonArray lines;
    for (const ShoppingList::Line& line : list.lines)
        lines.append(QJsonObject{
            {QStringLiteral("amount"), kitchenAmountText(line.quantity)},
            {QStringLiteral("quantity"), line.quantity},
            {QStringLiteral("measure"), line.measure},
            {QStringLiteral("item"), line.item},
            {QStringLiteral("cost"), line.cost ? QJsonValue(*line.cost) : QJsonValue::Null}});
    const QJsonObject report{{QStringLiteral("kind"), kind},
                             {QStringLiteral("name"), list.caption},
                             {QStringLiteral("batches"), list.batches},
                             {QStringLiteral("lines"), lines},
                             {QStringLiteral("totalCost"), list.totalCost()}};
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}

} // namespace

QString ShoppingListCommand::summary() const {
    return tr("print the shopping list of a recipe, meal or group");
}

QString ShoppingListCommand::description() const {
    return summary() + tr(": every ingredient line of every recipe, cooked --times times, summed "
                          "per pantry item in the item's own measure with its cost; a line that "
                          "cannot convert to the item's measure stays in its own, not priced. "
                          "NAME matches without regard to letter case.");
}

// The default "1" for --times goes through the same check in run as a typed value, so leaving the
// option out means one batch.
QList<QCommandLineOption> ShoppingListCommand::options() const {
    return {dataFolderOption(), serverOption(), weighThroughFoodOption(),
            QCommandLineOption(QStringLiteral("times"),
                               tr("Batches, a whole number from 1 to 1000."), QStringLiteral("N"),
                               QStringLiteral("1")),
            gridFormatOption()};
}

// Both positional words must be present before this is called, because at() does not check for a
// missing one.
int ShoppingListCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    const QString kind = arguments.positionalArguments().at(0);
    const QString name = arguments.positionalArguments().at(1);
    const std::optional<ShoppingLists::Source> source = ShoppingLists::sourceNamed(kind);
    if (!source) {
        output.err << CommandMessages::noneOf(this->name(), kind,
                                              QStringLiteral("recipe, meal, group"))
                   << Qt::endl;
        return 2;
    }
    // Format and batch count are settled before the kitchen is opened, so a mistyped option costs
    // no file or server access.
    GridFormat format;
    if (!parseGridFormat(arguments.value(QStringLiteral("format")), &format)) {
        output.err << gridFormatRefused(this->name()) << Qt::endl;
        return 2;
    }
    const std::optional<int> batches =
        ShoppingLists::batchCount(arguments.value(QStringLiteral("times")));
    if (!batches) {
        output.err << tr("norvane-db shopping-list: --times is a whole number from 1 to 1000")
                   << Qt::endl;
        return 2;
    }
    const std::unique_ptr<TMDB> mdb = openKitchen(arguments, output, FileCheck::WhenRead);
    if (!mdb)
        return 1;
    // Set before the list is built from mdb; without the option it is set to false.
    mdb->Cust_Settings.weighThroughFood = arguments.isSet(kWeighThroughFood);
    const std::optional<ShoppingList> list = ShoppingLists::named(*mdb, *source, name, *batches);
    if (!list) {
        output.err << CommandMessages::noneCalled(this->name(), kind, name) << Qt::endl;
        return 1;
    }
    // A list can come back and still carry a read failure. Stopping here keeps an incomplete list
    // from being printed as if it were whole.
    if (!list->readFailure.isEmpty()) {
        output.err << list->readFailure << Qt::endl;
        return 1;
    }
    // The decimals shape the table and CSV only; JSON keeps the full figures.
    const int decimals = mdb->Cust_Settings.Decimal_Pt;
    switch (format) {
    case GridFormat::Table:
        output.out << ShoppingLists::plainText(*list, decimals);
        break;
    case GridFormat::Csv:
        output.out << CsvText::fromGrid(list->cells(decimals));
        break;
    case GridFormat::Json:
        output.out << jsonOf(kind, *list);
        break;
    }
    output.out.flush();
    return 0;
}
