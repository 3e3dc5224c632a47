#pragma once

// Draw tables for the formula tests: built from chosen digits the way the history build makes
// them, or with hand-set hot and cold orders where a test needs to steer the evaluator.

#include "draws/DrawStore.h"

#include <string>
#include <vector>

namespace zorvane::testing {

// Tables of `rows` made-up draws with real hot and cold orders (any row count, also below 30).
TablesSnapshot syntheticTables(int rows, std::uint64_t seed = 11);

// Tables from the given digit rows (oldest first), orders computed as the history build does.
TablesSnapshot tablesFromDigits(const std::vector<Digits>& rows);

// Every row gets `hotOrder` and, for every position, `coldOrder`; digits from `rows`.
TablesSnapshot tablesWithOrders(const std::vector<Digits>& rows, const std::string& hotOrder,
                                const std::string& coldOrder);

// The bundled sample history (360 draws).
TablesSnapshot sampleTables();

} // namespace zorvane::testing
