/*
 * Tests the checks behind the scheme settings. The scheme-count text decides the tabs, which are
 * one overview plus one per scheme. Invalid typed values are replaced, and a value is confirmed on
 * leaving only when it changed. Confirming a new chase length rebuilds the multiplier list.
 */
#include "schemes/SchemeSettings.h"

#include <gtest/gtest.h>

using namespace zorvane;

TEST(SchemeSettings, SchemeCountBuildsTheTabs) {
    const SchemeCountChange zero = SchemeCountChanged("0");
    // "0" is out of range and replaced by "6", giving the overview plus six schemes; unreadable
    // text also counts as 6.
    EXPECT_EQ(zero.replacement, "6");
    EXPECT_EQ(zero.tabCaptions, (std::vector<std::string>{"综合", "方案1", "方案2", "方案3",
                                                          "方案4", "方案5", "方案6"}));
    const SchemeCountChange four = SchemeCountChanged("4");
    EXPECT_FALSE(four.replacement);
    EXPECT_EQ(four.tabCaptions.size(), 5u);
    EXPECT_EQ(SchemeCountChanged("abc").count, 6);
}

TEST(SchemeSettings, TypedValuesAreCheckedThenConfirmedOnLeaving) {
    EXPECT_EQ(CheckNumbersPerBetText("0", 1).replacement, "5");
    EXPECT_EQ(CheckNumbersPerBetText("-3", 3).replacement, "7");
    EXPECT_TRUE(CheckNumbersPerBetText("8", 3).store());
    EXPECT_EQ(CheckChasePeriodsText("x").replacement, "5");
    EXPECT_TRUE(CheckChasePeriodsText("4").store());

    // A confirmed value is returned only when it differs from the current one; empty text or a
    // current value of 0 confirms nothing.
    EXPECT_FALSE(NumbersPerBetConfirmed("7", 7)); // unchanged: no notice, no reset
    EXPECT_EQ(NumbersPerBetConfirmed("8", 7), 8);
    EXPECT_FALSE(NumbersPerBetConfirmed("", 7));
    EXPECT_FALSE(NumbersPerBetConfirmed("8", 0));
}

TEST(SchemeSettings, ChaseChangeRebuildsTheMultipliers) {
    const auto doubled = ChasePeriodsConfirmed("4", 3, "1", "2");
    ASSERT_TRUE(doubled);
    EXPECT_EQ(doubled->chasePeriods, 4);
    // Multipliers start at the third argument and grow by the fourth each period: 1 doubled over
    // four periods is 1, 2, 4, 8.
    EXPECT_EQ(doubled->multiplierText, "1|2|4|8");
    // With start 2 and factor 1.5 the list comes out as 2, 3, 4, 6, with no fractional parts.
    EXPECT_EQ(ChasePeriodsConfirmed("4", 3, "2", "1.5")->multiplierText, "2|3|4|6");
    EXPECT_FALSE(ChasePeriodsConfirmed("3", 3, "1", "2"));
    EXPECT_FALSE(ChasePeriodsConfirmed("4", 0, "1", "2"));
}
