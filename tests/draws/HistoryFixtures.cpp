/*
 * Builds fixture histories. makeDraws takes SyntheticDrawsBetween's draws for the 40 days from
 * 2020-12-11 and keeps the first count of them; loadAndBuild enters the draws as an initial load
 * and builds the tables.
 */
#include "draws/HistoryFixtures.h"

#include "draws/HistoryFile.h"
#include "draws/SyntheticDraws.h"

namespace zorvane::testing {

std::vector<LoadedDraw> makeDraws(int count, std::uint64_t seed) {
    const std::int64_t start = TimeUtil::ToUnixSeconds({2020, 12, 11, 0, 0, 0});
    std::vector<LoadedDraw> draws = SyntheticDrawsBetween(seed, start, start + 40 * 86400);
    draws.resize(static_cast<std::size_t>(count));
    return draws;
}

void loadAndBuild(DrawStore& store, const std::vector<LoadedDraw>& draws) {
    EnterInitialDraws(store, draws);
    BuildHistoryTables(store);
}

} // namespace zorvane::testing
