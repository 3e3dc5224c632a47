/*
 * Checks the period helpers against fixed examples. The examples cover padding a serial to a
 * width, turning short or long period texts into the month-day-serial display form (optionally
 * advanced to the next draw), building the next period from a given date, and parsing that accepts
 * or rejects each form. Every test calls the functions directly with literal inputs and a fixed
 * year, so the tests share no state.
 */
#include "draws/Period.h"

#include <gtest/gtest.h>

using namespace zorvane;

TEST(Period, PadNumber) {
    EXPECT_EQ(PadNumber("7", 3), "007");
    // A text longer than the width keeps its last digits: 1234 at width 3 gives 234.
    EXPECT_EQ(PadNumber("1234", 3), "234");
    EXPECT_EQ(PadNumber("120", 3), "120");
    EXPECT_EQ(PadNumber(5, 2), "05");
}

TEST(Period, NormalisePeriod) {
    struct Case {
        const char* period;
        bool advance;
        const char* expected;
    };
    const Case cases[] = {
        {"20201211057", false, "1211-057"},
        {"20201211057", true, "1211-058"},
        {"20201231120", true, "0101-001"},
        {"20201211-119", true, "1211-120"},
        {"20201211-120", false, "1211-120"},
        {"1231-120", true, "0101-001"},
        {"1211-057", true, "1211-058"},
        {"0228-120", true, "0301-001"}, // 2026 is not a leap year
        {"20200228120", true, "0229-001"},
        {"201211057", true, ""},
        {"", false, ""},
        {"1211-abc", true, "1211-001"}, // a non-numeric serial reads as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalisePeriod(c.period, c.advance, 2026), c.expected)
            << c.period << " " << c.advance;
}

TEST(Period, NextPeriodTodayIgnoresThePeriodsOwnDate) {
    const DateTime today{2026, 12, 31, 15, 0, 0};
    // The expected periods take their month and day from today, 12-31, not from the period; serial
    // 120 advances to the first serial of the following day, 0101-001.
    EXPECT_EQ(NextPeriodToday("0101-057", today), "1231-058");
    EXPECT_EQ(NextPeriodToday("0505-120", today), "0101-001");
    EXPECT_EQ(NextPeriodToday("20200505119", today), "1231-120");
}

TEST(Period, ParsePeriodChecksEveryForm) {
    auto parts = ParsePeriod("20201211-057", 0);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->display(), "1211-057");
    EXPECT_EQ(parts->longForm(), "20201211057");
    EXPECT_EQ(ParsePeriod("1211-057", 2019)->longForm(), "20191211057");
    for (const char* bad : {"20201311057", "20201211000", "20201211121", "1211057", "2020121105x",
                            "20201211_057", "0229-001"})
        EXPECT_FALSE(ParsePeriod(bad, 2021)) << bad;
}
