/*
 * Answers which draws the feed has published at a given moment, either generating them from a seed
 * or looking them up in a loaded history. The presence of m_seed selects the mode: seeded draws
 * are computed for any period on demand, while history draws are kept sorted by draw time. In both
 * modes a draw counts as published once its scheduled time plus m_publishDelay is at or before the
 * given now. Every FeedDraw takes its time fields from the schedule through makeDraw.
 */
#include "feed/FeedDraws.h"

#include "draws/DrawSchedule.h"
#include "draws/SyntheticDraws.h"

#include <algorithm>

namespace zorvane::feed {
namespace {

// The draw time comes from the timetable for the period, so a history entry's own time text is
// replaced by the scheduled one.
FeedDraw makeDraw(const PeriodParts& period, const std::string& numbers) {
    const DateTime time = DrawTimeOf(period);
    return {period, numbers, TimeUtil::FormatDateTime(time), TimeUtil::ToUnixSeconds(time)};
}

// Digits are joined with commas, one character each, so digits 3, 0, 7 give "3,0,7".
std::string syntheticNumbers(std::uint64_t seed, const PeriodParts& period) {
    std::string numbers;
    for (std::uint8_t d : SyntheticDigits(seed, period))
        numbers += (numbers.empty() ? "" : ",") + std::string(1, static_cast<char>('0' + d));
    return numbers;
}

} // namespace

FeedDraws FeedDraws::synthetic(std::uint64_t seed, std::int64_t publishDelaySeconds) {
    FeedDraws draws;
    draws.m_seed = seed;
    draws.m_publishDelay = publishDelaySeconds;
    return draws;
}

FeedDraws FeedDraws::fromHistory(const std::vector<LoadedDraw>& loaded,
                                 std::int64_t publishDelaySeconds) {
    FeedDraws draws;
    draws.m_publishDelay = publishDelaySeconds;
    for (const LoadedDraw& draw : loaded) {
        const std::optional<DateTime> time = TimeUtil::ParseDateTime(draw.drawTime);
        if (!time)
            continue;
        // The 24:00 draw carries the next day's date in its time; one second earlier is its day.
        const DateTime day = TimeUtil::FromUnixTime(TimeUtil::ToUnixSeconds(*time) - 1);
        // The period text is read against that day's year, and entries whose time or period cannot
        // be read are skipped.
        const std::optional<PeriodParts> period = ParsePeriod(draw.period, day.year);
        if (period)
            draws.m_history.push_back(makeDraw(*period, draw.numbers));
    }
    // newest() relies on this ascending order for its upper_bound search.
    std::sort(draws.m_history.begin(), draws.m_history.end(),
              [](const FeedDraw& a, const FeedDraw& b) { return a.drawSeconds < b.drawSeconds; });
    return draws;
}

std::vector<std::optional<FeedDraw>> FeedDraws::dayDraws(int year, int month, int day,
                                                         std::int64_t now) const {
    std::vector<std::optional<FeedDraw>> result(kDrawsPerDay);
    for (int serial = 1; serial <= kDrawsPerDay; ++serial) {
        const PeriodParts period{year, month, day, serial};
        // Serials are drawn in order, so the first one not yet published ends the loop and leaves
        // the rest empty.
        if (TimeUtil::ToUnixSeconds(DrawTimeOf(period)) + m_publishDelay > now)
            break;
        if (m_seed) {
            result[static_cast<std::size_t>(serial - 1)] =
                makeDraw(period, syntheticNumbers(*m_seed, period));
            continue;
        }
        // This is a linear search over the whole history for each serial.
        const auto it = std::find_if(m_history.begin(), m_history.end(), [&](const FeedDraw& d) {
            return d.period.year == year && d.period.month == month && d.period.day == day &&
                   d.period.serial == serial;
        });
        if (it != m_history.end())
            result[static_cast<std::size_t>(serial - 1)] = *it;
    }
    return result;
}

std::vector<FeedDraw> FeedDraws::newest(int count, std::int64_t now) const {
    std::vector<FeedDraw> result;
    if (count <= 0)
        return result;
    // Draws whose time is at or before this cutoff have been published.
    const std::int64_t published = now - m_publishDelay;
    if (m_seed) {
        PeriodParts period = LatestDrawAtOrBefore(published);
        for (int i = 0; i < count; ++i) {
            result.push_back(makeDraw(period, syntheticNumbers(*m_seed, period)));
            // Step back one draw: the previous serial, or serial 120 of the day before.
            if (period.serial > 1) {
                --period.serial;
            } else {
                const DateTime before =
                    TimeUtil::AddDays({period.year, period.month, period.day, 0, 0, 0}, -1);
                period = {before.year, before.month, before.day, kDrawsPerDay};
            }
        }
        // The draws were collected newest first, so reversing them gives the oldest first.
        std::reverse(result.begin(), result.end());
        return result;
    }
    auto end =
        std::upper_bound(m_history.begin(), m_history.end(), published,
                         [](std::int64_t t, const FeedDraw& d) { return t < d.drawSeconds; });
    // Takes up to count draws ending at the cutoff: asking for 5 when 3 are published yields those
    // 3.
    auto begin = end - std::min<std::ptrdiff_t>(count, end - m_history.begin());
    return {begin, end};
}

} // namespace zorvane::feed
