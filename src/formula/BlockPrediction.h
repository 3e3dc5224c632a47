#pragma once

// One sub-formula's predictions for a block of consecutive rows at once. Each term runs over
// every row of the block before the next term starts, so a term is read once per block, its
// values for the rows come from the compiled history's columns in a few vector loads, and the
// work per row is mask operations without branches on the row, the completion of a filled
// prediction included. The results equal PredictMask's, row by row.

#include "formula/CompiledFormula.h"

#include <cstdint>

namespace zorvane {

inline constexpr int kBlockRows = 32;
static_assert(kBlockRows <= CompiledHistory::kColumnPadding);

// The masks of `position` at rows firstRow .. firstRow + count - 1 (1 <= count <= kBlockRows,
// every cell regular); exclusion[i] is the exclusion list row i starts with and, on return, the
// one it ends with, as PredictMask's. `exclusion` and `masks` hold kBlockRows entries; those from
// `count` on are left undefined.
void PredictBlock(const CompiledHistory& history, int position, int firstRow, int count,
                  const CompiledSubFormula& sub, int numbersPerBet, ExclusionMask* exclusion,
                  std::uint16_t* masks);

// Which of the block's masks (as PredictBlock gives them) hold the position's digit of the row
// after theirs: bit i for row firstRow + i, no bit from `count` on. Precondition: firstRow +
// count - 1 < history.rows().
std::uint32_t BlockHits(const CompiledHistory& history, int position, int firstRow, int count,
                        const std::uint16_t* masks);

} // namespace zorvane
