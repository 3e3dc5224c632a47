#pragma once

// The program's number-from-text conversions: an optional sign and the leading decimal digits
// (and, for doubles, a fraction and exponent); a text with no leading number gives 0. Values
// beyond the type's range saturate instead of overflowing.

#include <cstdint>
#include <string>
#include <string_view>

namespace zorvane {

std::int64_t toInteger(std::string_view text);
double toDouble(std::string_view text);

// Shortest decimal text that reads back as the same double, without trailing zeros or a
// trailing point ("70", "66.67", "0.5").
std::string formatShortest(double value);

} // namespace zorvane
