#pragma once

// The doubling plan: the stake multiple of attempt 1, 2, ... of a chase, kept as texts
// (MultiplierList) and written as one text joined by "|" ("1|2|4"). Consumers convert an entry
// when they use it: the profit table reads an entry as an integer, the scheme walk as a number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

using MultiplierList = std::vector<std::string>;

// The plan of a multiplier text: the text split at "|". An empty text gives an empty plan.
MultiplierList MultiplierListFromText(std::string_view text);

// The plan made from the start and ratio boxes for `count` attempts: the start text itself,
// then `count` - 1 times m = m x ratio truncated toward zero, each appended after "|" (start 1,
// ratio 2, count 4 gives "1|2|4|8"; start 2, ratio 1.5 gives "2|3|4|6"). m starts as the start
// text's integer and saturates instead of overflowing. At most kMaxAutoMultipliers entries are
// made, whatever `count` says.
inline constexpr std::int64_t kMaxAutoMultipliers = 10'000;
std::string AutoMultiplierText(std::string_view startText, std::string_view ratioText,
                               std::int64_t count);

// The multiplier text of attempt `attempt` (1-based); none when the plan is shorter.
std::optional<std::string> MultiplierEntry(const MultiplierList& plan, std::int64_t attempt);
// The sum of the numeric values of entries 1 .. attempt (entries beyond the plan add nothing).
double MultiplierSum(const MultiplierList& plan, std::int64_t attempt);

} // namespace zorvane
