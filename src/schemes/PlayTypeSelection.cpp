/*
 * Turns list items and the five position check boxes into PlayType values. ClickPositionBox
 * applies one click and then the contiguity rule. Checking a box fills the gap between it and the
 * checked boxes, while unchecking an inner box clears the boxes on the 万 side of it when boxes on
 * the 个 side remain. It records every box it stores. PlayTypeFromPositions names the checked set
 * by the first rule whose boxes are all on, falling back to a single-position name.
 */
#include "schemes/PlayTypeSelection.h"

#include "platform/TextNumber.h"

namespace zorvane {
namespace {

// Box indexes in 万 千 百 十 个 order, matching PositionBoxes and kPositionCaptions.
enum Box { W = 0, Q = 1, B = 2, S = 3, G = 4 };

} // namespace

PlayType PlayTypeFromListItem(std::string_view itemText) {
    // An item PlayTypeFromItem does not recognise gives a zeroed type named kNoPlayTypeName.
    return PlayTypeFromItem(itemText).value_or(PlayType{0, 0, std::string(kNoPlayTypeName)});
}

PositionClick ClickPositionBox(PositionBoxes boxes, int index, bool checked) {
    PositionClick click;
    boxes[static_cast<std::size_t>(index)] = checked;
    click.storedBoxes.push_back(index);
    // set stores only real changes, so storedBoxes lists the clicked box and then each box the
    // rule actually flipped.
    auto set = [&](int box, bool value) {
        if (boxes[static_cast<std::size_t>(box)] == value)
            return;
        boxes[static_cast<std::size_t>(box)] = value;
        click.storedBoxes.push_back(box);
    };
    auto on = [&](int box) { return boxes[static_cast<std::size_t>(box)]; };

    if (checked) {
        switch (index) {
        // The checks run in order, each enabling the next. With 个 on and 万 clicked, S, B and Q are
        // set in turn, so all five are on and storedBoxes is {0, 3, 2, 1}.
        case W:
            if (on(G))
                set(S, true);
            if (on(S))
                set(B, true);
            if (on(B))
                set(Q, true);
            break;
        case Q:
            if (on(G))
                set(S, true);
            if (on(S))
                set(B, true);
            break;
        case B:
            if (on(G))
                set(S, true);
            if (on(W))
                set(Q, true);
            break;
        case S:
            if (on(W))
                set(Q, true);
            if (on(Q))
                set(B, true);
            break;
        case G:
            if (on(W))
                set(Q, true);
            if (on(Q))
                set(B, true);
            if (on(B))
                set(S, true);
            break;
        }
    } else {
        // Unchecking keeps the 个-side segment. With all five on and 百 unchecked, 十 is still on, so
        // 万 and 千 are cleared, leaving 十 个, and storedBoxes is {2, 0, 1}.
        switch (index) {
        case Q:
            if (on(G) || on(S) || on(B))
                set(W, false);
            break;
        case B:
            if (on(G) || on(S)) {
                set(W, false);
                set(Q, false);
            }
            break;
        case S:
            if (on(G)) {
                set(W, false);
                set(Q, false);
                set(B, false);
            }
            break;
        // 万 and 个 are the ends, so unchecking either one leaves the rest contiguous.
        default:
            break;
        }
    }
    click.boxes = boxes;
    return click;
}

PlayType PlayTypeFromPositions(const PositionBoxes& boxes, std::string_view previousName) {
    PlayType type;
    // Counting down leaves firstPosition at the lowest checked index plus 1 (万 = 1).
    for (int i = 4; i >= 0; --i)
        if (boxes[static_cast<std::size_t>(i)])
            type.firstPosition = i + 1;
    for (bool b : boxes)
        type.positionCount += b ? 1 : 0;
    if (type.positionCount == 0) {
        type.playTypeName = std::string(previousName);
        return type;
    }
    struct Rule {
        std::array<int, 5> boxes;
        int count;
        std::string_view name;
    };
    // Longer rules come first, so the first match names the largest block. With 千 百 十 checked, the
    // five- and four-box rules and 前三直选 fail, so 中三直选 matches before 千位百位 is tried.
    static constexpr Rule kRules[] = {
        {{W, Q, B, S, G}, 5, "五星直选"}, {{W, Q, B, S}, 4, "前四直选"},
        {{Q, B, S, G}, 4, "后四直选"},    {{W, Q, B}, 3, "前三直选"},
        {{Q, B, S}, 3, "中三直选"},       {{B, S, G}, 3, "后三直选"},
        {{W, Q}, 2, "前二直选"},          {{Q, B}, 2, "千位百位"},
        {{B, S}, 2, "百位十位"},          {{S, G}, 2, "后二直选"},
    };
    for (const Rule& rule : kRules) {
        bool all = true;
        for (int i = 0; i < rule.count; ++i)
            all = all && boxes[static_cast<std::size_t>(rule.boxes[static_cast<std::size_t>(i)])];
        if (all) {
            type.playTypeName = std::string(rule.name);
            return type;
        }
    }
    // Reached when no rule's boxes are all checked, as with one box alone: 十 alone gives
    // firstPosition 4 and 定位十位.
    type.playTypeName =
        "定位" + std::string(kPositionCaptions[static_cast<std::size_t>(type.firstPosition - 1)]) +
        "位";
    return type;
}

std::string NumbersPerBetAfterPlayTypeChange(int positionCount,
                                             const std::optional<std::string>& stored) {
    // With two or more positions, a stored value of 5 or less, or no stored value, is raised to 7.
    // For example, "3" becomes "7" and "9" stays "9".
    if (positionCount >= 2) {
        if (toInteger(stored.value_or("")) <= 5)
            return "7";
        return *stored;
    }
    // With fewer than two positions, the stored text is returned as it is, or 5 when the key is
    // missing.
    return stored.value_or("5");
}

} // namespace zorvane
