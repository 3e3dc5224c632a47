#pragma once

// Choosing the play type: from the 预测位置 list, or from the five position check boxes (万 千
// 百 十 个), which are kept contiguous as the user clicks them. The settings writes these
// choices cause are returned for the caller to make.

#include "formula/PlayType.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zorvane {

inline constexpr std::string_view kNoPlayTypeName = "未选择预测项目";

// The check-box captions in tag order (tag 1 = 万 ... tag 5 = 个), also their settings keys
// ("万位" ...).
inline constexpr std::array<std::string_view, 5> kPositionCaptions{"万", "千", "百", "十", "个"};
inline constexpr std::array<std::string_view, 5> kPositionKeys{"万位", "千位", "百位", "十位",
                                                               "个位"};

// The play type a list item names; an unknown text gives 0 positions and "未选择预测项目".
PlayType PlayTypeFromListItem(std::string_view itemText);

using PositionBoxes = std::array<bool, 5>; // checked state of 万 千 百 十 个

// A click on box `index` (0 = 万) that leaves it `checked`: the boxes after the contiguity
// rule, and every box whose state was stored (the clicked one first, then each box the rule
// changed), in order.
struct PositionClick {
    PositionBoxes boxes{};
    std::vector<int> storedBoxes;
};
PositionClick ClickPositionBox(PositionBoxes boxes, int index, bool checked);

// The play type the boxes give; no box checked keeps `previousName`.
PlayType PlayTypeFromPositions(const PositionBoxes& boxes, std::string_view previousName);

// What the numbers-per-bet box shows after a play-type change, from the value stored under
// "号码个数_" + positionCount (none when the key is missing).
std::string NumbersPerBetAfterPlayTypeChange(int positionCount,
                                             const std::optional<std::string>& stored);

} // namespace zorvane
