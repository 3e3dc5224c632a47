#pragma once

// Small draw histories made in code, for the draws tests.

#include "draws/DrawStore.h"

#include <vector>

namespace zorvane::testing {

// `count` draws on the real timetable from serial 001 of 2020-12-11 on, digits from `seed`.
std::vector<LoadedDraw> makeDraws(int count, std::uint64_t seed = 7);

// A store holding `draws` (oldest first) as the initial load leaves it, tables built.
void loadAndBuild(DrawStore& store, const std::vector<LoadedDraw>& draws);

} // namespace zorvane::testing
