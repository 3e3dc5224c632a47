/*
 * Checks the draw timetable and the game-time conversions. NextDrawTime, DrawTimeOf,
 * LatestDrawAtOrBefore, FollowingDraw and IsInSlotOf must agree on 120 draws a day. TimeUtil must
 * read and write times as UTC+8 and reject impossible dates and malformed Unix text.
 */
#include "draws/DrawSchedule.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {
// Parses game time, asks for the next draw and formats the Unix result back, so each case reads as
// two clock times.
std::string nextAfter(const char* time) {
    return TimeUtil::FormatDateTime(
        TimeUtil::FromUnixTime(NextDrawTime(*TimeUtil::ParseDateTime(time))));
}
} // namespace

TEST(DrawSchedule, NextDrawTime) {
    EXPECT_EQ(nextAfter("2020-12-11 01:50:00"), "2020-12-11 01:55:00");
    EXPECT_EQ(nextAfter("2020-12-11 01:55:00"), "2020-12-11 10:00:00");
    EXPECT_EQ(nextAfter("2020-12-11 21:50:00"), "2020-12-11 22:00:00");
    EXPECT_EQ(nextAfter("2020-12-11 22:00:00"), "2020-12-11 22:05:00");
    EXPECT_EQ(nextAfter("2020-12-11 23:55:00"), "2020-12-12 00:00:00");
    EXPECT_EQ(nextAfter("2020-12-12 00:00:00"), "2020-12-12 00:05:00");
}

TEST(DrawSchedule, TimetableHas120DrawsThatChainWithNextDrawTime) {
    // Serials 1 to 119 each chain to the next; any time up to 299 s after a draw still maps to it,
    // since no two draws are less than 300 s apart.
    for (int serial = 1; serial < kDrawsPerDay; ++serial) {
        const DateTime t = DrawTimeOf(2020, 12, 11, serial);
        EXPECT_EQ(NextDrawTime(t), TimeUtil::ToUnixSeconds(DrawTimeOf(2020, 12, 11, serial + 1)))
            << serial;
        EXPECT_EQ(LatestDrawAtOrBefore(TimeUtil::ToUnixSeconds(t)).serial, serial);
        EXPECT_EQ(LatestDrawAtOrBefore(TimeUtil::ToUnixSeconds(t) + 299).serial, serial);
    }
    EXPECT_EQ(TimeUtil::FormatDateTime(DrawTimeOf(2020, 12, 11, 23)), "2020-12-11 01:55:00");
    EXPECT_EQ(TimeUtil::FormatDateTime(DrawTimeOf(2020, 12, 11, 24)), "2020-12-11 10:00:00");
    EXPECT_EQ(TimeUtil::FormatDateTime(DrawTimeOf(2020, 12, 11, 96)), "2020-12-11 22:00:00");
    // Serial 120 keeps the date it is numbered under but falls at midnight of the next day, here
    // in the next year.
    EXPECT_EQ(TimeUtil::FormatDateTime(DrawTimeOf(2020, 12, 31, 120)), "2021-01-01 00:00:00");
    const PeriodParts lastOfYear =
        LatestDrawAtOrBefore(TimeUtil::ToUnixSeconds({2021, 1, 1, 0, 3, 0}));
    // At 00:03 on 2021-01-01 the latest draw is still serial 120 of 2020-12-31, and the one after
    // it is serial 001 of 2021-01-01.
    EXPECT_EQ(lastOfYear.longForm(), "20201231120");
    EXPECT_EQ(FollowingDraw(lastOfYear).longForm(), "20210101001");
}

TEST(TimeUtil, GameTimeIsUtcPlus8) {
    EXPECT_EQ(TimeUtil::ToUnixSeconds({1970, 1, 1, 8, 0, 0}), 0);
    EXPECT_EQ(TimeUtil::FormatDateTime(TimeUtil::FromUnixTime(1607652000)), "2020-12-11 10:00:00");
    // A 13-digit value is read as milliseconds: 1607652000999 gives the same second as 1607652000.
    EXPECT_EQ(TimeUtil::FormatDateTime(*TimeUtil::FromUnixText("1607652000999")),
              "2020-12-11 10:00:00");
    EXPECT_FALSE(TimeUtil::FromUnixText("12ab"));
    EXPECT_FALSE(TimeUtil::ParseDateTime("2020-02-30 10:00:00"));
    EXPECT_FALSE(TimeUtil::ParseDateTime("2020-12-11 24:00:00"));
}

TEST(DrawSchedule, ATimeFitsTheDrawOfItsSlot) {
    struct Case {
        DateTime time;
        int serial; // of 2020-12-11
        bool fits;
    };
    // A slot runs from a draw's time up to the next draw. Serial 1 covers 00:05:00 to 00:09:59,
    // and serial 23 covers the night pause up to 09:59:59. Serial 120 of 12-11 is at 00:00 of
    // 12-12, not of 12-11.
    const Case cases[] = {
        {{2020, 12, 11, 0, 5, 0}, 1, true},   {{2020, 12, 11, 0, 9, 59}, 1, true},
        {{2020, 12, 11, 0, 10, 0}, 1, false}, {{2020, 12, 11, 9, 59, 59}, 23, true},
        {{2020, 12, 11, 10, 0, 0}, 24, true}, {{2020, 12, 11, 11, 55, 0}, 90, false},
        {{2020, 12, 12, 0, 0, 0}, 120, true}, {{2020, 12, 11, 0, 0, 0}, 120, false},
        {{2020, 12, 11, 0, 4, 59}, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInSlotOf({2020, 12, 11, c.serial}, TimeUtil::ToUnixSeconds(c.time)), c.fits)
            << TimeUtil::FormatDateTime(c.time) << " serial " << c.serial;
}
