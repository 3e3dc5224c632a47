// The draw sources over a real loopback socket against the feed server, started and stopped
// by each test on 127.0.0.1. Feed and client share one manual clock.

#include "app/Startup.h"
#include "app/VendorClient.h"
#include "draws/CountdownTimer.h"
#include "draws/DrawSchedule.h"
#include "draws/FetchPass.h"
#include "draws/SyntheticDraws.h"
#include "draws/VendorSource.h"
#include "feed/FeedServer.h"
#include "platform/CurlTransport.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// The same seed drives the feed and syntheticNumbers, so expected digits match what the feed
// serves.
constexpr std::uint64_t kSeed = 5;

std::int64_t at(int day, int hour, int minute, int second) {
    return TimeUtil::ToUnixSeconds({2026, 12, day, hour, minute, second});
}

std::string digitsOf(const HistoryRow& row) {
    std::string text;
    for (const std::string& d : row.digits)
        text += (text.empty() ? "" : ",") + d;
    return text;
}

// Rebuilds a draw's digits from the generator and seed the feed uses, in the comma-joined form
// digitsOf produces for a row.
std::string syntheticNumbers(int day, int serial) {
    std::string text;
    for (std::uint8_t d : SyntheticDigits(kSeed, {2026, 12, day, serial}))
        text += (text.empty() ? "" : ",") + std::string(1, static_cast<char>('0' + d));
    return text;
}

std::string header(const feed::SeenRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.headers)
        if (key == name)
            return value;
    return "<none>";
}

class LiveFeedTest : public ::testing::Test {
protected:
    // 10:10:30 on 13 December: today's draws 001..025 are out.
    explicit LiveFeedTest(std::int64_t publishDelay = 0)
        : clock(at(13, 10, 10, 30)),
          server(feed::FeedDraws::synthetic(kSeed, publishDelay), clock) {}
    // start() returning 0 counts as failure. The site address depends on the running server's base
    // URL, so it is set here, after start().
    void SetUp() override {
        ASSERT_NE(server.start(), 0);
        site = {server.baseUrl(), std::chrono::milliseconds(3000)};
    }
    void TearDown() override { server.stop(); }

    bool fetchPage(std::string* problem = nullptr) {
        return FetchFromResultsPage(store, http, site, time, first, {}, problem);
    }
    // After the initial load and table build, first is cleared, so later fetches run in update
    // mode.
    void loadAndBuild() {
        ASSERT_TRUE(fetchPage());
        ASSERT_EQ(BuildHistoryTables(store).status, BuildOutcome::Status::Built);
        first = false;
    }
    // The countdown at `seconds`: opens the pending row at draw time.
    void tickAt(std::int64_t seconds) {
        // The clock moves first, so the countdown sees the new time when it opens the pending row.
        clock.adjustTo(seconds);
        CountdownTimer(store, time, "/nonexistent", {}).CountdownTick();
    }

    ManualClock clock;
    TimeUtil time{clock};
    feed::FeedServer server;
    CurlTransport transport;
    HttpClient http{transport};
    ResultsPageSite site;
    DrawStore store;
    bool first = false;
};

class DelayedFeedTest : public LiveFeedTest {
protected:
    // A 30 s publishing delay: each draw reaches the feed 30 s after its draw time.
    DelayedFeedTest() : LiveFeedTest(30) {}
};

} // namespace

TEST_F(LiveFeedTest, InitialLoadTakesTodayThenYesterdayInReverse) {
    // At 10:10:30 today's 25 draws plus yesterday's 120 give 145 rows, newest first. Yesterday's
    // draw 120 falls at 00:00 on the 13th.
    ASSERT_TRUE(fetchPage());
    EXPECT_TRUE(first);
    const std::vector<HistoryRow> list = store.historyList();
    ASSERT_EQ(list.size(), 145u);
    EXPECT_EQ(list[0].period, "1213-025");
    EXPECT_EQ(list[0].drawTime, "2026-12-13 10:10:00");
    EXPECT_EQ(list[24].period, "1213-001");
    EXPECT_EQ(list[24].drawTime, "2026-12-13 00:05:00");
    EXPECT_EQ(list[25].period, "1212-120");
    EXPECT_EQ(list[25].drawTime, "2026-12-13 00:00:00");
    EXPECT_EQ(list[144].period, "1212-001");
    EXPECT_EQ(list[144].drawTime, "2026-12-12 00:05:00");
    // Each row's draw time must equal NextDrawTime of the older row after it, so the list has no
    // gap, not even across midnight.
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        ASSERT_EQ(TimeUtil::ToUnixSeconds(*TimeUtil::ParseDateTime(list[i].drawTime)),
                  NextDrawTime(*TimeUtil::ParseDateTime(list[i + 1].drawTime)))
            << "row " << i;
    EXPECT_EQ(digitsOf(list[0]), syntheticNumbers(13, 25));
    EXPECT_EQ(digitsOf(list[144]), syntheticNumbers(12, 1));

    // The fixed header block, unchanged, with the page as Referer and the fixed cookie.
    const auto seen = server.seenRequests();
    // Exactly two requests: today's page, then yesterday's dated page, 20261212.html.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/award/zrvq/");
    EXPECT_EQ(seen[1].path, "/award/zrvq/20261212.html");
    EXPECT_EQ(header(seen[0], "User-Agent"),
              "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like "
              "Gecko) Chrome/45.0.2454.101 Safari/537.36");
    EXPECT_EQ(header(seen[0], "Accept"),
              "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,*/*;q=0.8");
    EXPECT_EQ(header(seen[0], "Accept-Encoding"), "gzip, deflate");
    EXPECT_EQ(header(seen[0], "Accept-Language"), "zh-CN,zh;q=0.8");
    EXPECT_EQ(header(seen[0], "Upgrade-Insecure-Requests"), "1");
    EXPECT_EQ(header(seen[0], "Cookie"), "1");
    EXPECT_EQ(header(seen[0], "Referer"), server.baseUrl() + "/award/zrvq/");
}

TEST_F(LiveFeedTest, ThirtyDrawsTodayLeaveYesterdayUnread) {
    // At 12:00:30 today's 36 draws already reach the history target, so yesterday's page is never
    // requested.
    clock.adjustTo(at(13, 12, 0, 30)); // 001..036
    ASSERT_TRUE(fetchPage());
    const std::vector<HistoryRow> list = store.historyList();
    ASSERT_EQ(list.size(), 36u);
    EXPECT_EQ(list.back().period, "1213-001");
    EXPECT_EQ(list.back().drawTime, "2026-12-13 00:05:00");
    EXPECT_EQ(server.seenRequests().size(), 1u);
}

TEST_F(DelayedFeedTest, UpdateModePicksUpTheNewDrawWhenItIsPublished) {
    loadAndBuild(); // 10:10:30: 001..025 are out, 30 s after their draw times
    // With the delay, draw 026 at 10:20:00 appears on the page only at 10:20:30. At 10:20:19 the
    // fetch must fail and keep the row pending, and at 10:20:39 it fills the row.
    tickAt(at(13, 10, 20, 0));
    ASSERT_EQ(store.newestRow()->period, "1213-026");
    ASSERT_TRUE(store.newestRow()->pending());

    clock.adjustTo(at(13, 10, 20, 19));
    std::string problem;
    EXPECT_FALSE(fetchPage(&problem));
    EXPECT_EQ(problem, "draw 1213-026 not on the page yet");
    EXPECT_TRUE(store.newestRow()->pending());

    clock.adjustTo(at(13, 10, 20, 39));
    ASSERT_TRUE(fetchPage());
    EXPECT_FALSE(first);
    const HistoryRow newest = *store.newestRow();
    EXPECT_EQ(newest.period, "1213-026");
    EXPECT_EQ(digitsOf(newest), syntheticNumbers(13, 26));
    EXPECT_EQ(newest.drawTime, "2026-12-13 10:20:00");
    // The 145 loaded rows plus draw 026 make 146.
    EXPECT_EQ(store.tables()->rows(), 146);
}

TEST_F(LiveFeedTest, GzipAndBothCharsetsDecode) {
    // Each charset loads into a fresh store and flag, so a pass cannot lean on the rows of the one
    // before.
    for (const char* charset : {"utf-8", "gbk"}) {
        DrawStore fresh;
        bool freshFirst = false;
        server.setFaults({.gzip = true, .charset = charset});
        ASSERT_TRUE(FetchFromResultsPage(fresh, http, site, time, freshFirst)) << charset;
        EXPECT_EQ(fresh.historyRowCount(), 145u) << charset;
    }
}

TEST_F(LiveFeedTest, ATimeOutLosesNothingAndTheNextAttemptLoads) {
    // The server waits 5 s while the client allows 200 ms. The fetch must give up well under 3 s,
    // name the time-out, store nothing, and the next attempt must load all 145 rows.
    server.setFaults({.delay = std::chrono::milliseconds(5000)});
    site.timeout = std::chrono::milliseconds(200);
    std::string problem;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(fetchPage(&problem));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_NE(problem.find("timed out"), std::string::npos) << problem;
    EXPECT_EQ(store.historyRowCount(), 0u);
    server.setFaults({});
    EXPECT_TRUE(fetchPage());
    EXPECT_EQ(store.historyRowCount(), 145u);
}

TEST_F(LiveFeedTest, ABrokenGzipStreamGivesNoHalfLoadedHistory) {
    // A truncated stream can still decode to part of the table, so the whole page must be refused
    // rather than loaded with holes. In update mode the pending row must outlast the failure and
    // be filled by the next good page.
    server.setFaults({.gzip = true, .truncateGzip = true});
    std::string problem;
    EXPECT_FALSE(fetchPage(&problem)); // the prefix holds part of the table: no history with holes
    EXPECT_NE(problem.find("gzip stream broke off"), std::string::npos) << problem;
    EXPECT_EQ(store.historyRowCount(), 0u);
    server.setFaults({});
    loadAndBuild();

    tickAt(at(13, 10, 20, 9));
    server.setFaults({.gzip = true, .truncateGzip = true});
    EXPECT_FALSE(fetchPage());
    EXPECT_TRUE(store.newestRow()->pending());
    server.setFaults({});
    EXPECT_TRUE(fetchPage());
    EXPECT_EQ(digitsOf(*store.newestRow()), syntheticNumbers(13, 26));
    EXPECT_EQ(store.tables()->rows(), 146);
}

TEST_F(LiveFeedTest, APageThatNoLongerMatchesIsNoDraw) {
    // In update mode a page with no draw table leaves the pending row open and the tables at 145
    // rows.
    server.setFaults({.garbagePage = true});
    std::string problem;
    EXPECT_FALSE(fetchPage(&problem));
    EXPECT_NE(problem.find("no draw table"), std::string::npos) << problem;
    EXPECT_EQ(store.historyRowCount(), 0u);
    server.setFaults({});
    loadAndBuild();
    tickAt(at(13, 10, 20, 9));
    server.setFaults({.garbagePage = true});
    EXPECT_FALSE(fetchPage());
    EXPECT_TRUE(store.newestRow()->pending());
    EXPECT_EQ(store.tables()->rows(), 145);
}

TEST_F(LiveFeedTest, TheVendorServiceInBothModesAndItsServerTime) {
    VendorOptions options;
    options.vendorUrl = server.baseUrl();
    VendorClient vendor(options, &http, std::chrono::milliseconds(3000));
    // A target of 50 at 10:10:30 takes today's 25 and yesterday's 120 down to 096, that is 120 -
    // 24. The request body carries hqsl=50.
    store.setHistoryTarget(50);
    ASSERT_TRUE(FetchFromVendor(store, vendor, time, first));
    auto list = store.historyList();
    ASSERT_EQ(list.size(), 50u);
    EXPECT_EQ(list[0].period, "1213-025");
    EXPECT_EQ(list[0].drawTime, "2026-12-13 10:10:00");
    EXPECT_EQ(list[49].period, "1212-096");
    EXPECT_EQ(server.seenRequests().at(0).body, "hqsjxl=caipiao|cpmc=zrvq|hqsl=50|");
    ASSERT_EQ(BuildHistoryTables(store).status, BuildOutcome::Status::Built);

    tickAt(at(13, 10, 20, 9));
    first = false;
    ASSERT_TRUE(FetchFromVendor(store, vendor, time, first));
    EXPECT_EQ(digitsOf(*store.newestRow()), syntheticNumbers(13, 26));
    EXPECT_EQ(store.newestRow()->drawTime, "2026-12-13 10:20:00");

    // The server time sets a clock that is far off.
    ASSERT_EQ(vendor.ServerTime(), std::to_string(at(13, 10, 20, 9)));
    ManualClock local(at(13, 9, 0, 0));
    EXPECT_TRUE(ClockCheck(local, vendor.ServerTime()).adjusted);
    EXPECT_EQ(local.nowSeconds(), at(13, 10, 20, 9));
}

TEST_F(LiveFeedTest, TheMidnightDrawIsFetchedFromItsOwnDaysPage) {
    // At 23:57 the newest draw is 1213-119. The tick at 00:00:09 on the 14th opens 1213-120, dated
    // on the 14th, yet its digits must be read from the page of the 13th.
    clock.adjustTo(at(13, 23, 57, 0)); // newest 1213-119 at 23:55
    loadAndBuild();
    tickAt(at(14, 0, 0, 9));
    ASSERT_EQ(store.newestRow()->period, "1213-120");
    ASSERT_TRUE(fetchPage());
    EXPECT_EQ(digitsOf(*store.newestRow()), syntheticNumbers(13, 120));
    EXPECT_EQ(store.newestRow()->drawTime, "2026-12-14 00:00:00");
    EXPECT_EQ(server.seenRequests().back().path, "/award/zrvq/20261213.html");
}

TEST_F(LiveFeedTest, AFailingServerIsRetriedUntilItAnswers) {
    // Every request fails until the second notice turns the faults off. The first notice must name
    // both sources, and the loaded rows show the vendor source answered first.
    server.setFaults({.failureRate = 1.0});
    VendorOptions options;
    options.vendorUrl = server.baseUrl();
    VendorClient vendor(options, &http, std::chrono::milliseconds(3000));
    std::vector<std::string> notices;
    FetchHooks hooks;
    hooks.notice = [&](const std::string& text) {
        notices.push_back(text);
        if (notices.size() == 2)
            server.setFaults({});
    };
    DrawFetcher fetcher(store, time, {&vendor, &http, site}, hooks,
                        {std::chrono::milliseconds(5), std::chrono::milliseconds(10)});
    EXPECT_EQ(fetcher.FetchDraws(), FetchPassResult::Loaded);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[0].find("数据服务："), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("开奖网页："), std::string::npos) << notices[0];
    EXPECT_EQ(store.tables()->rows(), 30)
        << "the vendor source answers first, with the target of 30";
}

// The server answers each request after 300 ms, so three passes run at once over the same pending
// draw. Exactly one must report Appended, the hook must fire once, and both the tables and the
// history must grow by one, to 146.
TEST_F(LiveFeedTest, OverlappingPassesEnterTheDrawOnce) {
    loadAndBuild();
    tickAt(at(13, 10, 20, 9));
    server.setFaults({.delay = std::chrono::milliseconds(300)});
    int appended = 0;
    FetchHooks hooks;
    hooks.drawAppended = [&](const HistoryRow&) { ++appended; };
    // No vendor client is given, so every pass reads the results page only.
    DrawFetcher fetcher(store, time, {nullptr, &http, site}, hooks);
    std::vector<FetchPassResult> results(3);
    {
        // The jthreads join when this block ends, so all results are written before the checks
        // read them.
        std::vector<std::jthread> passes;
        for (std::size_t i = 0; i < results.size(); ++i)
            passes.emplace_back([&, i] { results[i] = fetcher.FetchDraws(); });
    }
    EXPECT_EQ(std::count(results.begin(), results.end(), FetchPassResult::Appended), 1);
    EXPECT_EQ(appended, 1);
    EXPECT_EQ(store.tables()->rows(), 146);
    EXPECT_EQ(store.historyRowCount(), 146u);
}
