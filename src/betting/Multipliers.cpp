/*
 * Converts between the "|"-joined multiplier text and its list of entry texts, generates the
 * automatic plan from start and ratio, and answers per-attempt lookups on a plan.
 */
#include "betting/Multipliers.h"

#include "platform/TextNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorvane {
namespace {

// Truncation toward zero that saturates at the integer range (and maps NaN to 0).
std::int64_t truncateSaturating(double value) {
    // 9.2e18 lies just below 2^63 (about 9.223e18), so any value strictly inside the limits casts
    // without overflow.
    constexpr double kLimit = 9.2e18;
    if (std::isnan(value))
        return 0;
    if (value >= kLimit)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -kLimit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

} // namespace

MultiplierList MultiplierListFromText(std::string_view text) {
    MultiplierList plan;
    // An empty text gives no entries rather than one empty entry; "1||4" gives "1", "", "4".
    if (text.empty())
        return plan;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('|', start);
        // With npos as the length, substr takes the rest of the text after the last "|".
        plan.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return plan;
        start = end + 1;
    }
}

std::string AutoMultiplierText(std::string_view startText, std::string_view ratioText,
                               std::int64_t count) {
    std::int64_t m = toInteger(startText);
    const double ratio = toDouble(ratioText);
    std::string text(startText);
    // A count of 1 or less runs no loop, so the text is just the start text.
    const std::int64_t entries = std::min(count, kMaxAutoMultipliers);
    for (std::int64_t i = 1; i < entries; ++i) {
        // Each step multiplies the already truncated m: start 3, ratio 1.5 gives 4 (from 4.5),
        // then 6, then 9.
        m = truncateSaturating(static_cast<double>(m) * ratio);
        text += '|';
        text += std::to_string(m);
    }
    return text;
}

std::optional<std::string> MultiplierEntry(const MultiplierList& plan, std::int64_t attempt) {
    if (attempt < 1 || attempt > static_cast<std::int64_t>(plan.size()))
        return std::nullopt;
    return plan[static_cast<std::size_t>(attempt - 1)];
}

double MultiplierSum(const MultiplierList& plan, std::int64_t attempt) {
    double sum = 0;
    // The loop stops at the plan's end, and an attempt of 0 or less sums nothing.
    for (std::int64_t i = 0; i < attempt && i < static_cast<std::int64_t>(plan.size()); ++i)
        sum += toDouble(plan[static_cast<std::size_t>(i)]);
    return sum;
}

} // namespace zorvane
