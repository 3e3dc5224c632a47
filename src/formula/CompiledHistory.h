#pragma once

// The draw tables in the form the formula evaluator reads: for every row and position the
// digit sequences the elements offer, as small integer arrays, and the cold-order prefixes as
// bit masks. Built once per tables snapshot; immutable afterwards, so any number of threads may
// read it.
//
// Row r (1-based) and position p (1 = 万 ... 5 = 个). For k = 1..9 with r - k >= 1, with d[i]
// the position's digit of row i:
//   sum(k)             = (d[r-k] + d[r-k+1]) mod 10       (QHZ)
//   olderMinusNewer(k) = (d[r-k] - d[r-k+1]) mod 10       (QCZ/)
//   newerMinusOlder(k) = (d[r-k+1] - d[r-k]) mod 10       (QCZ*)
// The hot order L is the row's DrawHistory order (empty in rows 1..9); the cold prefix mask of
// N holds the first N digits of the row's PositionDigitTable entry for the position ("7," in
// rows 1..9 gives just 7).

#include "draws/DrawStore.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace zorvane {

// Everything one position of one row offers, laid out so that an element's digits are a run
// of `sequence` read forwards or backwards.
struct RowPosition {
    static constexpr int kSums = 0;             // sum(1..9)
    static constexpr int kOlderMinusNewer = 9;  // olderMinusNewer(1..9)
    static constexpr int kNewerMinusOlder = 18; // newerMinusOlder(1..9)
    static constexpr int kHot = 27;             // L, first entry first
    static constexpr int kHotReversed = 37;     // L, last entry first

    std::array<std::uint8_t, 48> sequence{};
    std::uint8_t hotLength = 0;  // entries of L (10, or 0 in rows 1..9)
    std::uint8_t lookBack = 0;   // k up to which sum(k) etc. exist: min(9, r - 1)
    std::uint8_t digit = 0;      // d[r]
    std::array<std::uint16_t, 10> coldPrefix{}; // [N] = mask of the first N cold digits
};

class CompiledHistory {
public:
    explicit CompiledHistory(const HistoryTables& tables);

    int rows() const { return m_rows; }
    const RowPosition& at(int row, int position) const {
        return m_cells[static_cast<std::size_t>((row - 1) * 5 + (position - 1))];
    }
    std::uint8_t digit(int row, int position) const { return at(row, position).digit; }

private:
    int m_rows = 0;
    std::vector<RowPosition> m_cells;
};

using CompiledHistoryPtr = std::shared_ptr<const CompiledHistory>;
CompiledHistoryPtr CompileHistory(const TablesSnapshot& tables);

} // namespace zorvane
