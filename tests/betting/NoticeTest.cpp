/*
 * Checks the notice values for copy results and general messages, and the NoticeBanner that shows
 * them. show replaces the text and restarts the timer with the notice's duration. timerFired hides
 * the banner and sets the timer to zero.
 */
#include "betting/Notice.h"

#include <gtest/gtest.h>

using namespace zorvane;

TEST(Notice, CopyResultsAndOtherNotices) {
    EXPECT_EQ(CopyBetsNotice(true), (Notice{"方案复制成功", Rgb{255, 0, 0}, 2000}));
    EXPECT_EQ(CopyBetsNotice(false), (Notice{"失败：方案未复制！！！", Rgb{0, 0, 255}, 2000}));
    EXPECT_EQ(ShowNotice("注意：修改追码期数请重新搜索公式。"),
              (Notice{"注意：修改追码期数请重新搜索公式。", std::nullopt, 5000}));
    // In this case the expected rectangle keeps 8 on each side: 1048 minus 16 gives width 1032,
    // and 319 is half of 639 rounded down.
    EXPECT_EQ(NoticePlacement(1048, 639), (NoticeRect{8, 319, 1032, 40}));
}

TEST(Notice, ANewNoticeReplacesTheTextAndRestartsTheTimer) {
    NoticeBanner banner;
    EXPECT_FALSE(banner.visible());
    banner.show(CopyBetsNotice(false));
    EXPECT_EQ(banner.timerMillis(), 2000);
    banner.show(ShowNotice("注意：修改预测号码个数需重新搜索公式。"));
    EXPECT_TRUE(banner.visible());
    EXPECT_EQ(banner.text(), "注意：修改预测号码个数需重新搜索公式。");
    EXPECT_EQ(banner.colour(), (Rgb{0, 0, 255})); // ShowNotice keeps the label's colour
    EXPECT_EQ(banner.timerMillis(), 5000);
    banner.timerFired();
    EXPECT_FALSE(banner.visible());
    EXPECT_EQ(banner.timerMillis(), 0);
}
