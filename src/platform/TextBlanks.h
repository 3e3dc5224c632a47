#pragma once

// Small rules over ASCII text shared by every layer: trimming blanks at both ends and changing
// the case of ASCII letters (other bytes, GBK and UTF-8 included, pass unchanged).

#include <string>
#include <string_view>

namespace zorvane {

inline constexpr std::string_view kBlanksAndLineEnds = " \t\r\n";

// `text` without the leading and trailing characters found in `blanks`.
std::string_view trimText(std::string_view text, std::string_view blanks = kBlanksAndLineEnds);

std::string asciiLower(std::string_view text);
std::string asciiUpper(std::string_view text);

} // namespace zorvane
