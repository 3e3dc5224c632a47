/*
 * Computes the smallest and largest single-bet counts for a prediction of k positions with N
 * digits each, in saturating 64-bit arithmetic. multiply, add and power clamp at the int64 limits
 * instead of overflowing. MaxBetCount mixes plain powers, a closed formula and a listed table,
 * chosen by k and N.
 */
#include "betting/BetCounts.h"

#include <array>
#include <limits>

namespace zorvane {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::int64_t multiply(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) == (b < 0) ? kMax : kMin;
    return product;
}

std::int64_t add(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? kMax : kMin;
    return sum;
}

std::int64_t power(std::int64_t base, int exponent) {
    std::int64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result = multiply(result, base);
    return result;
}

// Listed counts for N = 3 .. 10, by k = 3, 4, 5.
constexpr std::array<std::array<std::int64_t, 8>, 3> kListed{{
    {27, 56, 100, 168, 261, 376, 527, 720},
    {63, 166, 400, 728, 1476, 2388, 3333, 5040},
    {126, 464, 1200, 2778, 5514, 10528, 18089, 30240},
}};

} // namespace

std::int64_t MinBetCount(int positionCount, std::int64_t numbersPerBet) {
    if (positionCount <= 0)
        return 0;
    std::int64_t count = 1;
    for (int i = 0; i < positionCount; ++i)
        count = multiply(count, add(numbersPerBet, -i));
    return count;
}

std::int64_t MaxBetCount(int positionCount, std::int64_t numbersPerBet) {
    const std::int64_t n = numbersPerBet;
    switch (positionCount) {
    case 1:
        return n;
    case 2:
        // From 5 the formula applies: N = 5 gives 5 x 4 + 10 - 5 = 25.
        return n < 5 ? power(n, 2) : add(multiply(n, n - 1), 10 - n);
    case 3:
    case 4:
    case 5: {
        // Below this N the count is plain N^k, that is N below 4 for k = 3 and below 3 for k = 4
        // and 5; so N = 3, k = 4 reads 63 from the table.
        const std::int64_t powerBelow = positionCount == 3 ? 4 : 3;
        if (n < powerBelow)
            return power(n, positionCount);
        if (n > 10)
            return 0;
        // Row k - 3, column N - 3: k = 3, N = 5 gives 100.
        return kListed[static_cast<std::size_t>(positionCount - 3)]
                      [static_cast<std::size_t>(n - 3)];
    }
    default:
        return 0;
    }
}

} // namespace zorvane
