#pragma once

// The children of a 五星 search of the second pipeline on the sample history: 9 seeds per
// position, every combination, the last position fastest, as the search makes them.

#include "FormulaSample.h"
#include "formula/Verify.h"

#include <array>
#include <vector>

namespace zorvane::bench {

struct FiveStarChildren {
    int startRow = 0;
    int partCount = 0;
    std::vector<CompiledSubFormula> seeds; // position p's seed j at p * k + j
    std::vector<PredictionPlan> plans;
    std::vector<std::array<std::uint16_t, 5>> parts;

    explicit FiveStarChildren(const HistoryTables& tables) : startRow(tables.rows() - 30) {
        const std::vector<std::string> texts =
            GenerateFormulas(Pipeline::Second, kQuotaAll, elementList(), 7, 5).formulas;
        const int k = ChildSeedCount(Pipeline::Second, 5);
        partCount = 5 * k;
        for (int p = 0; p < 5; ++p)
            for (int j = 0; j < k; ++j)
                seeds.push_back(CompileSubFormula(texts[static_cast<std::size_t>(p * k + j)]));
        const int children = k * k * k * k * k;
        for (int child = 0; child < children; ++child) {
            PredictionPlan plan;
            plan.positionCount = 5;
            std::array<std::uint16_t, 5> ids{};
            for (int p = 4, rest = child; p >= 0; --p, rest /= k) {
                const auto at = static_cast<std::size_t>(p);
                ids[at] = static_cast<std::uint16_t>(p * k + rest % k);
                plan.parts[at] = &seeds[ids[at]];
            }
            plans.push_back(plan);
            parts.push_back(ids);
        }
    }

    // 7 digits, chase 3, the 30 newest draws.
    VerifyParams params() const { return {startRow, 3, 7}; }
};

} // namespace zorvane::bench
