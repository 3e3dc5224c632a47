#pragma once

// The integrity check of a draw history over a range of days: the periods each day lacks
// against the timetable (only draws due by `now`), periods given more than once, digits that
// are not five digits 0-9, and times that do not fit their period's timetable slot. It reads
// draws as they stand, so that it can look at a file the history reader would refuse as a whole
// (CheckedDrawsOfText) as well as at the archive.

#include "archive/DrawArchive.h"
#include "draws/TimeUtil.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// A draw as given: the period parsed (nothing when it does not parse), the digits and the time as
// texts.
struct CheckedDraw {
    std::string periodText;
    std::optional<PeriodParts> period;
    std::string digits; // "12345" or "1,2,3,4,5"
    std::string time;   // "" when none was given
    int line = 0;       // where it stood in a file; 0 for the archive
};

struct IntegrityReport {
    DateTime firstDay;
    DateTime lastDay;
    int expected = 0; // draws due in the range
    int present = 0;  // distinct periods found in the range
    struct DayGaps {
        DateTime day;
        std::vector<int> serials;
    };
    std::vector<DayGaps> missing;
    std::vector<std::vector<CheckedDraw>> duplicates; // each: every draw of one period
    std::vector<CheckedDraw> badDigits;
    std::vector<CheckedDraw> badTimes;
    std::vector<CheckedDraw> badPeriods; // lines whose period does not parse (files only)

    bool clean() const {
        return missing.empty() && duplicates.empty() && badDigits.empty() && badTimes.empty() &&
               badPeriods.empty();
    }
};

IntegrityReport CheckIntegrity(const std::vector<CheckedDraw>& draws, const DateTime& firstDay,
                               const DateTime& lastDay, std::int64_t nowSeconds);

// The report as readable text, one finding a line, runs of missing serials shortened (001-023).
std::string FormatIntegrityReport(const IntegrityReport& report);

// Every draw line of a history file or CSV, read leniently: fields split at tabs (or, without a
// tab, at commas outside quotes, the first being the period and a last field with ":" the
// time). A display period takes the year of its time, else `yearWithoutTime`.
std::vector<CheckedDraw> CheckedDrawsOfText(std::string_view text, int yearWithoutTime);
std::vector<CheckedDraw> CheckedDrawsOfArchive(const std::vector<ArchivedDraw>& draws);

} // namespace zorvane
