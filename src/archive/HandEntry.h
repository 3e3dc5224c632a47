#pragma once

// A draw entered by hand, checked before it reaches the archive: the period in long
// (20201211057), long-dash (20201211-057) or display form (1211-057, of the latest year that
// does not put it after `now`), five digits 0-9 (12345, "1 2 3 4 5" or "1,2,3,4,5"), and the
// time on the period's own day (none: the timetable's time). A draw whose time has not come
// yet is refused. The draw is marked as entered by hand (kSourceHand).

#include "archive/DrawArchive.h"
#include "draws/TimeUtil.h"
#include "platform/Result.h"

#include <string_view>

namespace zorvane {

Result<ArchivedDraw> CheckHandEntry(std::string_view period, std::string_view digits,
                                    std::string_view time, const DateTime& now);

} // namespace zorvane
