#include "platform/TextNumber.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

using namespace zorvane;

TEST(TextNumber, IntegerTakesSignAndLeadingDigits) {
    // Leading spaces are skipped, "3.9" stops at the point, and the overlong number saturates at
    // the largest long long.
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
    // 0.1 * 3 as a double lies slightly above 0.3, yet it prints as 0.3, so fewer digits are
    // written than an exact round trip would need.
    EXPECT_EQ(formatShortest(0.1 * 3), "0.3");
    // Negative zero prints without its sign.
    EXPECT_EQ(formatShortest(-0.0), "0");
    EXPECT_EQ(formatShortest(1e20), "100000000000000000000");
}

TEST(TextNumber, DoublesBeyondTheRangeSaturateAndTinyOnesReadAsZero) {
    constexpr double kMax = std::numeric_limits<double>::max();
    // Overflow gives the largest finite double with the sign kept. Values below the smallest
    // subnormal read as zero, while 4.9e-324 reads as that subnormal itself.
    const std::pair<const char*, double> cases[] = {
        {"1e-400", 0.0},   {"-1e-400", 0.0}, {"2.5e-330", 0.0},      {"1e400", kMax},
        {"-1e400", -kMax}, {"1e308", 1e308}, {"4.9e-324", 4.9e-324},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(toDouble(text), expected) << text;
}

TEST(TextNumber, ShortestFormOfLargeAndTinyMagnitudes) {
    EXPECT_EQ(formatShortest(1e64), "1" + std::string(64, '0'));
    EXPECT_EQ(formatShortest(-1e64), "-1" + std::string(64, '0'));
    const std::string max = formatShortest(std::numeric_limits<double>::max());
    // The largest double is written out in full: all 309 integer digits.
    EXPECT_EQ(max.size(), 309u);
    EXPECT_EQ(max.substr(0, 14), "17976931348623");
    EXPECT_EQ(formatShortest(1e-7), "0.0000001");
    const std::string tiny = formatShortest(std::numeric_limits<double>::denorm_min());
    EXPECT_TRUE(tiny.starts_with("0.000")) << tiny;
    // Enough digits are written for the smallest subnormal to read back exactly.
    EXPECT_EQ(toDouble(tiny), std::numeric_limits<double>::denorm_min());
}

TEST(TextNumber, IntSaturatesAtIntsRange) {
    // -2147483647 - 1 is the lowest int, whose positive part would not fit in an int literal.
    const std::pair<const char*, int> cases[] = {
        {"2147483647", 2147483647},           {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},     {"-2147483649", -2147483647 - 1},
        {"99999999999999999999", 2147483647}, {"12x", 12},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(toInt(text), expected) << text;
}

TEST(TextNumber, WholeNumberTakesOnlyTextsThatAreNumbers) {
    // Leading spaces, trailing text, nan, inf, a doubled sign and overflow are all refused, while
    // underflow is accepted as 0.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"70", 70.0},          {"-2.5", -2.5},          {"+3", 3.0},
        {"1e3", 1000.0},       {"1e-400", 0.0},         {"abc", std::nullopt},
        {"", std::nullopt},    {"12x", std::nullopt},   {"nan", std::nullopt},
        {"inf", std::nullopt}, {"1e400", std::nullopt}, {" 5", std::nullopt},
        {"++5", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(wholeNumber(text), expected) << text;
}
