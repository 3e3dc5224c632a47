#pragma once

// Play types: which consecutive digit positions (1 = 万 ... 5 = 个) a prediction covers. One
// play type holds for the whole program.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

struct PlayType {
    int positionCount = 0; // 0..5
    int firstPosition = 0; // 1-based; 0 = none
    std::string playTypeName;

    friend bool operator==(const PlayType&, const PlayType&) = default;
};

struct PlayTypeItem {
    std::string_view item; // text of the 预测位置 list item
    int positionCount;
    int firstPosition;
    std::string_view playTypeName;
};

// The thirteen items of the 预测位置 list, in list order.
inline constexpr std::array<PlayTypeItem, 13> kPlayTypeItems{{
    {"个位", 1, 5, "定胆个位"},
    {"十位", 1, 4, "定胆十位"},
    {"百位", 1, 3, "定胆百位"},
    {"千位", 1, 2, "定胆千位"},
    {"万位", 1, 1, "定胆万位"},
    {"前二", 2, 1, "前二直选"},
    {"后二", 2, 4, "后二直选"},
    {"前三", 3, 1, "前三直选"},
    {"中三", 3, 2, "中三直选"},
    {"后三", 3, 3, "后三直选"},
    {"前四", 4, 1, "前四直选"},
    {"后四", 4, 2, "后四直选"},
    {"五星", 5, 1, "五星直选"},
}};

// The play type of a list index; an index outside the list gives none.
std::optional<PlayType> PlayTypeFromListIndex(long long index);
// The play type of a list item's text.
std::optional<PlayType> PlayTypeFromItem(std::string_view item);

} // namespace zorvane
