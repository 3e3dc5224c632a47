#pragma once

// What one tick of the one-second countdown does, computed from the clock and the newest row
// of the draw list: the remaining seconds, the label text, and at draw time whether to open
// the pending row of the coming draw and whether to start a fetch pass. Pure: the caller owns
// the timer, the list and the threads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

inline constexpr std::string_view kCountdownInitialLabel = "开奖剩余时间：00:00:00";

// The newest row of the draw list as the countdown sees it.
struct NewestDraw {
    std::string period;   // display form
    std::string drawTime; // "" for a pending row
    bool pending = false; // digits not yet known
};

struct CountdownTickPlan {
    std::int64_t remaining = 0;       // seconds to the next draw, 0 at or past draw time
    std::optional<std::string> label; // new label text; none = leave the label as it is
    bool clearBetText = false;        // the bet list of the finished draw is stale
    bool startFetch = false;          // ask the sources for the pending draw now
    std::optional<std::string> openPendingRow; // period of the pending row to insert
};

// Seconds until the next draw at `nowSeconds`, given the time text of the newest draw ("" or
// unreadable counts as far in the past).
std::int64_t CountdownRemaining(std::int64_t nowSeconds, std::string_view newestDrawTime);

// The label for r > 0 seconds remaining.
std::string CountdownLabel(std::int64_t remaining);

// `currentYear` dates the display period when the pending period crosses into a new day.
CountdownTickPlan PlanCountdownTick(std::int64_t nowSeconds, const NewestDraw& newest,
                                    int currentYear);

} // namespace zorvane
