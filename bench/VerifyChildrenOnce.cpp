// The final verification of a 五星 search's 59 049 children once, for instruction counts:
//   valgrind --tool=callgrind --toggle-collect='*measuredChildren*'
//   build/bench/verify_children_once
// counts them from an empty prediction cache, as one pool thread verifies them.

#include "ChildrenSample.h"

#include <cstdio>

using namespace zorvane;

[[gnu::noinline]] std::int64_t measuredChildren(const CompiledHistory& history,
                                                const bench::FiveStarChildren& children) {
    PredictionCache cache(children.partCount, children.startRow, history.rows());
    std::int64_t correct = 0;
    for (std::size_t c = 0; c < children.plans.size(); ++c)
        correct += VerifyPlanCached(history, children.plans[c], children.parts[c],
                                    children.params(), cache)
                       .correctCount;
    return correct;
}

int main() {
    const TablesSnapshot tables = bench::sampleTables();
    const bench::FiveStarChildren children(*tables);
    const CompiledHistory history(*tables, children.startRow);
    const std::int64_t correct = measuredChildren(history, children);
    std::printf("%zu children, %lld correct predictions\n", children.plans.size(),
                static_cast<long long>(correct));
    return 0;
}
