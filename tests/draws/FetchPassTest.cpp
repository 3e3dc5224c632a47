/*
 * Tests drive DrawFetcher passes against scripted vendors and check what each pass returns, what
 * it puts into the DrawStore and which FetchHooks it fires. Each test builds a fetcher over the
 * fixture's store and fixed-time clock, sets a vendor reply or hook behaviour, then calls
 * FetchDraws one or more times and inspects the result code, the store's rows and tables, and the
 * collected notices. GateVendor makes two passes overlap, NewestDrawsVendor answers according to
 * the count in the request body, and a local vendor holds each call until its pass is stopped.
 * Hooks also steer the pass: some set a reply or request a stop after a set number of notices.
 */
#include "draws/FetchPass.h"

#include "FakeVendor.h"
#include "HistoryFixtures.h"

#include <condition_variable>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace zorvane;
using zorvane::testing::FakeVendor;

namespace {

// Joins the draws, oldest first, into vendor reply text: each draw becomes period|numbers|drawTime
// and draws are separated by '%', so two draws give "p1|n1|t1%p2|n2|t2". An empty list gives an
// empty reply.
std::string replyOf(const std::vector<LoadedDraw>& draws) {
    std::string reply;
    for (const LoadedDraw& d : draws)
        reply += (reply.empty() ? "" : "%") + d.period + "|" + d.numbers + "|" + d.drawTime;
    return reply;
}

// Holds every call until released, to make two passes overlap.
class GateVendor : public FakeVendor {
public:
    std::promise<void> entered;
    std::shared_future<void> release;

    Result<std::string> call(const std::string& a, const std::string& v, const std::string& b,
                             const std::string& e, int f, std::stop_token s) override {
        // exchange lets only the first call fulfil the promise; a second set_value on the same
        // promise would throw, so later calls skip straight to the wait.
        if (!m_signalled.exchange(true))
            entered.set_value();
        // Every call, the first included, blocks here until the test fulfils the promise behind
        // release, so the pass stays inside its vendor call while the test starts another
        // FetchDraws.
        release.wait();
        return FakeVendor::call(a, v, b, e, f, s);
    }

private:
    std::atomic<bool> m_signalled{false};
};

// Answers with the newest draws the request asks for, as the real service does.
class NewestDrawsVendor : public FakeVendor {
public:
    std::vector<LoadedDraw> draws;

    Result<std::string> call(const std::string& a, const std::string& v, const std::string& b,
                             const std::string& e, int f, std::stop_token s) override {
        // stoul stops at the first non-digit, so a body holding "hqsl=13|..." yields a count of
        // 13.
        const std::size_t at = b.find("hqsl=");
        const std::size_t count = std::stoul(b.substr(at + 5));
        // Keeps the newest count draws: with 42 draws and a count of 13, from is 29 and the reply
        // holds draws 030 to 042. A count above the size gives from 0 and sends them all.
        const std::size_t from = draws.size() > count ? draws.size() - count : 0;
        // The reply is set before the base call so the base call both records the request and
        // answers with this slice.
        reply = replyOf({draws.begin() + static_cast<std::ptrdiff_t>(from), draws.end()});
        return FakeVendor::call(a, v, b, e, f, s);
    }
};

// Each test starts with an empty store, a manual clock held at 13:00 on 2020-12-11 so the set of
// due draws is the same on every run, and millisecond retry delays so failed loads retry quickly.
class FetchPassTest : public ::testing::Test {
protected:
    ManualClock clock{TimeUtil::ToUnixSeconds({2020, 12, 11, 13, 0, 0})};
    TimeUtil time{clock};
    DrawStore store;
    FetchRetry quick{std::chrono::milliseconds(1), std::chrono::milliseconds(4)};
};

} // namespace

TEST_F(FetchPassTest, TheFirstPassLoadsAndBuildsTheTables) {
    FakeVendor vendor;
    vendor.reply = replyOf(zorvane::testing::makeDraws(40));
    std::optional<BuildOutcome> built;
    FetchHooks hooks;
    // The tables are built inside the pass, so the hook has run by the time FetchDraws returns.
    hooks.tablesBuilt = [&](const BuildOutcome& o) { built = o; };
    DrawFetcher fetcher(store, time, {&vendor, nullptr, {}}, hooks, quick);
    EXPECT_EQ(fetcher.FetchDraws(), FetchPassResult::Loaded);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->status, BuildOutcome::Status::Built);
    EXPECT_EQ(store.tables()->rows(), 40);
    EXPECT_EQ(store.historyTarget(), 40);
}

TEST_F(FetchPassTest, AFailedInitialLoadWaitsAndSaysWhatFor) {
    FakeVendor vendor; // no answer at first
    std::vector<std::string> notices;
    FetchHooks hooks;
    // Each failed attempt raises one notice; the third notice sets a reply, so the fourth attempt
    // loads and the pass ends after exactly three notices.
    hooks.notice = [&](const std::string& text) {
        notices.push_back(text);
        if (notices.size() == 3)
            vendor.reply = replyOf(zorvane::testing::makeDraws(30)); // the server comes back
    };
    DrawFetcher fetcher(store, time, {&vendor, nullptr, {}}, hooks, quick);
    EXPECT_EQ(fetcher.FetchDraws(), FetchPassResult::Loaded);
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(
        notices[0],
        "正在等待开奖数据：第1次载入未成功，1秒后重试（数据服务：http://vendor.test/varnok_php/"
        "soft_list.php: no answer）");
    EXPECT_NE(notices[2].find("第3次"), std::string::npos);
    EXPECT_EQ(store.historyRowCount(), 30u);
}

TEST_F(FetchPassTest, NoSourceIsReportedInsteadOfRetriedForever) {
    FakeVendor vendor;
    vendor.server = "";
    std::string notice;
    FetchHooks hooks;
    hooks.notice = [&](const std::string& t) { notice = t; };
    // An empty vendor server and an empty source in the config leave nothing to fetch from, so the
    // pass returns NoSource and reports kNoSourceNotice instead of retrying.
    DrawFetcher fetcher(store, time, {&vendor, nullptr, {"", {}}}, hooks, quick);
    EXPECT_EQ(fetcher.FetchDraws(), FetchPassResult::NoSource);
    EXPECT_EQ(notice, kNoSourceNotice);
}

TEST_F(FetchPassTest, AStopEndsTheRetries) {
    FakeVendor vendor;
    std::stop_source stop;
    FetchHooks hooks;
    hooks.notice = [&](const std::string&) { stop.request_stop(); };
    // With ten-minute retry delays, a return within the test comes from the stop requested by the
    // first notice, not from the retry timer running out.
    DrawFetcher fetcher(store, time, {&vendor, nullptr, {}}, hooks,
                        {std::chrono::minutes(10), std::chrono::minutes(10)});
    EXPECT_EQ(fetcher.FetchDraws(stop.get_token()), FetchPassResult::Stopped);
}

TEST_F(FetchPassTest, UpdatePassesAppendOnceAndDoNotOverlap) {
    zorvane::testing::loadAndBuild(store, zorvane::testing::makeDraws(40));
    // Opens a pending row for 1211-041, the period of the single draw in the vendor's reply.
    ASSERT_TRUE(store.openPendingRow("1211-041"));
    GateVendor vendor;
    std::promise<void> open;
    vendor.release = open.get_future().share();
    vendor.reply = "20201211041|5,5,5,5,5|2020-12-11 12:50:00";
    std::vector<std::string> appended;
    FetchHooks hooks;
    hooks.drawAppended = [&](const HistoryRow& row) { appended.push_back(row.period); };
    DrawFetcher fetcher(store, time, {&vendor, nullptr, {}}, hooks, quick);

    auto firstPass = std::async(std::launch::async, [&] { return fetcher.FetchDraws(); });
    // Waits until the first pass is inside its vendor call, so the next FetchDraws surely overlaps
    // it and must return Busy instead of starting a second pass.
    vendor.entered.get_future().wait();
    EXPECT_EQ(fetcher.FetchDraws(), FetchPassResult::Busy);
    // Releasing the gate lets the first pass finish. The pass after it gets the same reply, finds
    // draw 041 already stored and returns NoNewDraw, so drawAppended reports the draw only once.
    open.set_value();
    EXPECT_EQ(firstPass.get(), FetchPassResult::Appended);
    EXPECT_EQ(fetcher.FetchDraws(), FetchPassResult::NoNewDraw);
    EXPECT_EQ(appended, std::vector<std::string>{"1211-041"});
    EXPECT_EQ(store.tables()->rows(), 41);
}

// Passes started by startFetchPass run off the caller's thread and end with the fetcher: the
// destructor stops a pass that is inside a vendor call, and no call outlives it.
TEST_F(FetchPassTest, PassesOnTheirOwnThreadsEndWithTheFetcher) {
    // Records each calling thread and counts calls still inside, notifying changed on entry so the
    // test can wait for the pass to reach the vendor.
    class StopWaitingVendor : public FakeVendor {
    public:
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::thread::id> callers;
        int inside = 0;

        Result<std::string> call(const std::string&, const std::string&, const std::string&,
                                 const std::string&, int, std::stop_token stop) override {
            std::unique_lock lock(mutex);
            callers.push_back(std::this_thread::get_id());
            ++inside;
            changed.notify_all();
            // Answers only when its pass is stopped, as a transfer cut short does.
            std::condition_variable_any wake;
            // The predicate is always false, so only a stop request on the pass's token ends this
            // wait; the lock on mutex is released while waiting.
            wake.wait(lock, stop, [] { return false; });
            --inside;
            return Error{"stopped"};
        }
    };
    StopWaitingVendor vendor;
    {
        // With one-minute retry delays a retry would not begin within the test, so a single
        // recorded call shows the stopped pass was not retried.
        DrawFetcher fetcher(store, time, {&vendor, nullptr, {}}, {},
                            {std::chrono::minutes(1), std::chrono::minutes(1)});
        fetcher.startFetchPass();
        // This lock is declared after fetcher, so it is released first when the block ends; the
        // fetcher's destructor then stops the pass, and the vendor's call can retake the mutex to
        // return.
        std::unique_lock lock(vendor.mutex);
        ASSERT_TRUE(vendor.changed.wait_for(lock, std::chrono::seconds(10),
                                            [&] { return vendor.inside == 1; }));
        EXPECT_NE(vendor.callers.front(), std::this_thread::get_id());
    }
    std::lock_guard lock(vendor.mutex);
    // With the block left, no call is still inside, so the destructor did not return while the
    // pass's vendor call was running.
    EXPECT_EQ(vendor.inside, 0);
    EXPECT_EQ(vendor.callers.size(), 1u); // stopped, not retried
    EXPECT_EQ(store.historyRowCount(), 0u);
}

// No source answers the first pass: the tables are built from the stored draws and the notice
// says so; once the vendor answers, the draws missed meanwhile enter in order, up to the first
// one the vendor lacks, and the tables grow as if each had arrived live.
TEST_F(FetchPassTest, AStartOnStoredDrawsCatchesUpInOrderOnceTheSourceAnswers) {
    // 13:00 on the clock: serial 042 is the newest due.
    const std::vector<LoadedDraw> all = zorvane::testing::makeDraws(42);
    FakeVendor vendor;
    std::vector<std::string> notices;
    std::vector<std::string> entered;
    std::optional<BuildOutcome> built;
    FetchHooks hooks;
    hooks.notice = [&](const std::string& text) { notices.push_back(text); };
    hooks.tablesBuilt = [&](const BuildOutcome& o) { built = o; };
    // The stored draws are 1211-001 to 1211-030, which is enough for the first pass to build
    // tables without any vendor answer.
    hooks.storedDraws = [&] { return std::vector<LoadedDraw>(all.begin(), all.begin() + 30); };
    hooks.drawsEntered = [&](const std::vector<HistoryRow>& rows, const std::string& source) {
        for (const HistoryRow& row : rows)
            entered.push_back(row.period + " " + source);
    };
    DrawFetcher fetcher(store, time, {&vendor, nullptr, {}}, hooks, quick);

    EXPECT_EQ(fetcher.FetchDraws(), FetchPassResult::LoadedStored);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->status, BuildOutcome::Status::Built);
    EXPECT_NE(built->storedDrawsNotice.find("1211-030"), std::string::npos);
    ASSERT_FALSE(notices.empty());
    EXPECT_NE(notices.back().find("本地存档"), std::string::npos) << notices.back();
    EXPECT_EQ(store.tables()->rows(), 30);
    // Draws loaded from storage do not go through drawsEntered.
    EXPECT_TRUE(entered.empty()); // stored already

    // Still down: nothing changes.
    EXPECT_EQ(fetcher.FetchDraws(), FetchPassResult::NoNewDraw);

    // Back, but without draw 036: 031 to 035 enter, the rest waits.
    std::vector<LoadedDraw> published = all;
    // Index 35 is draw 036, so the vendor's list has a gap right after 035.
    published.erase(published.begin() + 35);
    vendor.reply = replyOf(published);
    EXPECT_EQ(fetcher.FetchDraws(), FetchPassResult::Appended);
    ASSERT_EQ(entered.size(), 5u);
    EXPECT_EQ(entered.front(), "1211-031 vendor");
    EXPECT_EQ(entered.back(), "1211-035 vendor");
    EXPECT_NE(vendor.bodies.back().find("hqsl=13|"), std::string::npos) << vendor.bodies.back();

    // The full reply adds 036 to 042, seven more entries for twelve in all.
    vendor.reply = replyOf(all);
    EXPECT_EQ(fetcher.FetchDraws(), FetchPassResult::Appended);
    ASSERT_EQ(entered.size(), 12u);
    EXPECT_EQ(entered.back(), "1211-042 vendor");
    EXPECT_NE(notices.back().find("1211-036 至 1211-042"), std::string::npos) << notices.back();

    DrawStore live;
    // A second store loaded with all 42 draws at once gives the reference tables; each caught-up
    // row from 31 to 42 must match it in hot order and digit orders.
    zorvane::testing::loadAndBuild(live, all);
    const TablesSnapshot caughtUp = store.tables();
    ASSERT_EQ(caughtUp->rows(), 42);
    for (int row = 31; row <= 42; ++row) {
        EXPECT_EQ(caughtUp->draw(row).hotOrder, live.tables()->draw(row).hotOrder) << row;
        EXPECT_EQ(caughtUp->digitOrders(row).orders, live.tables()->digitOrders(row).orders);
    }
    EXPECT_EQ(store.nextPeriod(), "1211-043");
}

TEST_F(FetchPassTest, FewerThanThirtyStoredDrawsKeepTheLoadWaitingForTheSources) {
    FakeVendor vendor;
    FetchHooks hooks;
    // Twenty-nine stored draws are one short of the thirty the test name calls for, so the pass
    // keeps waiting for a source and the store stays empty.
    hooks.storedDraws = [] { return zorvane::testing::makeDraws(29); };
    std::stop_source stop;
    int waits = 0;
    hooks.notice = [&](const std::string&) {
        // The second waiting notice requests the stop, so the pass returns Stopped instead of
        // retrying on.
        if (++waits == 2)
            stop.request_stop();
    };
    DrawFetcher fetcher(store, time, {&vendor, nullptr, {}}, hooks, quick);
    EXPECT_EQ(fetcher.FetchDraws(stop.get_token()), FetchPassResult::Stopped);
    EXPECT_EQ(store.historyRowCount(), 0u);
}

// Loaded from the source after a time away: the draws between the newest stored one and the
// loaded ones are fetched for the archive, and stay out of the list.
TEST_F(FetchPassTest, DrawsMissedWhileClosedAreFetchedForStoringAfterTheInitialLoad) {
    const std::vector<LoadedDraw> all = zorvane::testing::makeDraws(42);
    NewestDrawsVendor vendor;
    vendor.draws = all;
    std::vector<LoadedDraw> missed;
    FetchHooks hooks;
    // With the newest stored draw 1211-005 and a history target of 30, the vendor's 42 draws load
    // as the newest 30, 1211-013 to 1211-042. The missed run is 1211-006 up to 1211-013, eight
    // draws, ending on the oldest loaded one.
    hooks.newestStoredDraw = [&] { return std::optional<LoadedDraw>(all[4]); }; // 1211-005
    hooks.missedDrawsFetched = [&](const std::vector<LoadedDraw>& draws, const std::string&) {
        missed = draws;
    };
    DrawFetcher fetcher(store, time, {&vendor, nullptr, {}}, hooks, quick);
    // The target is set before the pass, so the request asks the vendor for 30 draws.
    store.setHistoryTarget(30);
    EXPECT_EQ(fetcher.FetchDraws(), FetchPassResult::Loaded);
    ASSERT_FALSE(missed.empty());
    EXPECT_EQ(missed.front().period, "1211-006");
    EXPECT_EQ(missed.back().period, "1211-013"); // the oldest loaded one
    EXPECT_EQ(missed.size(), 8u);
    // The missed draws go only to the hook; the store still holds the 30 loaded rows.
    EXPECT_EQ(store.historyRowCount(), 30u);
}
