// Building the history tables and appending draws, on the sample history (360 draws) and on a
// made-up 300 days of draws (36 000).

#include "draws/HistoryFile.h"
#include "draws/Period.h"
#include "draws/SyntheticDraws.h"
#include "draws/TimeUtil.h"

#include <benchmark/benchmark.h>

using namespace zorvane;

namespace {

std::vector<LoadedDraw> sampleDraws() {
    return LoadHistoryFile(SAMPLE_HISTORY, {2026, 12, 13, 0, 0, 0}).value();
}

// Draws of `days` days on the real timetable.
std::vector<LoadedDraw> madeUpDraws(int days) {
    const std::int64_t from = TimeUtil::ToUnixSeconds({2025, 1, 1, 0, 0, 0});
    return SyntheticDrawsBetween(11, from, from + std::int64_t{days} * 86400);
}

void BM_BuildHistoryTables(benchmark::State& state) {
    const std::vector<LoadedDraw> draws = sampleDraws();
    for (auto _ : state) {
        DrawStore store;
        EnterInitialDraws(store, draws);
        benchmark::DoNotOptimize(BuildHistoryTables(store));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(draws.size()));
}
BENCHMARK(BM_BuildHistoryTables);

// One appended draw (pending row, the draw, the next snapshot); the argument is the days of
// history already held. The cost must not grow with the history: the new snapshot shares the
// older rows.
void BM_AppendDraw(benchmark::State& state) {
    const std::vector<LoadedDraw> draws =
        state.range(0) == 0 ? sampleDraws() : madeUpDraws(static_cast<int>(state.range(0)));
    DrawStore store;
    EnterInitialDraws(store, draws);
    BuildHistoryTables(store);
    std::string period = draws.back().period;
    std::vector<TablesSnapshot> readers; // older snapshots stay alive, as a running search's does
    for (auto _ : state) {
        period = NormalisePeriod(period, true, 2026);
        store.openPendingRow(period);
        benchmark::DoNotOptimize(AppendDraw(store, period, "1,2,3,4,5", "2026-12-11 10:00:00"));
        state.PauseTiming();
        if (readers.size() < 64)
            readers.push_back(store.tables());
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(store.tables()->rows());
}
// A fixed count, so that the appended periods stay new (display periods carry no year).
BENCHMARK(BM_AppendDraw)->Arg(0)->Arg(300)->Iterations(5000);

} // namespace
