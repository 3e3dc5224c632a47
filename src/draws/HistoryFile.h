#pragma once

// The history file: UTF-8 text, one draw a line, oldest first:
//   PERIOD<TAB>DIGITS[<TAB>TIME]
// PERIOD in long (20201211057), long-dash (20201211-057) or display form (1211-057); DIGITS as
// "1,2,3,4,5", "12345" or "1 2 3 4 5"; TIME "YYYY-MM-DD HH:MM:SS", taken from the timetable
// when missing. Blank lines and lines starting with '#' are skipped. Any bad line rejects the
// whole file with an error naming the file and the line and quoting at most 80 bytes of it:
// a malformed field, a signed or zero-padded digit cell, a time off its period's day or
// timetable slot, a draw not newer than the one before it, a period given twice.

#include "draws/DrawStore.h"
#include "draws/TimeUtil.h"
#include "platform/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// `today` dates display-form periods that come without a time: the latest year that does not
// put the draw after today.
Result<std::vector<LoadedDraw>> ParseHistoryText(std::string_view text, std::string_view fileName,
                                                 const DateTime& today);
Result<std::vector<LoadedDraw>> LoadHistoryFile(const std::filesystem::path& path,
                                                const DateTime& today);

// The complete rows of the draw list (newest first) as history-file text, oldest first, with
// long-form periods. Refuses a row with a control character in any field: a line break there
// would write a made-up draw line.
Result<std::string> FormatHistoryText(const std::vector<HistoryRow>& newestFirst);

} // namespace zorvane
