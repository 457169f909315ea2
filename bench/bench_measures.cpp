// The conversion table of 2,000 measurements with 20 conversions each,
// filled when shown, to its repaint.
#include "bench_windows.h"
#include "data/folded_keys.h"
#include "data/tmdb.h"
#include "measures/frm_meas_matrix.h"

#include <benchmark/benchmark.h>

namespace {

// Both the setup and the benchmark dereference this without a null check, so Run_Window_Benchmarks
// must have set it before either runs.
TMDB* g_mdb = nullptr;

// Unit m converts to the units after it, wrapping at the end: with 2,000 units, unit 1999 starts
// with unit 0. Keep conversionsEach below count, or a unit gets itself as a target.
void addMeasurements(int count, int conversionsEach) {
    SqlTransaction transaction(g_mdb->ADO_MAIN);
    for (int m = 0; m < count; ++m) {
        const QString name = QStringLiteral("unit %1").arg(m);
        g_mdb->ADO_MAIN
            .query(QStringLiteral("INSERT INTO T_Meas (MEAS_NAME, MEAS_NAME_KEY, MEAS_MY_LIST)"
                                  " VALUES (?, ?, 1)"))
            .bind(1, name)
            .bind(2, foldKey(name))
            .exec();
        // Read before the inner loop, whose own inserts would replace the last row id.
        const qint64 id = g_mdb->ADO_MAIN.lastInsertRowId();
        for (int c = 0; c < conversionsEach; ++c)
            g_mdb->ADO_MAIN.query(QStringLiteral("INSERT INTO T_Meas_Conv VALUES (?, ?, ?)"))
                .bind(1, id)
                .bind(2, QStringLiteral("unit %1").arg((m + c + 1) % count))
                .bind(3, 1.0 + c * 0.125 + m)
                .exec();
    }
    if (!transaction.commit())
        qFatal("cannot add the measurements");
}

void BM_ConversionTableFill(benchmark::State& state) {
    // One window serves all rounds, so its construction stays out of the timing.
    Tfrm_meas_matrix matrix(*g_mdb);
    for (auto _ : state) {
        matrix.show(); // every showing rebuilds the table
        Process_Repaint();
        // Hiding is untimed, but needed: the next show() must be a fresh showing.
        state.PauseTiming();
        matrix.hide();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ConversionTableFill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return Run_Window_Benchmarks(argc, argv, Small_Collection(), g_mdb,
                                 [] { addMeasurements(2000, 20); });
}
