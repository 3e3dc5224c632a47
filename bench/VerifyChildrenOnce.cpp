// The final verification of a 五星 search's 59 049 children once, for instruction counts:
//   valgrind --tool=callgrind --toggle-collect='*measuredChildren*'
//   build/bench/verify_children_once
// counts them from an empty prediction cache, as one pool thread verifies them.

#include "ChildrenSample.h"

#include <cstdio>

using namespace zorvane;

// `outcomes`: one per child, made outside so that the count is the verification's alone.
[[gnu::noinline]] std::int64_t measuredChildren(const CompiledHistory& history,
                                                const bench::FiveStarChildren& children,
                                                std::vector<VerifyOutcome>& outcomes) {
    PredictionCache cache(children.partCount, children.startRow, history.rows());
    VerifyPlansCached(history, children.plans, children.parts, children.params(), cache, outcomes);
    std::int64_t correct = 0;
    for (const VerifyOutcome& outcome : outcomes)
        correct += outcome.correctCount;
    return correct;
}

int main() {
    const TablesSnapshot tables = bench::sampleTables();
    const bench::FiveStarChildren children(*tables);
    const CompiledHistory history(*tables, children.startRow);
    std::vector<VerifyOutcome> outcomes(children.plans.size());
    const std::int64_t correct = measuredChildren(history, children, outcomes);
    std::printf("%zu children, %lld correct predictions\n", children.plans.size(),
                static_cast<long long>(correct));
    return 0;
}
