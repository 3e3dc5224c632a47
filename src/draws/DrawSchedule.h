#pragma once

// The game's daily timetable: 120 draws, every 5 minutes from 00:05 to 01:55 (serials 1-23),
// every 10 minutes from 10:00 to 22:00 (24-96) and every 5 minutes from 22:05 to 24:00
// (97-120; the 24:00 draw belongs to the day that ends).

#include "draws/Period.h"
#include "draws/TimeUtil.h"

#include <cstdint>

namespace zorvane {

// The timetable in seconds of the day: from the night's last draw (01:55) to the first day draw
// (10:00) nothing is drawn; from 10:00 to 22:00 draws come every ten minutes, otherwise every
// five.
inline constexpr int kNightDrawsEnd = 1 * 3600 + 55 * 60;
inline constexpr int kDayDrawsStart = 10 * 3600;
inline constexpr int kDayDrawsEnd = 22 * 3600;
inline constexpr int kDayDrawInterval = 600;
inline constexpr int kNightDrawInterval = 300;

// Seconds from `t` to the next draw time by the timetable alone: the gap to 10:00 in the
// morning break, else one interval.
std::int64_t SecondsToNextDraw(const DateTime& t);

// Unix seconds of the draw that follows a draw at `t`.
std::int64_t NextDrawTime(const DateTime& t);

// When the draw `serial` (1..120) of the given day takes place.
DateTime DrawTimeOf(int year, int month, int day, int serial);
DateTime DrawTimeOf(const PeriodParts& period);

// The newest draw whose time is at or before `unixSeconds`.
PeriodParts LatestDrawAtOrBefore(std::int64_t unixSeconds);

// Whether a time fits a draw: it lies in the draw's timetable slot, from its draw time up to
// the next draw's (the night gap belongs to serial 23).
bool IsInSlotOf(const PeriodParts& period, std::int64_t unixSeconds);

// The day a draw at `t` belongs to: the 24:00 draw is stamped 00:00:00 of the next day.
DateTime DrawDateOf(const DateTime& t);

// The draw after `period` (serial 120 is followed by serial 1 of the next day).
PeriodParts FollowingDraw(const PeriodParts& period);

} // namespace zorvane
