// Generating the single bets of the largest prediction: five positions of ten digits, 100 000
// bets, without filters and with all six.

#include "betting/SingleBets.h"

#include <benchmark/benchmark.h>

using namespace zorvane;

namespace {

std::string fiveGroupsOfTen() {
    const std::string ten = "0,1,2,3,4,5,6,7,8,9";
    return ten + "|" + ten + "|" + ten + "|" + ten + "|" + ten;
}

void generate(benchmark::State& state, const BetFilters& filters) {
    const SingleBetsRequest request{fiveGroupsOfTen(), filters, {"换行", "无"}, std::nullopt};
    for (auto _ : state) {
        Result<SingleBets> bets = GenerateSingleBets(request);
        benchmark::DoNotOptimize(bets.value().output.boxText.data());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}

void BM_GenerateSingleBets_NoFilters(benchmark::State& state) {
    generate(state, {});
}
BENCHMARK(BM_GenerateSingleBets_NoFilters)->Unit(benchmark::kMillisecond);

void BM_GenerateSingleBets_AllFilters(benchmark::State& state) {
    generate(state, {true, true, true, true, true, true});
}
BENCHMARK(BM_GenerateSingleBets_AllFilters)->Unit(benchmark::kMillisecond);

} // namespace
