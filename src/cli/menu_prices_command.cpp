/*
 * Shows what each recipe costs and sells for, or sets menu prices from a CSV file. run() sorts out
 * the words and the format, opens the kitchen and hands it to showPrices() or importPrices(). An
 * import goes through load, check and write in that order, and a single refused row stops it
 * before the write. Both return the exit code of the command.
 */
#include "cli/menu_prices_command.h"

#include "cli/data_folder.h"
#include "cli/grid_output.h"
#include "data/tmdb.h"
#include "recipes/menu_prices.h"
#include "text/csv_table.h"
#include "text/csv_text.h"
#include "text/plain_table.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

// The size limit that importPrices() passes to the loader, in bytes as a 64-bit number.
constexpr qint64 kLargestFile = 50 * CsvTable::kMegabyte;

// Keeps "no value" apart from zero: a price of 0 stays the number 0, a missing one becomes null.
QJsonValue numberOrNull(std::optional<double> value) {
    return value ? QJsonValue(*value) : QJsonValue::Null;
}

// Scripts compute with the figures: unrounded, null where there is no price.
QByteArray jsonOf(const QList<MenuPrices::Row>& rows) {
    // QJsonObject sorts its keys, so each object is written as costPerServing, foodCostPercent,
    // margin, menuPrice, recipe, whatever the order here. The recipes keep the order of the rows.
    QJsonArray recipes;
    for (const MenuPrices::Row& row : rows)
        recipes.append(
            QJsonObject{{QStringLiteral("recipe"), row.name},
                        {QStringLiteral("costPerServing"), row.cost},
                        {QStringLiteral("menuPrice"), numberOrNull(row.price)},
                        {QStringLiteral("foodCostPercent"), numberOrNull(row.foodCostPercent())},
                        {QStringLiteral("margin"), numberOrNull(row.margin())}});
    return QJsonDocument(recipes).toJson(QJsonDocument::Indented);
}

int showPrices(TMDB& mdb, GridFormat format, CommandOutput& output) {
    QString readError;
    // Errors are told by the text, not by the list: an empty list without a text is a kitchen with
    // no rows, and prints just the header or an empty array.
    const QList<MenuPrices::Row> rows = MenuPrices::load(mdb, &readError);
    if (!readError.isEmpty()) {
        output.err << readError << Qt::endl;
        return 1;
    }
    // The header is the first row of the grid. Table and CSV use these cells, made with the user's
    // decimal point setting; JSON goes back to the rows themselves.
    QList<QStringList> cells{MenuPrices::kHeader};
    for (const MenuPrices::Row& row : rows)
        cells << MenuPrices::cells(row, mdb.Cust_Settings.Decimal_Pt);
    switch (format) {
    case GridFormat::Table:
        output.out << tableText(cells);
        break;
    case GridFormat::Csv:
        output.out << CsvText::fromGrid(cells);
        break;
    case GridFormat::Json:
        output.out << jsonOf(rows);
        break;
    }
    output.out.flush();
    return 0;
}

int importPrices(TMDB& mdb, const QString& path, CommandOutput& output) {
    CsvTable file;
    QString error;
    if (!file.load(path, &error, kLargestFile)) {
        output.err << error << Qt::endl;
        return 1;
    }
    // Checks the whole file against the kitchen first. A fileFailure concerns the file as a whole
    // and ends the import at once; refused holds messages on single rows.
    const MenuPrices::Checked checked = MenuPrices::check(mdb, file);
    if (!checked.fileFailure.isEmpty()) {
        output.err << checked.fileFailure << Qt::endl;
        return 1;
    }
    // All refusals are printed before the import stops, so the user can correct the file in one
    // go.
    for (const QString& refusal : checked.refused)
        output.err << refusal << Qt::endl;
    if (!checked.refused.isEmpty()) {
        output.err << MenuPricesCommand::tr("Nothing was written.") << Qt::endl;
        return 1;
    }
    if (!MenuPrices::write(mdb, checked.changes, &error)) {
        output.err << MenuPricesCommand::tr("Nothing was written: %1").arg(error) << Qt::endl;
        return 1;
    }
    // The count is of the changes handed to write(); a count of 0 takes the second wording and
    // reads "0 menu prices set".
    output.out << (checked.changes.size() == 1
                       ? MenuPricesCommand::tr("1 menu price set")
                       : MenuPricesCommand::tr("%1 menu prices set").arg(checked.changes.size()))
               << Qt::endl;
    return 0;
}

} // namespace

QString MenuPricesCommand::summary() const {
    return tr("print every recipe's cost per serving, menu price, food cost and "
              "margin, or import menu prices");
}

QString MenuPricesCommand::description() const {
    return summary() + tr(".\nThe cost per serving is the recipe analysis's; the food cost is "
                          "cost / menu price, the margin menu price - cost. \"import FILE.csv\" "
                          "reads a file with a header naming name and price (other columns are "
                          "ignored): every row must name a recipe (letter case ignored) once "
                          "and give a decimal price of 0 or more, or none to clear it; one "
                          "refused row and nothing is written.");
}

QList<QCommandLineOption> MenuPricesCommand::options() const {
    return {dataFolderOption(), serverOption(), gridFormatOption()};
}

int MenuPricesCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    const QStringList words = arguments.positionalArguments();
    // Two forms pass: no words at all, which shows the prices, and "import" with exactly one file.
    // "import" alone, "import a.csv b.csv" and any other first word are refused.
    const bool importing = !words.isEmpty() && words.first() == QLatin1String("import");
    if (!words.isEmpty() && (!importing || words.size() != 2)) {
        output.err << tr("norvane-db menu-prices: the words are none, or import FILE.csv")
                   << Qt::endl;
        return 2;
    }
    GridFormat format;
    // Checked for an import too, though only showPrices() uses the format: a wrong --format stops
    // either form before the kitchen is opened.
    if (!parseGridFormat(arguments.value(QStringLiteral("format")), &format)) {
        output.err << gridFormatRefused(name()) << Qt::endl;
        return 2;
    }
    const std::unique_ptr<TMDB> mdb = openKitchen(arguments, output, FileCheck::WhenRead);
    if (!mdb)
        return 1;
    // words.at(1) exists whenever importing is true, as the count was checked above.
    return importing ? importPrices(*mdb, words.at(1), output) : showPrices(*mdb, format, output);
}
