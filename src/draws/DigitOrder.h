#pragma once

// Digit orders: the ten digits ordered by how often they occur in a window of draws. Hot order
// puts the most frequent first, cold order the least frequent; equal counts keep ascending
// digit order because every window is counted after a leading "0,1,...,9".

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zorvane {

using Digits = std::array<std::uint8_t, 5>;

// Counts the ","-separated tokens of `text` and returns the distinct tokens ordered by count
// (descending when `hotFirst`), equal counts in order of first occurrence, joined by ",".
std::string CountAndOrder(std::string_view text, bool hotFirst);

// Hot order of a row: its own digits and those of the two rows before it.
std::string HotOrder(const Digits& row, const Digits& previous, const Digits& beforePrevious);

// Cold order of one position at a row: the row's five digits plus that position's digit of the
// row and the rows before it (`positionWindow`, newest first, normally ten entries).
std::string ColdOrder(const Digits& row, std::span<const std::uint8_t> positionWindow);

} // namespace zorvane
