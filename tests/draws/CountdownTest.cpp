/*
 * Checks the countdown rules without a running clock. CountdownRemaining gives the seconds from
 * now to the draw after the newest row's time, and CountdownLabel formats seconds as hours,
 * minutes and seconds. PlanCountdownTick decides on each tick whether to open the next pending
 * row, clear the bet text, start a fetch or change the label. The at helper parses every time as
 * game time.
 */
#include "draws/Countdown.h"

#include "draws/TimeUtil.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {
// The parse result is dereferenced, so every time string here must be valid.
std::int64_t at(const char* time) {
    return TimeUtil::ToUnixSeconds(*TimeUtil::ParseDateTime(time));
}
} // namespace

TEST(Countdown, RemainingSecondsFollowTheThreeRegimes) {
    struct Case {
        const char* now;
        const char* last;
        std::int64_t remaining;
    };
    // The three regimes are ten-minute draws from 10:00 to 22:00, five-minute draws from 22:00 to
    // 01:55, and the pause from 01:55 to 10:00. Remaining is the next draw after last minus now,
    // never below zero: 10:07 after a 10:00 row gives 10:10 - 10:07 = 180, while 10:10:01 gives 0.
    const Case cases[] = {
        {"2020-12-11 21:55:00", "2020-12-11 21:50:00", 300},   // towards 22:00
        {"2020-12-11 22:01:00", "2020-12-11 22:00:00", 240},   // 300 s regime from 22:00
        {"2020-12-11 01:55:00", "2020-12-11 01:55:00", 29100}, // the night pause
        {"2020-12-11 09:59:59", "2020-12-11 01:55:00", 1},
        {"2020-12-11 10:00:00", "2020-12-11 01:55:00", 0}, // the 01:55 row is far in the past
        {"2020-12-11 10:07:00", "2020-12-11 10:00:00", 180},
        {"2020-12-11 10:10:01", "2020-12-11 10:00:00", 0},
        {"2020-12-11 10:10:00", "2020-12-11 10:00:00", 0},
        {"2020-12-11 10:05:00", "", 0}, // a pending row's empty time
        {"2020-12-11 00:02:00", "2020-12-11 00:00:00", 180},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountdownRemaining(at(c.now), c.last), c.remaining) << c.now << " / " << c.last;
}

TEST(Countdown, Labels) {
    EXPECT_EQ(CountdownLabel(3600), "开奖剩余时间：01:00:00");
    EXPECT_EQ(CountdownLabel(3599), "开奖剩余时间：00:59:59");
    EXPECT_EQ(CountdownLabel(59), "开奖剩余时间：00:00:59");
    // 29100 s is 8 h 5 min, the pause from 01:55 to 10:00.
    EXPECT_EQ(CountdownLabel(29100), "开奖剩余时间：08:05:00");
    EXPECT_EQ(CountdownLabel(60), "开奖剩余时间：00:01:00");
}

TEST(Countdown, DrawTimeOpensThePendingRowOnce) {
    const NewestDraw complete{"1211-024", "2020-12-11 10:00:00", false};
    // At 10:10 the draw after row 1211-024 is due, so the plan clears the bet text, opens 1211-025
    // and shows its label.
    const CountdownTickPlan open = PlanCountdownTick(at("2020-12-11 10:10:00"), complete, 2020);
    EXPECT_EQ(open.remaining, 0);
    EXPECT_TRUE(open.clearBetText);
    ASSERT_TRUE(open.openPendingRow);
    EXPECT_EQ(*open.openPendingRow, "1211-025");
    EXPECT_EQ(open.label, "1211-025期：正在开奖……");

    // With the pending row open the label stays and a fetch starts at seconds 9, 19, ...
    const NewestDraw pending{"1211-025", "", true};
    // Over seconds 0 to 29 a fetch starts at 9, 19 and 29 only, and the plan neither reopens the
    // row nor sets a label.
    for (int second = 0; second < 30; ++second) {
        const CountdownTickPlan plan =
            PlanCountdownTick(at("2020-12-11 10:10:00") + second, pending, 2020);
        EXPECT_FALSE(plan.openPendingRow);
        EXPECT_FALSE(plan.label);
        EXPECT_EQ(plan.startFetch, second % 10 == 9) << second;
    }

    // The day's last draw opens serial 001 of the next day.
    const NewestDraw last{"1231-119", "2020-12-31 23:55:00", false};
    // Serial 120 of 12-31 falls at 00:00 on 01-01, so the row after 1231-119 is still 1231-120;
    // only the row after that, 0101-001, carries the next day.
    EXPECT_EQ(PlanCountdownTick(at("2021-01-01 00:00:00"), last, 2020).openPendingRow, "1231-120");
    const NewestDraw lastOfYear{"1231-120", "2021-01-01 00:00:00", false};
    EXPECT_EQ(PlanCountdownTick(at("2021-01-01 00:05:00"), lastOfYear, 2020).openPendingRow,
              "0101-001");
}

TEST(Countdown, ResultArrivingLateRestartsTowardsTheNextDraw) {
    // The 10:00 draw is published at 10:07: its row now carries 10:00:00.
    const NewestDraw arrived{"1211-024", "2020-12-11 10:00:00", false};
    // The row's 10:00 time gives a next draw at 10:10, so at 10:07 three minutes remain.
    const CountdownTickPlan plan = PlanCountdownTick(at("2020-12-11 10:07:00"), arrived, 2020);
    EXPECT_EQ(plan.remaining, 180);
    EXPECT_EQ(plan.label, "开奖剩余时间：00:03:00");
}
