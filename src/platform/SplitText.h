#pragma once

// Cutting a text at a one-character separator.

#include <string_view>
#include <vector>

namespace zorvane {

// The parts of `text` between `separator`s, empty parts included: "a,,b" gives "a", "" and "b",
// "" gives one empty part. The parts point into `text`.
std::vector<std::string_view> SplitText(std::string_view text, char separator);

} // namespace zorvane
