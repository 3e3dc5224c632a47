#pragma once

// The draw tables in the form the formula evaluator reads: for every row and position the
// digit sequences the elements offer, as small integer arrays, and the cold-order prefixes as
// bit masks, and every draw as one 64-bit mask. Built for the rows a search, a verification or a
// walk predicts from (each cell already holds the look-back it needs), never for the whole
// history; immutable afterwards, so any number of threads may read it.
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

// Everything one position of one row offers, laid out so that every element's digits are a
// forward run of `sequence`, and the set of digits each element can offer as a mask.
struct RowPosition {
    static constexpr int kSums = 0;                     // sum(1), ..., sum(9)
    static constexpr int kSumsReversed = 9;             // sum(9), ..., sum(1)
    static constexpr int kNewerMinusOlder = 18;         // newerMinusOlder(1), ..., (9)
    static constexpr int kOlderMinusNewerReversed = 27; // olderMinusNewer(9), ..., (1)
    static constexpr int kHot = 36;                     // L, first entry first
    static constexpr int kHotReversed = 46;             // L, last entry first

    // Prefix unions: for an element offering digits s(1), s(2), ..., the masks of
    // {s(1)}, {s(1), s(2)}, ... one after the other. An element's run starts at:
    static constexpr int kSumsForward = 0;              // QHZ*: 9 masks, N = 1..9 all use this run
    static constexpr int kNewerMinusOlderForward = 9;   // QCZ*: 9 masks
    static constexpr int kSumsBackward = 18;            // QHZ/N: run of N masks at 18 + N(N-1)/2
    static constexpr int kOlderMinusNewerBackward = 63; // QCZ/N: run of N masks at 63 + N(N-1)/2
    static constexpr int kHotTail = 108;                // RH: 9 masks
    static constexpr int kHotBackward = 117;            // LH: 10 masks
    static constexpr int kHotForward = 127;             // the fill: 10 masks
    static constexpr int kPrefixUnionCount = 137;
    static constexpr int backwardRun(int base, int n) { return base + n * (n - 1) / 2; }

    std::array<std::uint8_t, 56> sequence{};
    std::uint8_t hotLength = 0; // entries of L (10, or 0 in rows 1..9)
    std::uint8_t lookBack = 0;  // k up to which sum(k) etc. exist: min(9, r - 1)
    std::uint8_t digit = 0;     // d[r]
    bool regular = false;       // L holds the ten digits once each and lookBack is 9
    std::array<std::uint16_t, 10> coldPrefix{}; // [N] = mask of the first N cold digits
    std::array<std::uint16_t, kPrefixUnionCount> prefixUnions{};
    // The position's digit in each of the next kAheadDraws rows: row r + a sets bit d[r + a] of
    // the kAheadBits-wide field a - 1 (no bit past the newest row). A prediction mask times
    // kAheadOnes, ANDed with it, leaves a field non-zero for each of those draws it holds.
    static constexpr int kAheadDraws = 5;
    static constexpr int kAheadBits = 11; // a spare bit per field, so fields can be tested at once
    static constexpr std::uint64_t kAheadOnes =
        1u | 1u << 11 | 1u << 22 | std::uint64_t{1} << 33 | std::uint64_t{1} << 44;
    std::uint64_t ahead = 0;
};

// A draw's five digits as one mask: position p (1 = 万) is the 10-bit field from bit 10(p - 1),
// with the bit of its digit set. A prediction packed the same way (every digit it offers set in
// the field of its position, every bit of a position it does not predict set) hits the draw
// exactly when (prediction & draw) == draw.
using DrawMask = std::uint64_t;
inline constexpr int kFieldBits = 10;
inline constexpr DrawMask fieldMask(int position) {
    return DrawMask{0x3FF} << (kFieldBits * (position - 1));
}

class CompiledHistory {
public:
    // The rows from `firstRow` (raised to 1) to the newest; a run that predicts from row s needs
    // s and later.
    explicit CompiledHistory(const HistoryTables& tables, int firstRow = 1);

    int rows() const { return m_rows; }
    int firstRow() const { return m_firstRow; }
    // Precondition: firstRow() <= row <= rows().
    const RowPosition& at(int row, int position) const {
        return m_cells[static_cast<std::size_t>((row - m_firstRow) * 5 + (position - 1))];
    }
    std::uint8_t digit(int row, int position) const { return at(row, position).digit; }
    DrawMask drawMask(int row) const {
        return m_drawMasks[static_cast<std::size_t>(row - m_firstRow)];
    }
    // The first row from which every row to the newest is regular at every position (rows() + 1
    // when the newest is not).
    int regularFrom() const { return m_regularFrom; }

    // The cells' masks again, one column per position and value, so that the block evaluator
    // (BlockPrediction.h) reads a value of many consecutive rows with a few vector loads instead
    // of one load per row. Column i < kPrefixUnionCount holds prefixUnions[i], then come
    // coldPrefix[N] and the bit of the row's digit. Every column has kColumnPadding zeros past
    // the newest row, so kColumnPadding values read from any compiled row stay inside.
    static constexpr int kColdPrefixColumn = RowPosition::kPrefixUnionCount;
    static constexpr int kDigitBitColumn = kColdPrefixColumn + 10;
    static constexpr int kColumnCount = kDigitBitColumn + 1;
    static constexpr int kColumnPadding = 32;
    // Precondition: firstRow() <= row <= rows() + 1.
    const std::uint16_t* column(int position, int index, int row) const {
        return m_columns.data() +
               (static_cast<std::size_t>((position - 1) * kColumnCount + index) * m_columnStride +
                static_cast<std::size_t>(row - m_firstRow));
    }

private:
    // The columns of the rows at indices from .. to - 1 (at most kColumnTileRows).
    static constexpr std::size_t kColumnTileRows = 32;
    void fillColumns(std::size_t from, std::size_t to);

    int m_rows = 0;
    int m_firstRow = 1;
    int m_regularFrom = 1;
    std::vector<RowPosition> m_cells;
    std::vector<DrawMask> m_drawMasks;
    std::size_t m_columnStride = 0;
    std::vector<std::uint16_t> m_columns;
};

using CompiledHistoryPtr = std::shared_ptr<const CompiledHistory>;
CompiledHistoryPtr CompileHistory(const TablesSnapshot& tables, int firstRow = 1);

} // namespace zorvane
