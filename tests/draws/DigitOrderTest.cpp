/*
 * Checks the digit ordering helpers. CountAndOrder ranks comma-separated items by count. HotOrder
 * and ColdOrder are counting shortcuts that must rank like CountAndOrder on text listing the ten
 * digits once, followed by the draw digits.
 */
#include "draws/DigitOrder.h"

#include <gtest/gtest.h>
#include <random>

using namespace zorvane;

TEST(DigitOrder, CountAndOrderIsStableByFirstOccurrence) {
    // b appears three times, a twice and c once, so descending gives b,a,c and ascending c,a,b;
    // the trailing comma adds no empty item.
    EXPECT_EQ(CountAndOrder("b,a,b,c,a,b,", true), "b,a,c");
    EXPECT_EQ(CountAndOrder("b,a,b,c,a,b,", false), "c,a,b");
    EXPECT_EQ(CountAndOrder("x,y,z", true), "x,y,z");
    EXPECT_EQ(CountAndOrder("", true), "");
}

TEST(DigitOrder, HotOrderExample) {
    // With every digit counted once extra, 1 and 2 reach 5 and 3 reaches 3; then 0, 4, 5, 7 and 9
    // tie at 2 and keep digit order, and 6 and 8 stay at 1.
    EXPECT_EQ(HotOrder({1, 2, 3, 4, 5}, {1, 1, 2, 3, 9}, {0, 1, 2, 2, 7}), "1,2,3,0,4,5,7,9,6,8");
}

TEST(DigitOrder, ColdOrderExample) {
    const std::uint8_t window[] = {1, 1, 0};
    // Counting base, row and window in ascending order: 6 to 9 appear once, 0 and 2 to 5 twice,
    // and 1 four times.
    EXPECT_EQ(ColdOrder({1, 2, 3, 4, 5}, window), "6,7,8,9,0,2,3,4,5,1");
}

// The counting shortcut must agree with the text rule it stands for on any digits.
TEST(DigitOrder, OrdersMatchTheTextRule) {
    // The fixed seed makes the 2000 random rounds the same on every run.
    std::mt19937 rng(12345);
    auto digit = [&] { return static_cast<std::uint8_t>(rng() % 10); };
    for (int round = 0; round < 2000; ++round) {
        Digits rows[3];
        std::string hotText = "0,1,2,3,4,5,6,7,8,9,";
        for (Digits& row : rows)
            for (std::uint8_t& d : row) {
                d = digit();
                hotText += std::to_string(d) + ",";
            }
        ASSERT_EQ(HotOrder(rows[0], rows[1], rows[2]), CountAndOrder(hotText, true));

        std::uint8_t window[10];
        std::string coldText = "0,1,2,3,4,5,6,7,8,9,";
        for (std::uint8_t d : rows[0])
            coldText += std::to_string(d) + ",";
        for (std::uint8_t& d : window) {
            d = digit();
            coldText += std::to_string(d) + ",";
        }
        ASSERT_EQ(ColdOrder(rows[0], window), CountAndOrder(coldText, false));
    }
}
