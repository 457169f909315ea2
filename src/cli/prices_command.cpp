/*
 * Carries prices between the kitchen and a CSV file. An import starts reading its file on a thread
 * before the kitchen is opened, and the check of local data files runs beside the main thread's
 * work. Both directions do their reading first, then wait for that check in filesSound, and only
 * afterwards put out a list or write costs. The exit code is 2 for an unknown direction, 1 for a
 * failure and 0 otherwise.
 */
#include "cli/prices_command.h"

#include "cli/data_folder.h"
#include "cli/parallel_file_check.h"
#include "data/replaced_file.h"
#include "data/tmdb.h"
#include "pantry/price_list.h"
#include "text/csv_table.h"
#include "text/csv_text.h"

#include <QCommandLineParser>
#include <QIODevice>
#include <QTextStream>
#include <future>

namespace {

// One change has a text of its own; zero takes the plural, as in "0 costs changed, 12 unchanged".
QString changedText(qsizetype changed, int unchanged) {
    if (changed == 1)
        return PricesCommand::tr("1 cost changed, %1 unchanged").arg(unchanged);
    return PricesCommand::tr("%1 costs changed, %2 unchanged").arg(changed).arg(unchanged);
}

// A damaged file is said before anything else, as a check at the open says it.
bool filesSound(ParallelFileCheck& fileCheck, CommandOutput& output) {
    const QString failure = fileCheck.failure();
    if (!failure.isEmpty())
        output.err << failure << Qt::endl;
    return failure.isEmpty();
}

int exportPrices(TMDB& mdb, const QString& path, ParallelFileCheck& fileCheck,
                 CommandOutput& output) {
    QString readError;
    const QString text = PriceList::exportText(mdb, &readError);
    // Comes before the look at readError, so that when a damaged file also made the read fail, the
    // message about the damage is the one shown.
    if (!filesSound(fileCheck, output))
        return 1;
    if (!readError.isEmpty()) {
        output.err << readError << Qt::endl;
        return 1;
    }
    const QByteArray bytes = CsvText::encoded(text);
    if (path == kStandardStream) {
        writeToStandardOutput(output, bytes);
        return 0;
    }
    QString error;
    if (!ReplacedFile::write(path, bytes, ReplacedFile::Access::UserFile, &error)) {
        output.err << error << Qt::endl;
        return 1;
    }
    return 0;
}

// The price list as read from its file; error set when it could not be.
struct ReadList {
    CsvTable file;
    QString error;
    bool loaded = false;
};

// Read on a thread of its own while the data files open.
std::future<ReadList> readList(const QString& path) {
    // The path is captured by value, so the thread does not lean on the caller's string. A failed
    // load travels back inside the ReadList, as loaded and error, to whoever calls get().
    return std::async(std::launch::async, [path] {
        ReadList list;
        list.loaded = list.file.load(path, &list.error, PriceList::kLargestList);
        return list;
    });
}

int importPrices(TMDB& mdb, std::future<ReadList> reading, ParallelFileCheck& fileCheck,
                 bool dryRun, bool skipBad, CommandOutput& output) {
    const ReadList list = reading.get();
    const CsvTable& file = list.file;
    QString error = list.error;
    // A list that did not load is not checked against the pantry; an empty result stands in for it
    // and the load error is reported below.
    const PriceList::Checked checked =
        list.loaded ? PriceList::check(mdb, file) : PriceList::Checked();
    // The rows were compared with data that may be damaged, so neither refusals nor changes are
    // shown until the files are known to be sound.
    if (!filesSound(fileCheck, output))
        return 1;
    // Only the first failure is told, in the order the steps ran: loading the list, then what the
    // check found in the file, then reading the pantry.
    for (const QString& failure : {error, checked.fileFailure, checked.readFailure})
        if (!failure.isEmpty()) {
            output.err << failure << Qt::endl;
            return 1;
        }
    for (const QString& refusal : checked.refused)
        output.err << refusal << Qt::endl;
    // The texts can be fewer than the refused rows: with 25 refused and 20 texts kept, the last
    // line reads "... and 5 more".
    if (checked.refusedCount > checked.refused.size())
        output.err << PricesCommand::tr("... and %1 more")
                          .arg(checked.refusedCount - checked.refused.size())
                   << Qt::endl;
    // Stands before the dry run, so a dry run with a refused row and no --skip-bad also ends here
    // with 1 and lists no changes.
    if (checked.refusedCount > 0 && !skipBad) {
        output.err << PricesCommand::tr("Nothing was written (--skip-bad writes the other rows).")
                   << Qt::endl;
        return 1;
    }
    if (dryRun) {
        for (const PriceList::Change& change : checked.changes)
            output.out << PricesCommand::tr("%1: %2 -> %3 (%4)")
                              .arg(change.name,
                                   change.oldCost.isEmpty() ? PricesCommand::tr("none")
                                                            : change.oldCost,
                                   change.newCost, change.date.toString(Qt::ISODate))
                       << Qt::endl;
        output.out << PricesCommand::tr("A dry run: nothing was written.") << Qt::endl;
        return 0;
    }
    // With no change to make, the write is passed over altogether and the import goes on to its
    // closing line.
    if (!checked.changes.isEmpty() && !PriceList::write(mdb, checked.changes, &error)) {
        output.err << PricesCommand::tr("Nothing was written: %1").arg(error) << Qt::endl;
        return 1;
    }
    // Printed even when the exit code is 1. With --skip-bad, 4 refused rows and no good one give
    // "0 costs changed, 0 unchanged" and 1; a single unchanged row among them is enough for 0.
    output.out << changedText(checked.changes.size(), checked.unchanged) << Qt::endl;
    // With refused rows skipped, the import failed only when no row was good.
    return checked.changes.isEmpty() && checked.unchanged == 0 && checked.refusedCount > 0 ? 1 : 0;
}

} // namespace

QString PricesCommand::summary() const {
    return tr("export the pantry's prices to a CSV file, or import a price list");
}

QString PricesCommand::description() const {
    return summary() + tr(".\nThe file has a header row: name and cost required, measure and "
                          "date (yyyy-mm-dd) optional; a cost has at most 15 significant digits, "
                          "and is empty only for an item that has none. Import checks every row "
                          "first; a refused row is reported with its line and nothing is "
                          "written, unless "
                          "--skip-bad is given (exit code 1 only when no row was good). Rows "
                          "that repeat the stored cost and date are left alone, so a round trip "
                          "changes nothing. A FILE of - is standard output (export).");
}

QList<QCommandLineOption> PricesCommand::options() const {
    return {dataFolderOption(), serverOption(),
            QCommandLineOption(QStringLiteral("dry-run"),
                               tr("import: print what would change, write nothing.")),
            QCommandLineOption(QStringLiteral("skip-bad"),
                               tr("import: write the good rows despite refused ones."))};
}

int PricesCommand::run(const QCommandLineParser& arguments, CommandOutput& output) {
    // at() needs both words to be there; they are the two that arguments() names in the class.
    const QString direction = arguments.positionalArguments().at(0);
    const QString path = arguments.positionalArguments().at(1);
    if (direction != QLatin1String("export") && direction != QLatin1String("import")) {
        output.err << tr("norvane-db prices: %1 is neither export nor import").arg(direction)
                   << Qt::endl;
        return 2;
    }
    std::future<ReadList> reading;
    // Started before the kitchen opens so that the two overlap. An export leaves the future empty
    // and never asks it. If the open fails, the future's destructor waits for the reading thread
    // before run returns.
    if (direction == QLatin1String("import"))
        reading = readList(path);
    const std::unique_ptr<TMDB> mdb = openKitchen(arguments, output, FileCheck::InParallel);
    if (!mdb)
        return 1;
    // Declared after mdb and so destroyed before it: every return below waits for a check still
    // running before the kitchen goes away.
    ParallelFileCheck fileCheck(*mdb);
    if (direction == QLatin1String("export"))
        return exportPrices(*mdb, path, fileCheck, output);
    return importPrices(*mdb, std::move(reading), fileCheck,
                        arguments.isSet(QStringLiteral("dry-run")),
                        arguments.isSet(QStringLiteral("skip-bad")), output);
}
