#pragma once

// Made-up draws on the real timetable, for the bundled sample history, tests and the demo
// feed. The digits of a period depend only on the seed and the period, so any range of draws
// can be produced again and two producers with the same seed agree.

#include "draws/DrawStore.h"
#include "draws/Period.h"

#include <cstdint>
#include <vector>

namespace zorvane {

Digits SyntheticDigits(std::uint64_t seed, const PeriodParts& period);

// Every draw whose time lies in (fromSeconds, toSeconds], oldest first.
std::vector<LoadedDraw> SyntheticDrawsBetween(std::uint64_t seed, std::int64_t fromSeconds,
                                              std::int64_t toSeconds);

} // namespace zorvane
