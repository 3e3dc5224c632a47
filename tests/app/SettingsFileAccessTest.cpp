/*
 * Checks that price and prize writes made through a SettingsFileAccess land in the settings file
 * under keys suffixed with the given number, and that they load back from a reopened file. The
 * shrink-panel toggle must store its check state and return the new window width.
 */
#include "app/SettingsFileAccess.h"

#include "app/BettingHandlers.h"
#include "app/Startup.h"
#include "app/TempDir.h"
#include "betting/DoublingSettings.h"

#include <gtest/gtest.h>

using namespace zorvane;

class SettingsFileAccessTest : public zorvane::testing::TempDirTest {};

TEST_F(SettingsFileAccessTest, DoublingSettingsSurviveInTheFile) {
    SettingsFile file(dir / "zorvane.ini");
    SettingsFileAccess access(file);
    // The numeric argument becomes the key's suffix, here _3.
    PriceTextChanged(access, 3, "2");
    PrizeTextChanged(access, 3, "970");
    EXPECT_EQ(file.ReadSetting("编辑框", "每注金额_3"), "2");

    SettingsFile reopened(dir / "zorvane.ini");
    const DoublingControls loaded = LoadDoublingSettings(SettingsFileAccess(reopened), 3, "3");
    EXPECT_EQ(loaded.price, "2");
    EXPECT_EQ(loaded.prize, "970");
}

TEST_F(SettingsFileAccessTest, ShrinkPanelStateIsStoredAndWidensTheWindow) {
    SettingsFile file(dir / "zorvane.ini");
    // Unchecking narrows 1048 to 960 and stores 假, which the start-up read takes as unchecked.
    EXPECT_EQ(ShrinkPanelClicked(file, false, 1048), 960);
    EXPECT_EQ(file.ReadSetting("选择框", "单式缩水注数"), "假");
    EXPECT_FALSE(ReadStartupSettings(file).shrinkBets);
    EXPECT_EQ(ShrinkPanelClicked(file, true, 960), 1048);
    EXPECT_EQ(file.ReadSetting("选择框", "单式缩水注数"), "真");
}
