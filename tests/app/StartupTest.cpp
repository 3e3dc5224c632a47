/*
 * Tests the start-up steps. ClockCheck adopts a server time text only when it is more than 20
 * seconds from the clock. ApplyStartupSettings turns stored texts into state values.
 * InitialiseData sets the quota and history target and starts one fetch. StartupThread runs off
 * the owner thread and posts one task that applies its steps in order. FixedServerTime returns a
 * fixed server time so the clock step is predictable.
 */
#include "app/Startup.h"

#include "app/VendorClient.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <thread>
#include <unistd.h>

using namespace zorvane;

TEST(ClockCheck, MoreThanTwentySecondsApartTakesTheServerTime) {
    const std::int64_t local = 1607652000;
    struct Case {
        std::string server;
        bool adjusted;
    };
    // A gap of exactly 20 seconds either way keeps the local time, while 21 adjusts it. A 13-digit
    // text is read as milliseconds, so local+5 followed by 000 is five seconds off and kept. A
    // text that is not a number is ignored.
    const Case cases[] = {
        {std::to_string(local + 20), false},        {std::to_string(local - 20), false},
        {std::to_string(local + 21), true},         {std::to_string(local - 21), true},
        {std::to_string(local + 21) + "999", true}, // 13 digits: milliseconds
        {std::to_string(local + 5) + "000", false}, {"not a time", false},
    };
    for (const Case& c : cases) {
        ManualClock clock(local);
        const ClockCheckOutcome outcome = ClockCheck(clock, c.server);
        EXPECT_EQ(outcome.adjusted, c.adjusted) << c.server;
        if (c.adjusted)
            EXPECT_NE(clock.nowSeconds(), local);
        else
            EXPECT_EQ(clock.nowSeconds(), local);
    }
    ManualClock clock(local);
    // With no server time at all, nothing is adjusted.
    EXPECT_FALSE(ClockCheck(clock, std::nullopt).adjusted);
}

TEST(ClockCheck, SystemClockKeepsAnOffsetInsteadOfChangingTheMachine) {
    SystemClock clock;
    const std::int64_t before = clock.nowSeconds();
    ASSERT_TRUE(ClockCheck(clock, std::to_string(before + 3600)).adjusted);
    // SystemClock keeps an offset: one hour ahead shows as 3,600,000 ms, with two seconds' slack
    // for the test's own run time.
    EXPECT_NEAR(static_cast<double>(clock.nowSeconds()), static_cast<double>(before + 3600), 2.0);
    EXPECT_NEAR(static_cast<double>(clock.offsetMillis()), 3600000.0, 2000.0);
}

TEST(Startup, StoredNumbersBeyondIntSaturate) {
    ManualClock clock;
    AppState state(clock);
    StartupSettings values;
    // 2147483648 is one past the int maximum and saturates to it; the large negative saturates to
    // the minimum.
    values.chasePeriods = "2147483648";
    values.numbersPerBet = "-99999999999";
    ApplyStartupSettings(state, values);
    EXPECT_EQ(state.chasePeriods, std::numeric_limits<int>::max());
    EXPECT_EQ(state.numbersPerBet, std::numeric_limits<int>::min());
}

TEST(Startup, InitialiseDataSetsQuotaAndTargetThenStartsTheFetch) {
    ManualClock clock;
    AppState state(clock);
    std::string notice;
    int fetches = 0;
    state.playType = *PlayTypeFromItem("前三");
    // The first hook receives the notice text, and the second starts the fetch.
    InitialiseData(state, {[&](const std::string& text) { notice = text; }, [&] { ++fetches; }});
    EXPECT_EQ(notice, "系统正在初始化数据，请稍后……");
    EXPECT_EQ(state.formulaQuota, 300);
    EXPECT_EQ(state.draws.historyTarget(), 30);
    EXPECT_EQ(fetches, 1);
    // Another play type gives a different quota, and empty hooks are accepted.
    state.playType = *PlayTypeFromItem("后二");
    InitialiseData(state, {});
    EXPECT_EQ(state.formulaQuota, 500);
}

namespace {
class FixedServerTime : public VendorClient {
public:
    // The base client is built from empty options; only ServerTime is replaced.
    explicit FixedServerTime(std::string time) : VendorClient({}), m_time(std::move(time)) {}
    std::optional<std::string> ServerTime() override { return m_time; }

private:
    std::string m_time;
};
} // namespace

TEST(Startup, StartupThreadRunsItsStepsInOrder) {
    ManualClock clock(1607652000);
    AppState state(clock);
    const auto dir =
        std::filesystem::temp_directory_path() / ("zorvane-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    SettingsFile settings(dir / "s.ini");
    // Item 12 gives a five-position play type, whose default bet size shows below as 7.
    settings.WriteSetting("组合框", "预测位置", "12"); // 五星
    FixedServerTime vendor(std::to_string(1607652000 + 60));

    std::vector<std::string> steps;
    StartupHooks hooks;
    hooks.clockAdjusted = [&] { steps.push_back("clock"); };
    hooks.applyToControls = [&](const StartupSettings& v) {
        steps.push_back("controls " + v.numbersPerBet);
    };
    hooks.loadDoublingSettings = [&] { steps.push_back("doubling"); };
    hooks.initialise.startFetchPass = [&] { steps.push_back("fetch"); };
    OwnerQueue owner;
    // The thread is joined before any check, so everything it posted is waiting in owner.
    std::thread([&] { StartupThread(state, settings, vendor, hooks, owner.poster()); }).join();
    // The start-up thread changed nothing of the state itself: the owner applies its values.
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(state.playType.positionCount, 0);
    // A single posted task carries every step, and running it applies them in order.
    EXPECT_EQ(owner.runPending(), 1);

    EXPECT_EQ(steps, (std::vector<std::string>{"clock", "controls 7", "doubling", "fetch"}));
    // The server was 60 seconds ahead, more than 20, so the clock moved to it.
    EXPECT_EQ(clock.nowSeconds(), 1607652060);
    EXPECT_EQ(state.attemptLabels[0], "①");
    EXPECT_EQ(state.attemptLabels[9], "⑩");
    EXPECT_EQ(state.playType.positionCount, 5);
    EXPECT_EQ(state.formulaQuota, 300);
    std::filesystem::remove_all(dir);
}
