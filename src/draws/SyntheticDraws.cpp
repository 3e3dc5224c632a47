/*
 * Produces made-up draws that follow the real timetable. Each period's digits come from hashing
 * the seed with the period, and a range is filled by walking the timetable from one draw to the
 * next.
 */
#include "draws/SyntheticDraws.h"

#include "draws/DrawSchedule.h"

namespace zorvane {
namespace {

std::uint64_t splitMix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

Digits SyntheticDigits(std::uint64_t seed, const PeriodParts& period) {
    // Packs the period into one decimal number, e.g. 2020-12-11 serial 57 gives 202012110057, so
    // distinct periods give distinct keys while the serial stays below 10000.
    const std::uint64_t key = static_cast<std::uint64_t>(period.year) * 100000000ull +
                              static_cast<std::uint64_t>(period.month) * 1000000ull +
                              static_cast<std::uint64_t>(period.day) * 10000ull +
                              static_cast<std::uint64_t>(period.serial);
    // The key is mixed before the seed is applied, so neighbouring periods under one seed do not
    // yield related digit streams.
    std::uint64_t state = splitMix64(seed ^ splitMix64(key));
    Digits digits{};
    for (std::uint8_t& d : digits) {
        state = splitMix64(state);
        d = static_cast<std::uint8_t>(state % 10);
    }
    return digits;
}

std::vector<LoadedDraw> SyntheticDrawsBetween(std::uint64_t seed, std::int64_t fromSeconds,
                                              std::int64_t toSeconds) {
    std::vector<LoadedDraw> draws;
    if (toSeconds <= fromSeconds)
        return draws;
    // Starting after the latest draw at or before fromSeconds keeps a draw exactly at fromSeconds
    // out, matching the half-open range.
    PeriodParts period = FollowingDraw(LatestDrawAtOrBefore(fromSeconds));
    for (;;) {
        const DateTime time = DrawTimeOf(period);
        if (TimeUtil::ToUnixSeconds(time) > toSeconds)
            break;
        const Digits d = SyntheticDigits(seed, period);
        std::string numbers;
        for (std::uint8_t digit : d)
            numbers += (numbers.empty() ? "" : ",") + std::string(1, static_cast<char>('0' + digit));
        draws.push_back({period.display(), numbers, TimeUtil::FormatDateTime(time)});
        period = FollowingDraw(period);
    }
    return draws;
}

} // namespace zorvane
