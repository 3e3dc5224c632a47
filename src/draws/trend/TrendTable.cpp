/*
 * Walks the draws oldest first and builds one row per draw with each digit's omission at each
 * position. Each omission is derived from the row before it. Occurrences, longest omission and
 * longest run accumulate along the way. Once every row is in, average omission is computed from
 * the row count and the occurrences.
 */
#include "draws/trend/TrendTable.h"

#include <algorithm>

namespace zorvane {

TrendTable BuildTrendTable(const std::vector<TrendDraw>& oldestFirst) {
    TrendTable table;
    table.rows.reserve(oldestFirst.size());
    // Carried across draws: it grows by one on each row where the digit came and is reset to 0 on
    // each row where it did not.
    TrendGrid run{}; // consecutive rows up to the current one in which the digit came
    TrendSummary& summary = table.summary;
    for (const TrendDraw& draw : oldestFirst) {
        // With no earlier row, an absent digit starts at 1 on the first row.
        const TrendGrid* previous = table.rows.empty() ? nullptr : &table.rows.back().omission;
        TrendRow row{draw.period, draw.digits, {}};
        for (std::size_t p = 0; p < kTrendPositions; ++p) {
            for (std::size_t d = 0; d < kTrendDigits; ++d) {
                const bool came = draw.digits[p] == static_cast<std::uint8_t>(d);
                int& omission = row.omission[p][d];
                // A digit absent for three rows reads 1, 2, 3, then 0 on the row where it comes.
                omission = came ? 0 : (previous ? (*previous)[p][d] : 0) + 1;
                run[p][d] = came ? run[p][d] + 1 : 0;
                summary.occurrences[p][d] += came ? 1 : 0;
                summary.longestOmission[p][d] = std::max(summary.longestOmission[p][d], omission);
                summary.longestRun[p][d] = std::max(summary.longestRun[p][d], run[p][d]);
            }
        }
        table.rows.push_back(std::move(row));
    }
    const int n = static_cast<int>(table.rows.size());
    for (std::size_t p = 0; p < kTrendPositions; ++p) {
        for (std::size_t d = 0; d < kTrendDigits; ++d) {
            const int k = summary.occurrences[p][d];
            // (n - k) / (k + 1) rounded half up, in integers.
            summary.averageOmission[p][d] = (2 * (n - k) + (k + 1)) / (2 * (k + 1));
        }
    }
    return table;
}

} // namespace zorvane
