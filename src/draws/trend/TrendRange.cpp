/*
 * Picks the draws a trend chart covers from a newest-first history list and hands them back oldest
 * first. Only rows with a full set of single-digit cells are kept. A Day range also keeps only
 * rows whose period date, read from the period key as yyyymmdd, matches the chosen day. A
 * NewestDraws range stops once `count` rows have been kept.
 */
#include "draws/trend/TrendRange.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace zorvane {
namespace {

// Fails the whole row if any cell is not exactly one character '0'..'9', so "", "10" or "x" in any
// position drops it.
std::optional<Digits> rowDigits(const HistoryRow& row) {
    Digits digits{};
    for (std::size_t m = 0; m < digits.size(); ++m) {
        const std::string& cell = row.digits[m];
        if (cell.size() != 1 || cell[0] < '0' || cell[0] > '9')
            return std::nullopt;
        digits[m] = static_cast<std::uint8_t>(cell[0] - '0');
    }
    return digits;
}

// The period's date as yyyymmdd, year included; nothing when the row cannot say it.
std::optional<std::int64_t> periodDate(const HistoryRow& row) {
    const std::optional<std::int64_t> key = KnownPeriodKey(row.period, row.drawTime);
    // Dividing the key by this leaves the year, and a zero year marks a draw time without one.
    constexpr std::int64_t kYearUnit = 10'000'000; // the key is yyyymmddsss
    if (!key || *key / kYearUnit == 0)             // no year: the draw time did not parse
        return std::nullopt;
    // Drops the three sequence digits, leaving yyyymmdd.
    return *key / 1000;
}

} // namespace

std::vector<TrendDraw> SelectTrendDraws(const std::vector<HistoryRow>& newestFirst,
                                        const TrendRange& range) {
    const bool byDay = range.kind == TrendRange::Kind::Day;
    // Built as year * 10000 + month * 100 + day, the same yyyymmdd form that periodDate gives, so
    // the two compare directly.
    const std::int64_t wantedDate =
        (static_cast<std::int64_t>(range.day.year) * 100 + range.day.month) * 100 + range.day.day;
    // A negative count is clamped to 0, which selects nothing because the loop breaks before
    // reading any row.
    const std::size_t limit =
        byDay ? newestFirst.size() : static_cast<std::size_t>(std::max(range.count, 0));
    std::vector<TrendDraw> draws;
    for (const HistoryRow& row : newestFirst) {
        if (draws.size() >= limit)
            break;
        const std::optional<Digits> digits = rowDigits(row);
        if (!digits)
            continue;
        // An empty periodDate never equals wantedDate, so rows without a year fall out here.
        if (byDay && periodDate(row) != wantedDate)
            continue;
        draws.push_back({row.period, *digits});
    }
    // The first kept rows are the newest, and reversing puts them oldest first.
    std::reverse(draws.begin(), draws.end());
    return draws;
}

} // namespace zorvane
