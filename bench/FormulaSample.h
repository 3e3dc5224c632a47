#pragma once

// The sample history's tables and a mixed set of formulas, for the formula benchmarks.

#include "draws/HistoryFile.h"
#include "formula/Generation.h"
#include "formula/SearchPipeline.h"

#include <string>
#include <vector>

namespace zorvane::bench {

inline TablesSnapshot sampleTables() {
    DrawStore store;
    EnterInitialDraws(store, LoadHistoryFile(SAMPLE_HISTORY, {2026, 12, 13, 0, 0, 0}).value());
    BuildHistoryTables(store);
    return store.tables();
}

inline const std::vector<std::string>& elementList() {
    static const std::vector<std::string> list{"SLH", "QHZ", "QCZ", "SQW", "LH", "RH"};
    return list;
}

// A 五星 search of every formula (全部公式): 7 digits, chase 3, 30 periods, as the window's
// heaviest search.
inline SearchSettings fiveStarsAllFormulas(std::uint64_t seed) {
    SearchSettings settings;
    settings.playType = *PlayTypeFromItem("五星");
    settings.numbersPerBet = 7;
    settings.chasePeriods = 3;
    settings.verifyPeriods = 30;
    settings.formulaQuota = kQuotaAll;
    settings.elementList = elementList();
    settings.seed = seed;
    return settings;
}

// `count` five-position formulas built from generated single-position formulas of both
// pipelines, as children are.
inline std::vector<std::string> mixedFormulas(int count) {
    const std::vector<std::string> first =
        GenerateFormulas(Pipeline::First, 500, elementList(), 7, 1).formulas;
    const std::vector<std::string> second =
        GenerateFormulas(Pipeline::Second, 500, elementList(), 7, 2).formulas;
    std::vector<std::string> formulas;
    for (int i = 0; i < count; ++i) {
        std::string text;
        for (int p = 0; p < 5; ++p) {
            const std::vector<std::string>& from = (i + p) % 2 ? first : second;
            text += (p ? "-" : "") + from[static_cast<std::size_t>((i * 7 + p * 13) % 500)];
        }
        formulas.push_back(std::move(text));
    }
    return formulas;
}

} // namespace zorvane::bench
