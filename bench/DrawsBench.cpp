// Reading a long history file, building the history tables and appending draws, on the sample
// history (360 draws) and on a made-up 300 days of draws (36 000).

#include "draws/DrawSchedule.h"
#include "draws/HistoryFile.h"
#include "draws/Period.h"
#include "draws/SyntheticDraws.h"
#include "draws/TimeUtil.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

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

// Eleven years of draws (2016-2026, about 480 000 lines) as a history file holds them.
std::string longHistoryText() {
    std::string text;
    std::uint32_t seed = 12345;
    for (DateTime day{2016, 1, 1, 0, 0, 0}; day.year <= 2026; day = TimeUtil::AddDays(day, 1)) {
        for (int serial = 1; serial <= kDrawsPerDay; ++serial) {
            char line[64];
            int d[5];
            for (int& digit : d) {
                seed = seed * 1664525u + 1013904223u;
                digit = static_cast<int>(seed >> 28) % 10;
            }
            std::snprintf(
                line, sizeof line, "%04d%02d%02d%03d\t%d,%d,%d,%d,%d\t%s\n", day.year, day.month,
                day.day, serial, d[0], d[1], d[2], d[3], d[4],
                TimeUtil::FormatDateTime(DrawTimeOf(day.year, day.month, day.day, serial)).c_str());
            text += line;
        }
    }
    return text;
}

// Goal: at most 0.3 us a line (a 480 000-line file in under 0.2 s).
void BM_ParseLongHistory(benchmark::State& state) {
    const std::string text = longHistoryText();
    const auto lines = static_cast<std::int64_t>(std::count(text.begin(), text.end(), '\n'));
    for (auto _ : state) {
        auto draws = ParseHistoryText(text, "long.txt", {2026, 12, 31, 0, 0, 0});
        if (!draws.ok() || static_cast<std::int64_t>(draws.value().size()) != lines)
            state.SkipWithError("the long history did not load whole");
        benchmark::DoNotOptimize(draws);
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ParseLongHistory)->Unit(benchmark::kMillisecond);

} // namespace
