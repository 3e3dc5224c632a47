#pragma once

// The program's number-from-text conversions: an optional sign and the leading decimal digits
// (and, for doubles, a fraction and exponent); a text with no leading number gives 0. Values
// beyond the type's range saturate instead of overflowing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

std::int64_t toInteger(std::string_view text);
// toInteger saturated to int's range (a stored "2147483648" reads as INT_MAX, not negative).
int toInt(std::string_view text);
// Beyond the double range gives +-DBL_MAX; closer to 0 than the smallest double gives 0.
double toDouble(std::string_view text);

// The whole text as a finite decimal number (optional sign, digits, fraction, exponent), or
// nothing when anything else is in it: for input that must be a number, not just start with one.
std::optional<double> wholeNumber(std::string_view text);

// Shortest decimal text that reads back as the same double, without trailing zeros or a
// trailing point ("70", "66.67", "0.5"), fifteen significant digits at most; never in exponent
// form (1e64 is "1" and 64 zeros).
std::string formatShortest(double value);

} // namespace zorvane
