// The JSON lines of a search written out: one line per record and per list row of the table a
// 五星 search of the second pipeline leaves (59 049 formulas), into a stream that discards them.

#include "FormulaSample.h"
#include "cli/FormulaSupport.h"
#include "cli/JsonOut.h"
#include "formula/SearchPipeline.h"

#include <benchmark/benchmark.h>
#include <ostream>
#include <streambuf>

using namespace zorvane;

namespace {

class NullBuffer : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
    int overflow(int c) override { return c; }
};

void BM_SearchJsonLines(benchmark::State& state) {
    SystemClock clock;
    ThreadPool pool(2);
    SearchEngine engine(pool, clock);
    const SearchOutcome outcome = engine.runSearch(Pipeline::Second, bench::sampleTables(),
                                                   bench::fiveStarsAllFormulas(7), {});
    NullBuffer discard;
    std::ostream out(&discard);
    for (auto _ : state) {
        cli::JsonWriter json(out);
        cli::writeSearchJsonLines(json, outcome);
    }
    state.SetItemsProcessed(
        state.iterations() *
        static_cast<std::int64_t>(outcome.formulaTable.size() + outcome.list.size()));
}
BENCHMARK(BM_SearchJsonLines)->Unit(benchmark::kMillisecond);

} // namespace
