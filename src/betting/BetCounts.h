#pragma once

// How many single bets one draw of a prediction costs, at least and at most, for the profit
// table: k predicted positions with N digits each. The smallest count takes N distinct digits
// per position in falling numbers (N x (N - 1) x ... , k factors); the largest is the fixed
// table of the profit table. Results saturate instead of overflowing.

#include <cstdint>

namespace zorvane {

// N x (N - 1) x ... with k factors; N for k = 1, 0 for k <= 0.
std::int64_t MinBetCount(int positionCount, std::int64_t numbersPerBet);

// The fixed table: k = 1 gives N; k = 2 gives N^2 below 5 and N x (N - 1) + 10 - N from 5;
// k = 3, 4, 5 give N^k below 4, 3, 3, listed values up to 10 and 0 above 10; other k give 0.
std::int64_t MaxBetCount(int positionCount, std::int64_t numbersPerBet);

} // namespace zorvane
