#pragma once

// The game's daily timetable: 120 draws, every 5 minutes from 00:05 to 01:55 (serials 1-23),
// every 10 minutes from 10:00 to 22:00 (24-96) and every 5 minutes from 22:05 to 24:00
// (97-120; the 24:00 draw belongs to the day that ends).

#include "draws/Period.h"
#include "draws/TimeUtil.h"

#include <cstdint>

namespace zorvane {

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
