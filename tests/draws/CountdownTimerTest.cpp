/*
 * Drives CountdownTimer over a DrawStore of 40 built draws with a ManualClock, recording each hook
 * call: labels set, bet-text clears, fetch passes and bet files deleted. One test walks from a
 * countdown through opening the pending row and fetching while it waits, then restarts after the
 * draw is appended. The other test checks that an empty store triggers no hook.
 */
#include "draws/CountdownTimer.h"

#include "HistoryFixtures.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

class CountdownTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        zorvane::testing::loadAndBuild(store,
                                       zorvane::testing::makeDraws(40)); // newest 1211-040 at 12:40
        // The hooks only record calls, so the tests check counts and arguments instead of side
        // effects.
        hooks.setLabel = [this](const std::string& l) { labels.push_back(l); };
        hooks.clearBetText = [this] { ++clears; };
        hooks.startFetchPass = [this] { ++fetches; };
        hooks.deleteBetFile = [this](const std::filesystem::path& p) { deleted.push_back(p); };
    }
    // Sets the manual clock to the given time on 2020-12-11; the timer reads it on each
    // CountdownTick.
    void at(int hour, int minute, int second) {
        clock.adjustTo(TimeUtil::ToUnixSeconds({2020, 12, 11, hour, minute, second}));
    }

    ManualClock clock;
    TimeUtil time{clock};
    DrawStore store;
    CountdownHooks hooks;
    std::vector<std::string> labels;
    int clears = 0;
    int fetches = 0;
    std::vector<std::filesystem::path> deleted;
};

} // namespace

TEST_F(CountdownTimerTest, CountsDownThenOpensThePendingRowAndFetchesAtSecondNine) {
    CountdownTimer timer(store, time, "/data", hooks);
    // Before the first tick the label shows zero time.
    EXPECT_EQ(timer.label(), "开奖剩余时间：00:00:00");
    at(12, 45, 30);
    timer.CountdownTick();
    // The newest row is at 12:40, so the next draw is 12:50, 4 min 30 s after 12:45:30.
    EXPECT_EQ(timer.label(), "开奖剩余时间：00:04:30");
    EXPECT_EQ(clears, 0);

    at(12, 50, 0);
    timer.CountdownTick();
    EXPECT_EQ(timer.label(), "1211-041期：正在开奖……");
    EXPECT_TRUE(store.newestRow()->pending());
    EXPECT_EQ(store.newestRow()->period, "1211-041");
    // The bet file of the opened period is named under the data folder from its long date and
    // serial.
    EXPECT_EQ(deleted, (std::vector<std::filesystem::path>{"/data/Zorvane_20201211-041.txt"}));
    EXPECT_EQ(fetches, 0);

    // While pending: a pass at seconds 9, 19, ... only; the label stays.
    for (int s = 1; s <= 20; ++s) {
        at(12, 50, s);
        timer.CountdownTick();
    }
    // Ticks at 12:50:01 to 12:50:20 reach seconds 9 and 19, so there are two fetches. The bet text
    // was cleared once on opening and on each of the 20 pending ticks, 21 in all. Only two labels
    // were set: the countdown and the opening label.
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(clears, 21);
    EXPECT_EQ(store.historyRowCount(), 41u) << "one pending row only";
    EXPECT_EQ(labels.size(), 2u);

    // The draw arrives at 12:50:25: the countdown restarts towards 13:00.
    ASSERT_TRUE(AppendDraw(store, "1211-041", "1,2,3,4,5", "2020-12-11 12:50:00"));
    at(12, 50, 25);
    timer.CountdownTick();
    // From 12:50:25 to the next draw at 13:00 is 575 s, 00:09:35.
    EXPECT_EQ(timer.label(), "开奖剩余时间：00:09:35");
}

TEST_F(CountdownTimerTest, AnEmptyListLeavesEverythingAlone) {
    DrawStore empty;
    CountdownTimer timer(empty, time, "/data", hooks);
    // Second 9 would start a fetch if a pending row existed; with no rows nothing is opened.
    at(12, 50, 9);
    timer.CountdownTick();
    EXPECT_EQ(empty.historyRowCount(), 0u);
    EXPECT_TRUE(labels.empty());
    EXPECT_EQ(fetches, 0);
}
