/*
 * Covers reading start-up values from the settings file and the scheme handlers' writes to it.
 * Missing keys give defaults, and the bet-size key is chosen by the play type read first. Only the
 * exact checked text turns a box on, and odd texts reach the state as numbers. The last test
 * blocks the settings folder with a regular file and expects the handlers to keep their values in
 * memory. It expects one notice per stretch of failed writes.
 */
#include "app/Settings.h"

#include "TempDir.h"
#include "app/BettingHandlers.h"
#include "app/SchemeHandlers.h"
#include "app/Startup.h"

#include <fstream>

using namespace zorvane;

class SettingsTest : public zorvane::testing::TempDirTest {
protected:
    // Each call builds a new SettingsFile on the test folder's file.
    SettingsFile settings() { return SettingsFile(dir / "zorvane.ini"); }
};

TEST_F(SettingsTest, EmptyOrMissingFileGivesTheStartupDefaults) {
    // A missing file and an empty file must give the same defaults.
    for (bool create : {false, true}) {
        if (create)
            std::ofstream(dir / "zorvane.ini");
        const StartupSettings values = ReadStartupSettings(settings());
        EXPECT_EQ(values.schemeCount, "9");
        EXPECT_EQ(values.chasePeriods, "3");
        EXPECT_EQ(values.playTypeIndex, 0);
        EXPECT_EQ(values.formulaQuotaIndex, 0);
        EXPECT_EQ(values.numbersPerBet, "5"); // item 0 is 个位, one position
        EXPECT_TRUE(values.popupResults);
        EXPECT_TRUE(values.shrinkBets);
        // 960 plus 88 is the width with the shrink panel shown, which is on by default.
        EXPECT_EQ(values.windowWidth, 960 + 88);
    }
}

TEST_F(SettingsTest, NumbersPerBetKeyFollowsThePlayTypeJustRead) {
    SettingsFile file = settings();
    // With item 7 and no bet-size key, the default becomes 7 rather than 5.
    file.WriteSetting("组合框", "预测位置", "7"); // 前三
    EXPECT_EQ(ReadStartupSettings(file).numbersPerBet, "7");
    // Only the _3 key is read for this play type, so the _5 value has no effect.
    file.WriteSetting("编辑框", "号码个数_3", "6");
    file.WriteSetting("编辑框", "号码个数_5", "8");
    EXPECT_EQ(ReadStartupSettings(file).numbersPerBet, "6");

    ManualClock clock;
    AppState fresh(clock);
    ApplyStartupSettings(fresh, ReadStartupSettings(file));
    EXPECT_EQ(fresh.playType.playTypeName, "前三直选");
    EXPECT_EQ(fresh.numbersPerBet, 6);
    EXPECT_EQ(fresh.chasePeriods, 3);

    // Values of other play-type sizes stay as they were.
    file.WriteSetting("编辑框", "号码个数_3", "4");
    EXPECT_EQ(file.ReadSetting("编辑框", "号码个数_5"), "8");
}

TEST_F(SettingsTest, OnlyTheExactCheckedTextChecks) {
    SettingsFile file = settings();
    // 假 and 1 both read as unchecked, since neither is the exact checked text.
    file.WriteSetting("选择框", "单式缩水注数", "假");
    file.WriteSetting("选择框", "弹出开奖结果", "1");
    const StartupSettings values = ReadStartupSettings(file);
    EXPECT_FALSE(values.shrinkBets);
    EXPECT_EQ(values.windowWidth, 960);
    EXPECT_FALSE(values.popupResults);
}

TEST_F(SettingsTest, StrangeValuesReachTheStateAsTheirNumbers) {
    SettingsFile file = settings();
    file.WriteSetting("编辑框", "追码期数", "abc");
    file.WriteSetting("组合框", "预测位置", "99");
    ManualClock clock;
    AppState state(clock);
    const StartupSettings values = ReadStartupSettings(file);
    ApplyStartupSettings(state, values);
    // abc reaches the state as 0, and item 99 names no play type.
    EXPECT_EQ(state.chasePeriods, 0);
    EXPECT_EQ(state.playType.positionCount, 0); // no such item: no play type
    EXPECT_EQ(values.numbersPerBet, "5");
}

// The settings folder cannot be written (its place is taken by a regular file, which stops
// root too): the handlers go on with their values, and the user hears of it once, not once
// per write.
TEST_F(SettingsTest, AFailedWriteIsOneNoticeAndTheValuesStayInMemory) {
    // A regular file where the folder should be makes every write under it fail.
    std::ofstream(dir / "taken") << "not a folder";
    std::vector<Notice> notices;
    // The third argument collects notices; the second is left empty.
    SettingsFile file(dir / "taken" / "zorvane.ini", {},
                      [&](const Notice& notice) { notices.push_back(notice); });
    ManualClock clock;
    AppState state(clock);
    state.playType = *PlayTypeFromItem("前三");
    state.numbersPerBet = 6;
    state.chasePeriods = 3;

    // A valid 4 needs no replacement text even though its write fails.
    EXPECT_FALSE(ChasePeriodsTextChanged(file, "4").replacement);
    ChasePeriodsLostFocus(state, "4", "1", "2");
    NumbersPerBetTextChanged(state, file, "8");
    NumbersPerBetLostFocus(state, "8");
    SelectPlayTypeFromList(state, file, 1);
    EXPECT_EQ(ShrinkPanelClicked(file, false, 1048), 960);

    // All the failed writes above produce a single notice, which names the blocked path.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].text.find("设置未能保存"), std::string::npos) << notices[0].text;
    EXPECT_NE(notices[0].text.find("taken"), std::string::npos) << notices[0].text;
    EXPECT_TRUE(file.lastWriteFailed());
    EXPECT_EQ(state.chasePeriods, 4);
    EXPECT_EQ(state.multiplierList, (std::vector<std::string>{"1", "2", "4", "8"}));
    EXPECT_EQ(state.numbersPerBet, 8);
    // The values reach the state even though nothing could be saved.
    EXPECT_EQ(state.playType.playTypeName, "定胆十位");

    // Once the folder can be written again, the next write lands and a later failure is news.
    std::filesystem::remove(dir / "taken");
    std::filesystem::create_directory(dir / "taken");
    ChasePeriodsTextChanged(file, "5");
    EXPECT_FALSE(file.lastWriteFailed());
    EXPECT_EQ(file.ReadSetting("编辑框", "追码期数"), "5");
    std::filesystem::remove_all(dir / "taken");
    std::ofstream(dir / "taken") << "not a folder";
    ChasePeriodsTextChanged(file, "6");
    EXPECT_EQ(notices.size(), 2u);
}
