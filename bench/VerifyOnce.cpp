// One verification, for instruction counts:
//   valgrind --tool=callgrind --toggle-collect='*measuredVerification*' build/bench/verify_once
// counts the instructions of a single 五星 verification (7 digits, chase 3, V = 30), every
// prediction computed. With --cached it counts the same verification as a search's final stage
// runs it: its predictions, and what its first four positions predict together, already in the
// cache that the children sharing its sub-formulas fill.

#include "FormulaSample.h"
#include "formula/Verify.h"

#include <cstdio>
#include <cstring>

using namespace zorvane;

// The call the instruction count covers (callgrind toggles on this name; the functions it calls
// have lambdas whose names would toggle it back).
[[gnu::noinline]] VerifyOutcome measuredVerification(const CompiledHistory& history,
                                                     const PredictionPlan& plan,
                                                     const VerifyParams& params,
                                                     PredictionCache* cache) {
    if (cache)
        return VerifyPlanCached(history, plan, {0, 1, 2, 3, 4}, params, *cache);
    return VerifyPlan(history, plan, params);
}

int main(int argc, char** argv) {
    const bool cached = argc > 1 && std::strcmp(argv[1], "--cached") == 0;
    const int textArg = cached ? 2 : 1;
    const TablesSnapshot tables = bench::sampleTables();
    const int startRow = tables->rows() - 30;
    const CompiledHistory history(*tables, startRow);
    const std::string text = argc > textArg ? argv[textArg] : bench::mixedFormulas(1).front();
    const CompiledFormula formula(text);
    const PredictionPlan plan = MakePlan(formula, *PlayTypeFromItem("五星"), 0);
    const VerifyParams params{startRow, 3, 7};
    // Each position its own part, as children number the seeds of each position.
    PredictionCache cache(5, startRow, history.rows());
    if (cached)
        VerifyPlanCached(history, plan, {0, 1, 2, 3, 4}, params, cache); // a sibling filled it
    const VerifyOutcome out =
        measuredVerification(history, plan, params, cached ? &cache : nullptr);
    std::printf("%s: %.2f%% correct %d wrong %d\n", text.c_str(), out.accuracy, out.correctCount,
                out.wrongCount);
    return 0;
}
