// Amount parsing, figure formatting and the conversion rules at volume.
#include "bench_data.h"
#include "data/password_session.h"
#include "data/folded_keys.h"
#include "data/sql_database.h"
#include "data/tmdb.h"
#include "nutrition/amount_text.h"
#include "nutrition/conversion_rules.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// Mixes whole numbers, fractions, decimals, signs, odd spacing and texts that are no amount. With
// 16 entries, a million passes use each one 62,500 times.
const QStringList kAmounts = {"1 1/2", "3/4", "2",     "0.25",  "-1 1/2", "1  1/2", "abc",   "1/0",
                              "12.5",  "",    "1 3/2", "1.5/2", "100",    " 7 ",    "1-1/2", "5."};
const QStringList kFigures = {"3.14159",    "12",    "",     "-0.56",
                              "123456.789", "0.999", "1E-5", "42.4242"};

void BM_StrToAmount_Million(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < 1000000; ++i) {
            // Starts at zero on each pass, so a text that sets no value cannot carry the previous
            // amount into the sum.
            double value = 0;
            Str_To_Amount(kAmounts.at(i % kAmounts.size()), value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
}

// The decimals run from 1 to 6 while the figures cycle by 8, so the pairs repeat after 24 passes.
// An even index meets only 1, 3 or 5 decimals, an odd one only 2, 4 or 6.
void BM_FormatDecimals_Million(benchmark::State& state) {
    for (auto _ : state) {
        qsizetype length = 0;
        for (int i = 0; i < 1000000; ++i)
            length += Format_Decimals(kFigures.at(i % kFigures.size()), 1 + i % 6).size();
        benchmark::DoNotOptimize(length);
    }
}

// The seeded measurement table, or one grown by `extra` measurements.
TMDB& measurementsOf(int extra) {
    // Kept for the whole process, because the library may call a benchmark function several times
    // while it settles the iteration count; each size is built once.
    static std::map<int, std::unique_ptr<BenchFolder>> folders;
    auto& folder = folders[extra];
    if (!folder) {
        folder = std::make_unique<BenchFolder>();
        folder->createMissing();
        SqlDatabase db;
        db.open(folder->path("NORVANE_MAIN.mdb"), PasswordSession().password(),
                SqlDatabase::OpenMode::ExistingFile);
        SqlTransaction transaction(db);
        // With extra at 0 the loop is skipped, so the modulo below never divides by zero. With
        // 1970, unit 1969 converts to units 0 to 4.
        for (int i = 0; i < extra; ++i) {
            // With its folded twin, as the program stores a name: the key
            // look-up finds the measurement by it.
            db.query("INSERT INTO T_Meas (MEAS_NAME, MEAS_NAME_KEY) VALUES (?, ?)")
                .bind(1, QStringLiteral("unit %1").arg(i))
                .bind(2, foldKey(QStringLiteral("unit %1").arg(i)))
                .exec();
            const qint64 id = db.lastInsertRowId();
            for (int k = 0; k < 5; ++k)
                db.query("INSERT INTO T_Meas_Conv (MEAS_CONV_MEAS_ID, MEAS_CONV_MEAS, "
                         "MEAS_CONV_FACTOR) VALUES (?, ?, ?)")
                    .bind(1, id)
                    .bind(2, QStringLiteral("unit %1").arg((i + k + 1) % extra))
                    .bind(3, 1.5)
                    .exec();
        }
        transaction.commit();
        // The rows are committed and this connection closed before the folder opens its data
        // module on the same file.
        db.close();
        folder->open();
    }
    return folder->mdb();
}

void BM_ConversionRules_10000Lines(benchmark::State& state) {
    TMDB& mdb = measurementsOf(int(state.range(0)));
    // The pairs differ in letter case, and one converts a unit to itself.
    const QList<QPair<QString, QString>> lines = {{"Cup", "tbsp"},   {"tbsp", "cup"},
                                                  {"pound", "gram"}, {"each", "each"},
                                                  {"gallon", "ml"},  {"pinch", "Tsp"}};
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < 10000; ++i) {
            const auto& line = lines.at(i % lines.size());
            // The factor is asked for only when the pair converts, so a refused pair costs one
            // call and an accepted one two.
            if (Can_Convert(mdb, line.first, line.second))
                sum += Conv_Factor(mdb, line.first, line.second);
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_StrToAmount_Million)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatDecimals_Million)->Unit(benchmark::kMillisecond);
// 0 measures the seeded table alone; 1970 adds that many measurements and 9,850 conversions.
BENCHMARK(BM_ConversionRules_10000Lines)->Arg(0)->Arg(1970)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return Run_Registered_Benchmarks(argc, argv);
}
