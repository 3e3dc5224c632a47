/*
 * Tests for turning a list item or the five position boxes into a three-part PlayType value, and
 * for keeping ticked boxes in one unbroken run when a box is clicked. ClickPositionBox returns the
 * new boxes together with storedBoxes, and the next click is fed the returned boxes. The last test
 * covers the numbers-per-bet text chosen after a play-type change.
 */
#include "schemes/PlayTypeSelection.h"

#include <gtest/gtest.h>

using namespace zorvane;

TEST(PlayTypeSelection, ListItems) {
    EXPECT_EQ(PlayTypeFromListItem("后二"), (PlayType{2, 4, "后二直选"}));
    EXPECT_EQ(PlayTypeFromListItem("个位"), (PlayType{1, 5, "定胆个位"}));
    // An item with no matching rule gives zero count, zero position and the "nothing selected"
    // name.
    EXPECT_EQ(PlayTypeFromListItem("六星"), (PlayType{0, 0, "未选择预测项目"}));
}

TEST(PlayTypeSelection, ClicksKeepTheBoxesContiguous) {
    PositionBoxes boxes{};
    PositionClick click = ClickPositionBox(boxes, 0, true); // 万
    EXPECT_EQ(PlayTypeFromPositions(click.boxes, "x"), (PlayType{1, 1, "定位万位"}));
    // Ticking box 4 while only box 0 is set fills 1, 2 and 3 so the run has no gap; storedBoxes
    // lists the clicked box first, then the filled ones in order.
    click = ClickPositionBox(click.boxes, 4, true); // 个 fills 千 百 十
    EXPECT_EQ(click.boxes, (PositionBoxes{true, true, true, true, true}));
    EXPECT_EQ(click.storedBoxes, (std::vector<int>{4, 1, 2, 3}));
    EXPECT_EQ(PlayTypeFromPositions(click.boxes, "x"), (PlayType{5, 1, "五星直选"}));

    // Unticking a middle box clears it and every box before it, leaving only the run after it (3
    // and 4); storedBoxes records 2, then the dropped 0 and 1.
    click = ClickPositionBox(click.boxes, 2, false); // 百 off drops 万 and 千
    EXPECT_EQ(click.boxes, (PositionBoxes{false, false, false, true, true}));
    EXPECT_EQ(click.storedBoxes, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(PlayTypeFromPositions(click.boxes, "x"), (PlayType{2, 4, "后二直选"}));
}

TEST(PlayTypeSelection, NamesFromTheBoxes) {
    EXPECT_EQ(PlayTypeFromPositions({false, true, true, false, false}, "x"),
              (PlayType{2, 2, "千位百位"}));
    EXPECT_EQ(PlayTypeFromPositions({false, false, true, true, false}, "x"),
              (PlayType{2, 3, "百位十位"}));
    EXPECT_EQ(PlayTypeFromPositions({false, false, true, false, false}, "x"),
              (PlayType{1, 3, "定位百位"}));
    // Non-contiguous boxes: the first matching rule names it, the count still counts boxes.
    EXPECT_EQ(PlayTypeFromPositions({true, true, true, false, true}, "x"),
              (PlayType{4, 1, "前三直选"}));
    // With no box ticked, count and position are 0 and the second argument comes back unchanged as
    // the name.
    EXPECT_EQ(PlayTypeFromPositions({}, "后二直选"), (PlayType{0, 0, "后二直选"}));
}

TEST(PlayTypeSelection, NumbersPerBetAfterAChange) {
    // The same typed text is kept or replaced depending on the first argument: with 3 a typed 5
    // becomes 7 but 8 stays; with 2 both no text and 4 become 7; with 1 no text becomes 5 and 3
    // stays.
    EXPECT_EQ(NumbersPerBetAfterPlayTypeChange(3, "5"), "7");
    EXPECT_EQ(NumbersPerBetAfterPlayTypeChange(3, "8"), "8");
    EXPECT_EQ(NumbersPerBetAfterPlayTypeChange(2, std::nullopt), "7");
    EXPECT_EQ(NumbersPerBetAfterPlayTypeChange(2, "4"), "7");
    EXPECT_EQ(NumbersPerBetAfterPlayTypeChange(1, std::nullopt), "5");
    EXPECT_EQ(NumbersPerBetAfterPlayTypeChange(1, "3"), "3");
}
