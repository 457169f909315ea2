#include "cli/prices_command.h"

#include "cli/data_folder.h"
#include "data/tmdb.h"
#include "export/csv_table.h"
#include "export/csv_text.h"
#include "pantry/price_list.h"

#include <QCommandLineParser>
#include <QSaveFile>
#include <QTextStream>

namespace {

int exportPrices(TMDB& mdb, const QString& path, CommandOutput& output) {
    QString readError;
    const QString text = PriceList::exportText(mdb, &readError);
    if (!readError.isEmpty()) {
        output.err << readError << Qt::endl;
        return 1;
    }
    QSaveFile file(path);
    const QByteArray bytes = Csv_Text::encoded(text);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        output.err << path << ": cannot be written" << Qt::endl;
        return 1;
    }
    return 0;
}

int importPrices(TMDB& mdb, const QString& path, bool dryRun, bool skipBad, CommandOutput& output) {
    CsvTable file;
    QString error;
    if (!file.load(path, &error) ||
        !file.requireColumns({QStringLiteral("name"), QStringLiteral("cost")}, &error)) {
        output.err << error << Qt::endl;
        return 1;
    }
    const PriceList::Checked checked = PriceList::check(mdb, file);
    if (!checked.readFailure.isEmpty()) {
        output.err << checked.readFailure << Qt::endl;
        return 1;
    }
    for (const QString& refusal : checked.refused)
        output.err << refusal << Qt::endl;
    if (!checked.refused.isEmpty() && !skipBad) {
        output.err << "Nothing was written (--skip-bad writes the other rows)." << Qt::endl;
        return 1;
    }
    if (dryRun) {
        for (const PriceList::Change& change : checked.changes)
            output.out << change.name << ": "
                       << (change.oldCost.isEmpty() ? QStringLiteral("none") : change.oldCost)
                       << " -> " << change.newCost << " (" << change.date.toString(Qt::ISODate)
                       << ")" << Qt::endl;
        output.out << "A dry run: nothing was written." << Qt::endl;
        return 0;
    }
    if (!PriceList::write(mdb, checked.changes, &error)) {
        output.err << "Nothing was written: " << error << Qt::endl;
        return 1;
    }
    output.out << checked.changes.size() << " costs were written." << Qt::endl;
    return checked.refused.isEmpty() ? 0 : 1;
}

} // namespace

QString PricesCommand::summary() const {
    return QStringLiteral("export the pantry's prices to a CSV file, or import a price list");
}

QString PricesCommand::description() const {
    return summary() +
           QStringLiteral(".\nThe file has a header row: name and cost required, measure and "
                          "date (yyyy-mm-dd) optional. Import checks every row first; a refused "
                          "row is reported with its line and nothing is written, unless "
                          "--skip-bad is given. A round trip changes nothing.");
}

QList<QCommandLineOption> PricesCommand::options() const {
    return {
        dataFolderOption(),
        QCommandLineOption(QStringLiteral("dry-run"),
                           QStringLiteral("import: print what would change, write nothing.")),
        QCommandLineOption(QStringLiteral("skip-bad"),
                           QStringLiteral("import: write the good rows despite refused ones."))};
}

int PricesCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    const QString direction = arguments.positionalArguments().at(0);
    const QString path = arguments.positionalArguments().at(1);
    if (direction != QLatin1String("export") && direction != QLatin1String("import")) {
        output.err << "norvane-db prices: " << direction << " is neither export nor import"
                   << Qt::endl;
        return 2;
    }
    const std::unique_ptr<TMDB> mdb =
        openDataFolder(arguments.value(QStringLiteral("dir")), output.err);
    if (!mdb)
        return 1;
    if (direction == QLatin1String("export"))
        return exportPrices(*mdb, path, output);
    return importPrices(*mdb, path, arguments.isSet(QStringLiteral("dry-run")),
                        arguments.isSet(QStringLiteral("skip-bad")), output);
}
