// What the feed publishes, from a history file and from the generator (no socket needed).

#include "draws/HistoryFile.h"
#include "feed/FeedServer.h"

#include <gtest/gtest.h>

using namespace zorvane;

// The file's draws are published only as the clock passes their draw times. At 12:00:30 on 10
// December draw 036 is out and 037 is an empty cell, while the page for the 9th has no empty cell
// at all.
TEST(FeedDraws, AHistoryFileIsPublishedAsItsDrawTimesPass) {
    ManualClock clock(TimeUtil::ToUnixSeconds({2026, 12, 10, 12, 0, 30}));
    auto loaded = LoadHistoryFile(SAMPLE_HISTORY, TimeUtil(clock).now());
    ASSERT_TRUE(loaded) << loaded.error();
    feed::FeedServer server(feed::FeedDraws::fromHistory(loaded.value(), 0), clock);

    const std::string today = server.dayPage(2026, 12, 10);
    EXPECT_NE(today.find("data-win-number='4 9 1 2 4' data-period=\"261210036\""),
              std::string::npos);
    EXPECT_NE(today.find("data-win-number='' data-period=\"261210037\""), std::string::npos);
    const std::string earlier = server.dayPage(2026, 12, 9);
    EXPECT_EQ(earlier.find("data-win-number=''"), std::string::npos) << "a past day is complete";

    // hqsl sets how many of the newest published draws come back, joined by '%': 2 gives 035 and
    // 036. Another cpmc or a count that is not a number gives an empty reply.
    EXPECT_EQ(
        server.vendorReply("hqsjxl=caipiao|cpmc=zrvq|hqsl=2|"),
        "20261210035|1,1,3,9,7|2026-12-10 11:50:00%20261210036|4,9,1,2,4|2026-12-10 12:00:00");
    EXPECT_EQ(server.vendorReply("hqsjxl=caipiao|cpmc=other|hqsl=2|"), "");
    EXPECT_EQ(server.vendorReply("hqsjxl=caipiao|cpmc=zrvq|hqsl=x|"), "");

    // Past the file's last draw nothing newer appears, so the newest draw is still 1210-120, dated
    // 00:00 on the 11th.
    clock.adjustTo(TimeUtil::ToUnixSeconds({2026, 12, 12, 0, 0, 0})); // past the file's end
    EXPECT_EQ(server.vendorReply("hqsjxl=caipiao|cpmc=zrvq|hqsl=1|"),
              "20261210120|8,2,4,4,7|2026-12-11 00:00:00");
}

// The generator here has a 30 s publishing delay. Draw 024 at 10:00:00 is missing at 10:00:20 and
// present 10 s later, at 10:00:30.
TEST(FeedDraws, GeneratedDrawsAppearAfterThePublishingDelay) {
    ManualClock clock(TimeUtil::ToUnixSeconds({2026, 12, 13, 10, 0, 20}));
    feed::FeedServer server(feed::FeedDraws::synthetic(1, 30), clock);
    EXPECT_EQ(server.vendorReply("hqsjxl=caipiao|cpmc=zrvq|hqsl=1|").substr(0, 11), "20261213023");
    clock.advance(10);
    EXPECT_EQ(server.vendorReply("hqsjxl=caipiao|cpmc=zrvq|hqsl=1|").substr(0, 11), "20261213024");
    // Across midnight, newest first: 1213-001 follows 1212-120.
    clock.adjustTo(TimeUtil::ToUnixSeconds({2026, 12, 13, 0, 5, 30}));
    // At 00:05:30, 1213-001 (drawn at 00:05:00) has just passed its delay, so the two newest are
    // 1212-120 and 1213-001.
    const std::string two = server.vendorReply("hqsjxl=caipiao|cpmc=zrvq|hqsl=2|");
    EXPECT_EQ(two.substr(0, 11), "20261212120");
    EXPECT_EQ(two.substr(two.find('%') + 1, 11), "20261213001");
}
