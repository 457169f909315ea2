// The import of a generated FoodData Central SR Legacy download: 7,800 foods
// with 40 nutrients each (312,000 nutrient rows) and two portions each, from
// the CSV files to the renamed USDA database, at full size and at half size
// (the time should be linear in the rows).
#include "bench_data.h"
#include "data/password_session.h"
#include "usda/usda_import.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Sizes the number table, the inner loop and the row counter together. A table with fewer numbers
// than this still compiles and is padded with zeros.
constexpr int kNutrientsPerFood = 40;
// SR numbers of 40 of our nutrients.
constexpr int kSrNumbers[kNutrientsPerFood] = {255, 208, 203, 204, 207, 205, 291, 269, 301, 303,
                                               304, 305, 306, 307, 309, 312, 315, 317, 401, 404,
                                               405, 406, 410, 415, 417, 431, 432, 435, 418, 318,
                                               320, 319, 323, 430, 322, 321, 334, 606, 645, 601};

// A short write ends the program just as a failed open does, so a benchmark never runs on a
// truncated download. The file closes when the function returns.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Builds the tables in memory and writes them at the end. The rows join through two keys: fdc_id,
// from 100000 up, and the nutrient id, which is 1000 plus the SR number. Both must be formed the
// same way in each table.
void writeDownload(const QString& folder, int foods) {
    QByteArray food = "\"fdc_id\",\"data_type\",\"description\",\"food_category_id\","
                      "\"publication_date\"\n";
    QByteArray legacy = "\"fdc_id\",\"NDB_number\"\n";
    QByteArray nutrient = "\"id\",\"name\",\"unit_name\",\"nutrient_nbr\",\"rank\"\n";
    QByteArray values = "\"id\",\"fdc_id\",\"nutrient_id\",\"amount\",\"data_points\","
                        "\"derivation_id\",\"min\",\"max\",\"median\",\"footnote\","
                        "\"min_year_acquired\"\n";
    QByteArray portion = "\"id\",\"fdc_id\",\"seq_num\",\"amount\",\"measure_unit_id\","
                         "\"portion_description\",\"modifier\",\"gram_weight\",\"data_points\","
                         "\"footnote\",\"min_year_acquired\"\n";
    // Number 255 becomes the row "1255","Nutrient 255","G","255.0","1". One arg call fills both
    // places marked %2.
    for (int number : kSrNumbers)
        nutrient += QStringLiteral("\"%1\",\"Nutrient %2\",\"G\",\"%2.0\",\"1\"\n")
                        .arg(1000 + number)
                        .arg(number)
                        .toUtf8();
    // One counter serves nutrient rows and portion rows, so each food uses 42 ids. The first food
    // has 1 to 40 for its nutrients and 41 and 42 for its portions, and the second starts at 43.
    int id = 1;
    for (int f = 0; f < foods; ++f) {
        const int fdcId = 100000 + f;
        food += QStringLiteral("\"%1\",\"sr_legacy_food\",\"Food number %2, raw, with a "
                               "description of usual length\",\"1\",\"2019-04-01\"\n")
                    .arg(fdcId)
                    .arg(f)
                    .toUtf8();
        legacy += QStringLiteral("\"%1\",\"%2\"\n").arg(fdcId).arg(10000 + f).toUtf8();
        // Amounts run from 0.0137 (f = 0, n = 0) to 53.1560 (f = 96, n = 39) and are never zero.
        // They repeat every 97 foods.
        for (int n = 0; n < kNutrientsPerFood; ++n)
            values += QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\",\"3\",\"1\",,,,,\n")
                          .arg(id++)
                          .arg(fdcId)
                          .arg(1000 + kSrNumbers[n])
                          .arg((f % 97 + 1) * (n + 1) * 0.0137, 0, 'f', 4)
                          .toUtf8();
        // The two portions weigh 120 g and 240 g. The measure is named in the modifier column,
        // while the unit id 9999 refers to the single row of measure_unit.csv.
        for (int seq = 1; seq <= 2; ++seq)
            portion +=
                QStringLiteral("\"%1\",\"%2\",\"%3\",\"1\",\"9999\",\"\",\"cup\",\"%4\",,,\n")
                    .arg(id++)
                    .arg(fdcId)
                    .arg(seq)
                    .arg(120 * seq)
                    .toUtf8();
    }
    const QDir dir(folder);
    writeFile(dir.filePath("food.csv"), food);
    writeFile(dir.filePath("sr_legacy_food.csv"), legacy);
    writeFile(dir.filePath("nutrient.csv"), nutrient);
    writeFile(dir.filePath("food_nutrient.csv"), values);
    writeFile(dir.filePath("food_portion.csv"), portion);
    writeFile(dir.filePath("measure_unit.csv"), "\"id\",\"name\"\n\"9999\",\"undetermined\"\n");
}

// The download is written once, before the timed loop. Every round builds to the same target path,
// so later rounds do not start from an empty folder.
void BM_ImportSrLegacy(benchmark::State& state) {
    QTemporaryDir source;
    QTemporaryDir target;
    writeDownload(source.path(), int(state.range(0)));
    const QString file = target.filePath("NORVANE_USDA.mdb");
    for (auto _ : state) {
        const UsdaImportResult result = UsdaImport::build(source.path(), file, PasswordSession().password());
        // The count is checked as well, since the time of an import that lost foods would stand
        // for less work.
        if (!result.ok || result.foods != state.range(0))
            state.SkipWithError(qPrintable(result.error));
    }
    // A plain total for one import, not a rate: 156,000 at half size and 312,000 at full size.
    state.counters["nutrient_rows"] = double(state.range(0) * kNutrientsPerFood);
}
// CPU time is taken for the whole process, so work on other threads counts too, and wall time
// decides how many rounds run.
BENCHMARK(BM_ImportSrLegacy)
    ->Arg(3900)
    ->Arg(7800)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return Run_Registered_Benchmarks(argc, argv);
}
