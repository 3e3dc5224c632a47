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
    SearchSettings settings;
    settings.playType = *PlayTypeFromItem("五星");
    settings.numbersPerBet = 7;
    settings.chasePeriods = 3;
    settings.verifyPeriods = 30;
    settings.formulaQuota = kQuotaAll;
    settings.elementList = bench::elementList();
    settings.seed = 7;
    const SearchOutcome outcome =
        engine.runSearch(Pipeline::Second, bench::sampleTables(), settings, {});
    NullBuffer discard;
    std::ostream out(&discard);
    for (auto _ : state) {
        cli::JsonWriter json(out);
        for (const FormulaRecord& record : outcome.formulaTable) {
            json.beginObject();
            json.key("record");
            json.beginObject();
            cli::writeRecordJson(json, record);
            json.endObject();
            json.endObject();
            json.endLine();
        }
        for (std::size_t i = 0; i < outcome.list.size(); ++i) {
            json.beginObject();
            json.key("row");
            json.beginObject();
            cli::writeListRowJson(json, ListRowAt(outcome.formulaTable, outcome.list, i));
            json.endObject();
            json.endObject();
            json.endLine();
        }
    }
    state.SetItemsProcessed(
        state.iterations() *
        static_cast<std::int64_t>(outcome.formulaTable.size() + outcome.list.size()));
}
BENCHMARK(BM_SearchJsonLines)->Unit(benchmark::kMillisecond);

} // namespace
