// Building the history tables and appending one draw, on the sample history.

#include "draws/HistoryFile.h"
#include "draws/Period.h"

#include <benchmark/benchmark.h>

using namespace zorvane;

namespace {

std::vector<LoadedDraw> sampleDraws() {
    return LoadHistoryFile(SAMPLE_HISTORY, {2026, 12, 13, 0, 0, 0}).value();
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

void BM_AppendDraw(benchmark::State& state) {
    const std::vector<LoadedDraw> draws = sampleDraws();
    DrawStore store;
    EnterInitialDraws(store, draws);
    BuildHistoryTables(store);
    std::string period = draws.back().period;
    for (auto _ : state) {
        period = NormalisePeriod(period, true, 2026);
        store.openPendingRow(period);
        benchmark::DoNotOptimize(AppendDraw(store, period, "1,2,3,4,5", "2026-12-11 10:00:00"));
    }
}
BENCHMARK(BM_AppendDraw);

} // namespace
