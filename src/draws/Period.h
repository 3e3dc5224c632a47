#pragma once

// Period numbers of draws and the arithmetic on them. A period is a date and a serial
// "001".."120"; it travels in four text forms:
//   display   "1211-057"       (8)   the list, KnownPeriods, NextPeriod
//   table     "1211057"        (7)   DrawHistory column 1
//   long      "20201211057"    (11)  results pages, the schedule
//   long-dash "20201211-057"   (12)  the vendor data service
// Display and table forms carry no year.

#include "draws/TimeUtil.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

inline constexpr int kDrawsPerDay = 120;

// Left-pads with "0" to `width`, or keeps the rightmost `width` characters of a longer text.
std::string PadNumber(std::string_view text, std::size_t width);
std::string PadNumber(long long number, std::size_t width);

// Display form of a long, long-dash or display period; with `advance`, the display period of
// the following draw. `currentYear` dates a display period, which carries no year. Any other
// length gives "".
std::string NormalisePeriod(std::string_view period, bool advance, int currentYear);

// The display period after `period`, dated by `today` (the period's own date is not consulted).
std::string NextPeriodToday(std::string_view period, const DateTime& today);

// Table form: the display form without "-".
std::string TablePeriod(std::string_view displayPeriod);

// A period of any form taken apart, with the calendar date checked; nothing when the text is
// not a well-formed period. A display period is dated with `yearForDisplayForm`.
struct PeriodParts {
    int year = 0;
    int month = 0;
    int day = 0;
    int serial = 0;

    std::string display() const;  // 1211-057
    std::string longForm() const; // 20201211057
};
std::optional<PeriodParts> ParsePeriod(std::string_view period, int yearForDisplayForm);

// The long form as a number (20201211057): periods compare in time order by it.
std::int64_t PeriodNumber(const PeriodParts& period);

} // namespace zorvane
