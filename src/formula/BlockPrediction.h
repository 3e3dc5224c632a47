#pragma once

// One sub-formula's predictions for a block of consecutive rows at once. Each term runs over
// every row of the block before the next term starts, so a term is read once per block and the
// work per row is a few mask operations without branches on the term; the loops over the rows
// are written so that the compiler can vectorise them. The results equal PredictMask's, row by
// row.

#include "formula/CompiledFormula.h"

#include <cstdint>

namespace zorvane {

inline constexpr int kBlockRows = 32;

// The masks of `position` at rows firstRow .. firstRow + count - 1 (count <= kBlockRows, every
// cell regular); exclusion[i] is the exclusion list row i starts with and, on return, the one it
// ends with, as PredictMask's.
void PredictBlock(const CompiledHistory& history, int position, int firstRow, int count,
                  const CompiledSubFormula& sub, int numbersPerBet, ExclusionMask* exclusion,
                  std::uint16_t* masks);

} // namespace zorvane
