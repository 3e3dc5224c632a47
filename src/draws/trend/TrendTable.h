#pragma once

// The numbers of the trend chart (走势图): for each draw of a chosen stretch, per position, the
// drawn digit and the omission (遗漏) of the nine other digits, and four summary rows per digit
// column. Everything is counted inside the chart's own rows, so the chart reads the same
// whatever history lies before its first row:
//
//   omission          draws since the digit last came at the position; 0 where it came; before
//                     its first appearance, draws since the chart's first row (1 on that row).
//   occurrences       (出现次数) rows in which the digit came.
//   average omission  (平均遗漏) the mean length of the gaps that the appearances cut the chart
//                     into: the gap before the first appearance, those between appearances and
//                     the open gap after the last one, empty gaps counting 0. With N rows and k
//                     appearances that is (N - k) / (k + 1), rounded to the nearest whole
//                     number (halves up); N when the digit never came.
//   longest omission  (最大遗漏) the longest of those gaps: the largest omission in the column.
//   longest run       (最大连出) the most consecutive rows in which the digit came.
//
// Pure functions over values; any thread.

#include "draws/DigitOrder.h"

#include <array>
#include <string>
#include <vector>

namespace zorvane {

inline constexpr int kTrendPositions = 5; // 万 千 百 十 个
inline constexpr int kTrendDigits = 10;

// One value per digit column: [position][digit].
using TrendGrid = std::array<std::array<int, kTrendDigits>, kTrendPositions>;

// One draw on the chart.
struct TrendDraw {
    std::string period; // display form, 1211-057
    Digits digits{};
};

struct TrendRow {
    std::string period;
    Digits digits{};
    TrendGrid omission{}; // 0 in the cell of the drawn digit
};

struct TrendSummary {
    TrendGrid occurrences{};
    TrendGrid averageOmission{};
    TrendGrid longestOmission{};
    TrendGrid longestRun{};
};

struct TrendTable {
    std::vector<TrendRow> rows; // oldest first, as the chart shows them top down
    TrendSummary summary;
};

// The chart of `oldestFirst`. An empty list gives no rows and zero summaries.
TrendTable BuildTrendTable(const std::vector<TrendDraw>& oldestFirst);

} // namespace zorvane
