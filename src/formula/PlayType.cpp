/*
 * Maps a 预测位置 list index or item text to a PlayType by copying the matching kPlayTypeItems entry,
 * its name into an owned string; no match gives none.
 */
#include "formula/PlayType.h"

namespace zorvane {
namespace {

PlayType fromItem(const PlayTypeItem& item) {
    return {item.positionCount, item.firstPosition, std::string(item.playTypeName)};
}

} // namespace

std::optional<PlayType> PlayTypeFromListIndex(long long index) {
    if (index < 0 || index >= static_cast<long long>(kPlayTypeItems.size()))
        return std::nullopt;
    return fromItem(kPlayTypeItems[static_cast<std::size_t>(index)]);
}

std::optional<PlayType> PlayTypeFromItem(std::string_view item) {
    for (const PlayTypeItem& entry : kPlayTypeItems)
        if (entry.item == item)
            return fromItem(entry);
    return std::nullopt;
}

} // namespace zorvane
