// One verification, for instruction counts:
//   valgrind --tool=callgrind --toggle-collect='zorvane::VerifyPlan*' build/bench/verify_once
// counts the instructions of a single 五星 verification (7 digits, chase 3, V = 30), every
// prediction computed. With --cached, the toggle 'zorvane::VerifyPlanCached*' counts the same
// verification as a search's final stage runs it: its predictions already in the cache that the
// children sharing its sub-formulas fill.
//   valgrind --tool=callgrind --toggle-collect='zorvane::VerifyPlanCached*'
//     build/bench/verify_once --cached
// (the toggle of the plain run also matches the cached one: give --cached only with its own).

#include "FormulaSample.h"
#include "formula/Verify.h"

#include <cstdio>
#include <cstring>

using namespace zorvane;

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
    VerifyOutcome out;
    if (cached) {
        // Each position its own part, as children number the seeds of each position.
        PredictionCache cache(5, startRow, history.rows());
        const std::array<std::uint16_t, 5> parts{0, 1, 2, 3, 4};
        VerifyPlanCached(history, plan, parts, params, cache); // a sibling filled the cache
        out = VerifyPlanCached(history, plan, parts, params, cache);
    } else {
        out = VerifyPlan(history, plan, params);
    }
    std::printf("%s: %.2f%% correct %d wrong %d\n", text.c_str(), out.accuracy, out.correctCount,
                out.wrongCount);
    return 0;
}
