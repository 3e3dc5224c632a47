// The formula engine: evaluation, verification and both search pipelines end to end, on the
// sample history (360 draws).

#include "ChildrenSample.h"
#include "FormulaSample.h"
#include "formula/SearchPipeline.h"
#include "formula/Verify.h"

#include <benchmark/benchmark.h>

using namespace zorvane;

namespace {

// Position predictions per second: mixed formulas, every position, the 30 newest rows.
void BM_EvaluatePosition(benchmark::State& state) {
    const CompiledHistory history(*bench::sampleTables());
    std::vector<CompiledFormula> formulas;
    for (const std::string& text : bench::mixedFormulas(200))
        formulas.emplace_back(text);
    std::int64_t predictions = 0;
    for (auto _ : state) {
        for (const CompiledFormula& formula : formulas) {
            ExclusionMask exclusion = 0;
            for (int row = 331; row <= 360; ++row) {
                for (int p = 1; p <= 5; ++p) {
                    PositionPick pick;
                    EvaluatePosition(history.at(row, p), formula.part(p), 7, exclusion, pick);
                    benchmark::DoNotOptimize(pick.mask);
                }
            }
        }
        predictions += static_cast<std::int64_t>(formulas.size()) * 30 * 5;
    }
    state.SetItemsProcessed(predictions);
}
BENCHMARK(BM_EvaluatePosition);

// The same predictions as digit masks, the form verification uses.
void BM_PredictMask(benchmark::State& state) {
    const CompiledHistory history(*bench::sampleTables());
    std::vector<CompiledFormula> formulas;
    for (const std::string& text : bench::mixedFormulas(200))
        formulas.emplace_back(text);
    std::int64_t predictions = 0;
    for (auto _ : state) {
        for (const CompiledFormula& formula : formulas) {
            ExclusionMask exclusion = 0;
            for (int row = 331; row <= 360; ++row)
                for (int p = 1; p <= 5; ++p)
                    benchmark::DoNotOptimize(
                        PredictMask(history.at(row, p), formula.part(p), 7, exclusion));
        }
        predictions += static_cast<std::int64_t>(formulas.size()) * 30 * 5;
    }
    state.SetItemsProcessed(predictions);
}
BENCHMARK(BM_PredictMask);

// The timed loop of the verification benchmarks: every formula verified once per iteration.
void verifyEach(benchmark::State& state, const CompiledHistory& history,
                const std::vector<CompiledFormula>& formulas, const PlayType& playType, int slot,
                const VerifyParams& params) {
    std::int64_t verified = 0;
    for (auto _ : state) {
        for (const CompiledFormula& formula : formulas)
            benchmark::DoNotOptimize(
                VerifyPlan(history, MakePlan(formula, playType, slot), params));
        verified += static_cast<std::int64_t>(formulas.size());
    }
    state.SetItemsProcessed(verified);
}

// Formulas verified per second: 五星, 7 digits per position, chase 3, V = 30.
void BM_VerifyFiveStars(benchmark::State& state) {
    const CompiledHistory history(*bench::sampleTables());
    const PlayType fiveStars = *PlayTypeFromItem("五星");
    std::vector<CompiledFormula> formulas;
    for (const std::string& text : bench::mixedFormulas(500))
        formulas.emplace_back(text);
    verifyEach(state, history, formulas, fiveStars, 0, {history.rows() - 30, 3, 7});
}
BENCHMARK(BM_VerifyFiveStars);

// Single-position verifications over 30 draws per second (the seed stage: chase 1).
void BM_VerifySinglePosition(benchmark::State& state) {
    const CompiledHistory history(*bench::sampleTables());
    const PlayType fiveStars = *PlayTypeFromItem("五星");
    const std::vector<std::string> texts =
        GenerateFormulas(Pipeline::Second, kQuotaAll, bench::elementList(), 7, 3).formulas;
    std::vector<CompiledFormula> formulas(texts.begin(), texts.end());
    verifyEach(state, history, formulas, fiveStars, 3, {history.rows() - 30, 1, 7});
}
BENCHMARK(BM_VerifySinglePosition);

// The final verification of a 五星 search of the second pipeline on one core: 59 049 children
// of 9 seeds per position, verified through one prediction cache as a pool thread does.
void BM_VerifyChildrenFiveStars(benchmark::State& state) {
    const TablesSnapshot tables = bench::sampleTables();
    const bench::FiveStarChildren children(*tables);
    const CompiledHistory history(*tables, children.startRow);
    const VerifyParams params = children.params();
    std::vector<VerifyOutcome> outcomes(children.plans.size());
    for (auto _ : state) {
        PredictionCache cache(children.partCount, children.startRow, history.rows());
        VerifyPlansCached(history, children.plans, children.parts, params, cache, outcomes);
        benchmark::DoNotOptimize(outcomes.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(children.plans.size()));
}
BENCHMARK(BM_VerifyChildrenFiveStars)->Unit(benchmark::kMillisecond);

// A whole search as the button runs it: pipeline, play type, quota 全部公式, V = 30, chase 3.
void searchEndToEnd(benchmark::State& state, Pipeline pipeline, const char* playType) {
    const TablesSnapshot tables = bench::sampleTables();
    SystemClock clock;
    ThreadPool pool(static_cast<int>(state.range(0)));
    SearchEngine engine(pool, clock);
    SearchSettings settings;
    settings.playType = *PlayTypeFromItem(playType);
    settings.numbersPerBet = 7;
    settings.chasePeriods = 3;
    settings.verifyPeriods = 30;
    settings.formulaQuota = kQuotaAll;
    settings.elementList = bench::elementList();
    std::uint64_t seed = 1;
    std::size_t formulas = 0;
    for (auto _ : state) {
        settings.seed = seed++;
        const SearchOutcome outcome = engine.runSearch(pipeline, tables, settings, {});
        formulas = outcome.formulaTable.size();
        benchmark::DoNotOptimize(outcome.list.positions.data());
    }
    state.counters["formulas"] = static_cast<double>(formulas);
}

void BM_SearchPipeline2FiveStars(benchmark::State& state) {
    searchEndToEnd(state, Pipeline::Second, "五星");
}
BENCHMARK(BM_SearchPipeline2FiveStars)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SearchPipeline1OnePosition(benchmark::State& state) {
    searchEndToEnd(state, Pipeline::First, "个位");
}
BENCHMARK(BM_SearchPipeline1OnePosition)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The verify button on the table a 五星 search of the second pipeline left (59 049 formulas).
void BM_VerifyActionFiveStars(benchmark::State& state) {
    const TablesSnapshot tables = bench::sampleTables();
    SystemClock clock;
    ThreadPool pool(2);
    SearchEngine engine(pool, clock);
    const SearchSettings settings = bench::fiveStarsAllFormulas(1);
    const FormulaTable table =
        engine.runSearch(Pipeline::Second, tables, settings, {}).formulaTable;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine.runVerification(Pipeline::Second, tables, table, settings, {})
                .list.positions.data());
}
BENCHMARK(BM_VerifyActionFiveStars)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchPipeline1FiveStars(benchmark::State& state) {
    searchEndToEnd(state, Pipeline::First, "五星");
}
BENCHMARK(BM_SearchPipeline1FiveStars)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
