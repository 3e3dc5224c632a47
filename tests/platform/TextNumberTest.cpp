#include "platform/TextNumber.h"

#include <gtest/gtest.h>

using namespace zorvane;

TEST(TextNumber, IntegerTakesSignAndLeadingDigits) {
    const std::pair<const char*, long long> cases[] = {
        {"12", 12}, {"-7", -7}, {"+3", 3},  {"  42x", 42},
        {"abc", 0}, {"", 0},    {"3.9", 3}, {"99999999999999999999999", 9223372036854775807LL},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(toInteger(text), expected) << text;
}

TEST(TextNumber, DoubleAndShortestForm) {
    EXPECT_DOUBLE_EQ(toDouble("1.5yuan"), 1.5);
    EXPECT_DOUBLE_EQ(toDouble("x"), 0);
    EXPECT_EQ(formatShortest(70.0), "70");
    EXPECT_EQ(formatShortest(66.67), "66.67");
    EXPECT_EQ(formatShortest(0.5), "0.5");
    EXPECT_EQ(formatShortest(-2.0), "-2");
    EXPECT_EQ(formatShortest(0.1 * 3), "0.3");
    EXPECT_EQ(formatShortest(-0.0), "0");
    EXPECT_EQ(formatShortest(1e20), "100000000000000000000");
}
