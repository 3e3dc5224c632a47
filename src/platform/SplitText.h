#pragma once

// Cutting a text at a one-character separator.

#include <string_view>
#include <vector>

namespace zorvane {

// The parts of `text` between `separator`s, empty parts included: "a,,b" gives "a", "" and "b",
// "" gives one empty part. The parts point into `text`.
std::vector<std::string_view> SplitText(std::string_view text, char separator);

// The parts of a list text (formulas, predictions, digit orders): as SplitText, except that a
// separator at the very end closes the last part instead of opening an empty one. "2,3," gives
// "2" and "3"; "1,,2" keeps its empty middle part; "" and "," give one empty part.
std::vector<std::string_view> SplitList(std::string_view text, char separator);

} // namespace zorvane
