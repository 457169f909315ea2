// The USDA import at SR21's size times a scale, in a process of its own so
// that its peak memory is the import's: SR21's abbreviated files repeated
// under new numbers ("sr"), or a generated Branded Foods download of as many
// foods with 15 nutrients each ("fdc"). Prints foods, wall and CPU time,
// time per food and peak resident memory (VmHWM, reset after the files are
// written).
//   bench_usda_scale sr|fdc SCALE   (NORVANE_USDA_SR21_DIR names SR21's files)
#include "data/password_session.h"
#include "usda/usda_import.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <sys/resource.h>

namespace {

// Multiplied by the scale for the generated download, so that "fdc 2" has 14,826 foods, as many as
// "sr 2" is meant to have.
constexpr int kSr21Foods = 7413;
constexpr int kBrandedNutrients = 15;
constexpr int kSrNumbers[kBrandedNutrients] = {208, 203, 204, 205, 291, 269, 301, 303,
                                               306, 307, 401, 318, 606, 645, 601};

// Returns the file it was given, so that the header line can be written in the same expression.
// The caller keeps ownership.
QFile& openForWriting(QFile& file) {
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file;
}

// Each line of an SR21 file, once per copy, its NDB number moved up by
// 100,000 a copy (the files stay in number order).
void repeatSrFile(const QString& from, const QString& to, int scale) {
    // The source is read once and its lines are held in memory for all copies.
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        qFatal("cannot read %s (set NORVANE_USDA_SR21_DIR)", qPrintable(from));
    const QList<QByteArray> lines = in.readAll().split('\n');
    QFile out(to);
    openForWriting(out);
    for (int copy = 0; copy < scale; ++copy)
        for (const QByteArray& line : lines) {
            // Splitting at line ends leaves an empty piece after the last one. Anything too short
            // to hold a quoted number is dropped here as well.
            if (line.size() < 8)
                continue;
            // Takes the five digits after the opening tilde. In copy 2, "~01001~" becomes
            // "~201001~", and in copy 0 the padding restores the leading zero. Five digits end at
            // 99,999, so copies cannot collide. The rest of the line, from the closing tilde on,
            // is kept as it is.
            const int number = line.mid(1, 5).toInt() + copy * 100000;
            out.write("~" + QByteArray::number(number).rightJustified(5, '0') + line.mid(6) + "\n");
        }
}

// All three files get the same copies and the same shift, so a copied food still matches its own
// weights and description.
void writeSr(const QString& folder, int scale) {
    const QString sr21 = qEnvironmentVariable("NORVANE_USDA_SR21_DIR");
    for (const char* name : {"ABBREV.txt", "FOOD_DES.txt", "WEIGHT.txt"})
        repeatSrFile(QDir(sr21).filePath(name), QDir(folder).filePath(name), scale);
}

// Writes row by row instead of building the tables in memory. The files are local, so they are
// flushed and closed on return, before the import reads them.
void writeFdc(const QString& folder, int foods) {
    const QDir dir(folder);
    QFile food(dir.filePath("food.csv")), brand(dir.filePath("branded_food.csv")),
        nutrient(dir.filePath("nutrient.csv")), values(dir.filePath("food_nutrient.csv"));
    openForWriting(food).write(
        "\"fdc_id\",\"data_type\",\"description\",\"food_category_id\",\"publication_date\"\n");
    openForWriting(brand).write("\"fdc_id\",\"brand_owner\",\"brand_name\",\"gtin_upc\","
                                "\"serving_size\",\"serving_size_unit\","
                                "\"household_serving_fulltext\",\"branded_food_category\"\n");
    openForWriting(nutrient).write("\"id\",\"name\",\"unit_name\",\"nutrient_nbr\",\"rank\"\n");
    for (int number : kSrNumbers)
        nutrient.write(QStringLiteral("\"%1\",\"Nutrient %2\",\"G\",\"%2.0\",\"1\"\n")
                           .arg(1000 + number)
                           .arg(number)
                           .toUtf8());
    openForWriting(values).write("\"id\",\"fdc_id\",\"nutrient_id\",\"amount\",\"data_points\","
                                 "\"derivation_id\",\"min\",\"max\",\"median\",\"footnote\","
                                 "\"min_year_acquired\"\n");
    // Runs on across foods, 15 rows each, which makes 111,195 ids per unit of scale.
    qint64 id = 1;
    for (int f = 0; f < foods; ++f) {
        const int fdcId = 1000000 + f;
        food.write(QStringLiteral("\"%1\",\"branded_food\",\"Product number %2, with a "
                                  "description of usual length\",\"\",\"2024-04-18\"\n")
                       .arg(fdcId)
                       .arg(f)
                       .toUtf8());
        // Makers repeat after 5,000 foods, but barcodes do not: foods 0 and 5000 share "Maker 0
        // Inc." and have the codes 076808000000 and 076808005000. The padding gives the twelve
        // digits.
        brand.write(QStringLiteral("\"%1\",\"Maker %2 Inc.\",\"BRAND %2\",\"%3\",\"56\",\"g\","
                                   "\"2 oz\",\"Pasta by Shape & Type\"\n")
                        .arg(fdcId)
                        .arg(f % 5000)
                        .arg(QString::number(76808000000LL + f).rightJustified(12, '0'))
                        .toUtf8());
        // Food 1 with n = 2 gets 2 * 3 * 0.0137 = 0.0822. The nutrient id has to be formed as in
        // nutrient.csv above, or the row would refer to no nutrient.
        for (int n = 0; n < kBrandedNutrients; ++n)
            values.write(QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\",\"\",\"\",,,,,\n")
                             .arg(id++)
                             .arg(fdcId)
                             .arg(1000 + kSrNumbers[n])
                             .arg((f % 97 + 1) * (n + 1) * 0.0137, 0, 'f', 4)
                             .toUtf8());
    }
}

// The kernel gives the value in kB, so a line with 204800 kB returns "200 MiB", rounded down.
// Where the file or the line is absent the result is "?", and the benchmark still prints its
// times.
QString peakMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return QString::number(line.mid(6).trimmed().split(' ').first().toLongLong() / 1024) +
                   QStringLiteral(" MiB");
    return QStringLiteral("?");
}

// User and system time of all the process's threads since it started, so only the difference
// between two calls measures a piece of work.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    // A scale that is not a number reads as 0 and is refused here together with zero and negative
    // ones.
    if (args.size() != 3 || (args[1] != "sr" && args[1] != "fdc") || args[2].toInt() < 1) {
        out << "usage: bench_usda_scale sr|fdc SCALE" << Qt::endl;
        return 2;
    }
    const int scale = args[2].toInt();
    QTemporaryDir source, target;
    if (args[1] == "sr")
        writeSr(source.path(), scale);
    else
        writeFdc(source.path(), kSr21Foods * scale);
    // The files' writing is no part of the import's peak.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 makes Linux set the peak back to the memory resident now. If the file cannot be
    // opened the run goes on, and the peak then includes the writing of the files.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    // The write is buffered, so closing is what sends it to the kernel. Left to the destructor,
    // the reset would come only after the peak had been printed.
    clear.close();
    QElapsedTimer wall;
    // CPU time is read before the wall clock starts and again after it is read, so these calls
    // stay outside the wall time.
    const double cpuBefore = cpuSeconds();
    wall.start();
    const UsdaImportResult result =
        UsdaImport::build(source.path(), target.filePath("NORVANE_USDA.mdb"), PasswordSession().password());
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    // Leaves before the time per food is worked out, since a failed import has no meaningful count
    // to divide by.
    if (!result.ok) {
        out << "import failed: " << result.error << Qt::endl;
        return 1;
    }
    // The time per food is wall time: 2.5 s for 7,413 foods prints as 337.2 us.
    out << args[1] << " x" << scale << ": " << result.foods << " foods, wall "
        << QString::number(seconds, 'f', 2) << " s / CPU " << QString::number(cpu, 'f', 2)
        << " s, " << QString::number(seconds * 1e6 / result.foods, 'f', 1) << " us per food, peak "
        << peakMemory() << Qt::endl;
    return 0;
}
