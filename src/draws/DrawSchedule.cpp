/*
 * Turns the daily timetable into arithmetic on seconds of the day: the gap to the next draw, the
 * time of a given serial, the serial in force at a given moment, and the draw that follows. Dates
 * pass through TimeUtil's Unix conversions and AddDays, so month and year changes are handled
 * there.
 */
#include "draws/DrawSchedule.h"

namespace zorvane {

std::int64_t SecondsToNextDraw(const DateTime& t) {
    const int h = t.secondsOfDay();
    if (h >= kNightDrawsEnd && h < kDayDrawsStart)
        return kDayDrawsStart - h;
    // 22:00 itself falls outside the day range, so the gap after the 22:00 draw is five minutes.
    if (h >= kDayDrawsStart && h < kDayDrawsEnd)
        return kDayDrawInterval;
    return kNightDrawInterval;
}

std::int64_t NextDrawTime(const DateTime& t) {
    return TimeUtil::ToUnixSeconds(t) + SecondsToNextDraw(t);
}

DateTime DrawTimeOf(int year, int month, int day, int serial) {
    int minutes;
    // Minutes after midnight: serial 1 is 5 (00:05), serial 24 is 600 (10:00), serial 97 is 1325
    // (22:05) and serial 120 is 1440, the next midnight.
    if (serial <= 23)
        minutes = 5 + 5 * (serial - 1);
    else if (serial <= 96)
        minutes = 600 + 10 * (serial - 24);
    else
        minutes = 22 * 60 + 5 + 5 * (serial - 97);
    const DateTime midnight{year, month, day, 0, 0, 0};
    return TimeUtil::FromUnixTime(TimeUtil::ToUnixSeconds(midnight) + minutes * 60);
}

DateTime DrawTimeOf(const PeriodParts& period) {
    return DrawTimeOf(period.year, period.month, period.day, period.serial);
}

PeriodParts LatestDrawAtOrBefore(std::int64_t unixSeconds) {
    const DateTime now = TimeUtil::FromUnixTime(unixSeconds);
    const int h = now.secondsOfDay();
    // Before 00:05 the newest draw is the previous day's 24:00 draw.
    if (h < 5 * 60) {
        const DateTime yesterday = TimeUtil::AddDays(now, -1);
        return {yesterday.year, yesterday.month, yesterday.day, kDrawsPerDay};
    }
    int serial;
    const int minutes = h / 60;
    if (h < kDayDrawsStart)
        serial = h >= kNightDrawsEnd ? 23 : (minutes - 5) / 5 + 1;
    else if (h < 22 * 3600 + 5 * 60)
        serial = 24 + (minutes - 600) / 10;
    else
        serial = 97 + (minutes - (22 * 60 + 5)) / 5;
    return {now.year, now.month, now.day, serial};
}

bool IsInSlotOf(const PeriodParts& period, std::int64_t unixSeconds) {
    const PeriodParts slot = LatestDrawAtOrBefore(unixSeconds);
    return slot.year == period.year && slot.month == period.month && slot.day == period.day &&
           slot.serial == period.serial;
}

DateTime DrawDateOf(const DateTime& t) {
    // Only exact midnight moves back a day, which is where the 24:00 draw is stamped.
    return t.secondsOfDay() == 0 ? TimeUtil::AddDays(t.date(), -1) : t.date();
}

PeriodParts FollowingDraw(const PeriodParts& period) {
    if (period.serial < kDrawsPerDay)
        return {period.year, period.month, period.day, period.serial + 1};
    const DateTime next = TimeUtil::AddDays({period.year, period.month, period.day, 0, 0, 0}, 1);
    return {next.year, next.month, next.day, 1};
}

} // namespace zorvane
