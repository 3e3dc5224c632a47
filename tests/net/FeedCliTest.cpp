// zorvane-cli's fetch and follow against the zorvane-feed program on loopback.

#include "../cli/CliRunner.h"
#include "FeedProcess.h"
#include "draws/HistoryFile.h"
#include "platform/Clock.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace zorvane;
using zorvane::testing::runCli;

namespace {

// The process id in the name keeps concurrent test processes from writing to the same file.
std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("zorvane-" + std::to_string(::getpid()) + "-" + name);
}

} // namespace

TEST(FeedCli, FetchWritesAHistoryFileFromEitherSource) {
    // With port 0 the feed picks a free port and reports it on its first output line. An empty url
    // means the feed never announced one.
    zorvane::testing::FeedProcess feed({"--port", "0", "--seed", "3"});
    ASSERT_FALSE(feed.url().empty());
    SystemClock clock;
    const DateTime today = TimeUtil(clock).now();

    const auto fromPage = tempFile("page.txt");
    // How many draws today's page holds depends on the real time of day, so only a lower bound of
    // 30 is checked.
    auto run = runCli({"fetch", "--results-url", feed.url(), "--out", fromPage.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto draws = LoadHistoryFile(fromPage, today);
    ASSERT_TRUE(draws) << draws.error();
    EXPECT_GE(draws.value().size(), 30u);

    const auto fromVendor = tempFile("vendor.txt");
    // The vendor source is asked for exactly 50 draws, so both the summary line and the file must
    // hold 50.
    run = runCli(
        {"fetch", "--vendor-url", feed.url(), "--count", "50", "--out", fromVendor.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("wrote 50 draws"), std::string::npos) << run.out;
    draws = LoadHistoryFile(fromVendor, today);
    ASSERT_TRUE(draws) << draws.error();
    ASSERT_EQ(draws.value().size(), 50u);
    std::filesystem::remove(fromPage);
    std::filesystem::remove(fromVendor);
}

TEST(FeedCli, TheResultsAddressMayBeTheSiteOrItsResultsPage) {
    zorvane::testing::FeedProcess feed({"--port", "0", "--seed", "3"});
    ASSERT_FALSE(feed.url().empty());
    for (const std::string& address :
         {feed.url() + "/", feed.url() + "/award/zrvq/", feed.url() + "/award/zrvq"}) {
        const auto out = tempFile("page-address.txt");
        const auto run = runCli({"fetch", "--results-url", address, "--out", out.string()});
        EXPECT_EQ(run.exitCode, 0) << address << "\n" << run.err;
        EXPECT_TRUE(std::filesystem::exists(out)) << address;
        std::filesystem::remove(out);
    }
}

TEST(FeedCli, FetchFromNothingFailsClearly) {
    const auto out = tempFile("none.txt");
    // Port 1 on loopback serves as an address with no feed behind it. The fetch must fail with "no
    // history loaded" and create no file, and a fetch given no source at all must also fail.
    auto run = runCli(
        {"fetch", "--results-url", "http://127.0.0.1:1", "--out", out.string(), "--timeout", "2"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("no history loaded"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(out));
    run = runCli({"fetch", "--out", out.string()});
    EXPECT_NE(run.exitCode, 0);
}

// At 01:00 today's page alone is too short, so yesterday's page is read too. Each answer takes 700
// ms, which fits in 1000 ms on its own, but the two together take 1400 ms, so the pass must fail
// and write nothing.
TEST(FeedCli, TheFetchTimeOutBoundsTheWholePass) {
    // Early in the day two pages are needed; each answers within the time-out, both do not.
    zorvane::testing::FeedProcess feed(
        {"--port", "0", "--now", "2026-12-13 01:00:00", "--delay-ms", "700"});
    ASSERT_FALSE(feed.url().empty());
    const auto out = tempFile("slow.txt");
    const auto run =
        runCli({"fetch", "--results-url", feed.url(), "--out", out.string(), "--timeout", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("took longer than the time-out of 1000 ms"), std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

// The feed's clock is set to 10:10:30 on 13 December. Follow must adopt the server time and load
// 30 draws: today's 001..025 plus yesterday's 116..120, five in all.
TEST(FeedCli, FollowLoadsFromAFeedWithAShiftedClock) {
    zorvane::testing::FeedProcess feed({"--port", "0", "--now", "2026-12-13 10:10:30"});
    ASSERT_FALSE(feed.url().empty());
    const auto run =
        runCli({"follow", "--vendor-url", feed.url(), "--results-url", feed.url(), "--draws", "0"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("clock: following the server time"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("loaded 30 draws, 1212-116 to 1213-025"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("newest    1213-025"), std::string::npos) << run.out;
}
