#pragma once

// The vocabulary of the settings file, shared by every layer that reads or writes it: the
// sections named after the kind of control ("编辑框" edit boxes, "组合框" combo boxes, "选择框"
// check boxes), the check-box values, and the keys that belong to one play-type size
// ("号码个数_3").

#include <string>
#include <string_view>

namespace zorvane::settings {

inline constexpr std::string_view kEditSection = "编辑框";
inline constexpr std::string_view kComboSection = "组合框";
inline constexpr std::string_view kCheckSection = "选择框";
inline constexpr std::string_view kChecked = "真";
inline constexpr std::string_view kUnchecked = "假";

// A key of one play-type size: "每注金额_" + 3 gives "每注金额_3".
inline std::string keyFor(std::string_view prefix, int positionCount) {
    return std::string(prefix) + std::to_string(positionCount);
}

// Only the exact text "真" counts as checked.
inline bool isChecked(std::string_view value) {
    return value == kChecked;
}
inline std::string_view checkValue(bool checked) {
    return checked ? kChecked : kUnchecked;
}

} // namespace zorvane::settings
