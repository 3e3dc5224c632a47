#pragma once

// Draws between the forms the rest of the program uses (LoadedDraw, HistoryRow: display period
// without a year, digits as texts) and the archive's (long period, digits, times).

#include "archive/DrawArchive.h"
#include "draws/DrawStore.h"
#include "platform/Result.h"

#include <string_view>
#include <vector>

namespace zorvane {

// The year comes from the draw time (the 24:00 draw is stamped 00:00:00 of the next day).
// Fails, naming the draw, for a period or time that does not parse or digits that are not five
// 0-9.
Result<ArchivedDraw> ToArchivedDraw(const LoadedDraw& draw, std::string_view source,
                                    std::string_view received);
// All of them or the first failure.
Result<std::vector<ArchivedDraw>> ToArchivedDraws(const std::vector<LoadedDraw>& draws,
                                                  std::string_view source,
                                                  std::string_view received);
// The complete rows of a draw list (pending rows are left out), in the given order.
std::vector<ArchivedDraw> ArchivedFromRows(const std::vector<HistoryRow>& rows,
                                           std::string_view source, std::string_view received);

LoadedDraw ToLoadedDraw(const ArchivedDraw& draw);
std::vector<LoadedDraw> ToLoadedDraws(const std::vector<ArchivedDraw>& draws);

// The draws as draw-list rows, newest first (as the history file writer takes them).
std::vector<HistoryRow> ToHistoryRowsNewestFirst(const std::vector<ArchivedDraw>& oldestFirst);

// "1,2,3,4,5".
std::string JoinedDigits(const Digits& digits);

} // namespace zorvane
