#pragma once

// Which draws the trend chart shows: the newest N draws, or every draw of one day. A day is the
// date of a draw's period (the game's date on its UTC+8 clock), so the last draw of a day, which
// is stamped 00:00:00 of the next day, stays on its own day. Pure functions; any thread.

#include "draws/DrawStore.h"
#include "draws/trend/TrendTable.h"
#include "platform/DateTime.h"

#include <vector>

namespace zorvane {

struct TrendRange {
    enum class Kind { NewestDraws, Day };
    Kind kind = Kind::NewestDraws;
    int count = 30; // with NewestDraws; below 1 selects nothing
    DateTime day;   // with Day: its date part

    static TrendRange newest(int count) { return {Kind::NewestDraws, count, {}}; }
    static TrendRange onDay(const DateTime& day) { return {Kind::Day, 0, day.date()}; }
};

// The draws of `range` from the draw list (newest first, as DrawStore::historyList gives it),
// oldest first. The pending row and any row whose cells are not five digits 0-9 are left out;
// so is, for a day, a row whose draw time does not say its year.
std::vector<TrendDraw> SelectTrendDraws(const std::vector<HistoryRow>& newestFirst,
                                        const TrendRange& range);

} // namespace zorvane
