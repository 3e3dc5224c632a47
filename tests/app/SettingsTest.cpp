#include "app/Settings.h"

#include "TempDir.h"
#include "app/Startup.h"

#include <fstream>

using namespace zorvane;

class SettingsTest : public zorvane::testing::TempDirTest {
protected:
    SettingsFile settings() { return SettingsFile(dir / "zorvane.ini"); }
};

TEST_F(SettingsTest, EmptyOrMissingFileGivesTheStartupDefaults) {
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
        EXPECT_EQ(values.windowWidth, 960 + 88);
    }
}

TEST_F(SettingsTest, NumbersPerBetKeyFollowsThePlayTypeJustRead) {
    SettingsFile file = settings();
    file.WriteSetting("组合框", "预测位置", "7"); // 前三
    EXPECT_EQ(ReadStartupSettings(file).numbersPerBet, "7");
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
    EXPECT_EQ(state.chasePeriods, 0);
    EXPECT_EQ(state.playType.positionCount, 0); // no such item: no play type
    EXPECT_EQ(values.numbersPerBet, "5");
}
