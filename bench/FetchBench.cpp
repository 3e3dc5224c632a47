// Reading a results page: the two patterns over a full day's table, and gunzipping the page.

#include "draws/ResultsPageSource.h"
#include "platform/Gunzip.h"

#include <benchmark/benchmark.h>

using namespace zorvane;

namespace {

// A day's page in the layout of the results site: 40 rows of 3 cells, all 120 draws held.
std::string fullDayPage() {
    std::string page = "<html><head><title>开奖结果</title></head><body><table>\n";
    for (int l = 1; l <= 40; ++l) {
        page += "<tr class=\"draws\">";
        for (int k = 1; k <= 3; ++k) {
            char cell[160];
            const int serial = (k - 1) * 40 + l;
            std::snprintf(cell, sizeof cell,
                          "<td class=\"start\" data-win-number='%d %d %d %d %d' "
                          "data-period=\"261213%03d\">%03d</td><td>--</td>",
                          serial % 10, serial % 7, serial % 3, serial % 9, serial % 5, serial,
                          serial);
            page += cell;
        }
        page += "</tr>\n";
    }
    return page + "</table></body></html>\n";
}

void BM_ParseResultsPage(benchmark::State& state) {
    const std::string page = fullDayPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseResultsPage(page));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(BM_ParseResultsPage);

// 3 MB of never-closed "<tr class=x>" fragments around a day's table. Goal: under 100 ms.
void BM_ParseJunkPage(benchmark::State& state) {
    const std::size_t junkBytes = static_cast<std::size_t>(state.range(0));
    std::string junk;
    while (junk.size() < junkBytes / 2)
        junk += "<tr class=x>";
    const std::string page = junk + fullDayPage() + junk;
    for (auto _ : state) {
        auto table = ParseResultsPage(page);
        if (!table || table->size() != 40)
            state.SkipWithError("the table was not found");
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(BM_ParseJunkPage)->Arg(60'000)->Arg(3'000'000)->Unit(benchmark::kMillisecond);

void BM_GunzipBody(benchmark::State& state) {
    const std::string page = fullDayPage();
    const std::string stream = GzipBody(page);
    for (auto _ : state)
        benchmark::DoNotOptimize(GunzipBody(stream));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(BM_GunzipBody);

} // namespace
