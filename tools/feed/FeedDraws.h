#pragma once

// The draws zorvane-feed publishes: read from a history file, or made by the seeded generator
// on the real timetable. A draw is published once its time (plus the publishing delay) has
// passed on the feed's clock, so a client following the feed sees a live game.

#include "draws/DrawStore.h"
#include "draws/Period.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zorvane::feed {

struct FeedDraw {
    PeriodParts period;
    std::string numbers;  // "1,2,3,4,5"
    std::string drawTime; // "2026-12-13 10:00:00"
    std::int64_t drawSeconds = 0;
};

class FeedDraws {
public:
    static FeedDraws synthetic(std::uint64_t seed, std::int64_t publishDelaySeconds);
    // Draws of a history file (any order); draws whose period cannot be dated are left out.
    static FeedDraws fromHistory(const std::vector<LoadedDraw>& draws,
                                 std::int64_t publishDelaySeconds);

    // The published draws of one day by serial, none for a serial not (yet) drawn.
    std::vector<std::optional<FeedDraw>> dayDraws(int year, int month, int day,
                                                  std::int64_t nowSeconds) const;

    // The `count` newest published draws, oldest first.
    std::vector<FeedDraw> newest(int count, std::int64_t nowSeconds) const;

private:
    std::optional<std::uint64_t> m_seed;
    std::vector<FeedDraw> m_history; // oldest first
    std::int64_t m_publishDelay = 0;
};

} // namespace zorvane::feed
