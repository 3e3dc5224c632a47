// Replies the feed does not make on its own, over loopback: garbage vendor records, repeated
// periods, a bad digit, an error page.

#include "../cli/CliRunner.h"
#include "CannedServer.h"
#include "app/VendorClient.h"
#include "draws/CountdownTimer.h"
#include "draws/FetchPass.h"
#include "draws/HistoryFile.h"
#include "draws/VendorSource.h"
#include "platform/CurlTransport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace zorvane;

namespace {

// The period is today's short date 261213 followed by a three-digit serial, so serial 7 gives
// "261213007". An empty numbers string gives the cell of a draw that is not out yet.
std::string cell(const std::string& numbers, int serial) {
    char period[16];
    std::snprintf(period, sizeof period, "261213%03d", serial);
    return "<td class=\"start\" data-win-number='" + numbers + "' data-period=\"" + period + "\">";
}

// Today's page with serials 1..`count`, `numbersOf` giving each draw's digits.
template <class F> std::string pageOf(int count, F numbersOf) {
    std::string page = "<table>";
    // The grid has 40 rows of 3 columns, with serial = (column - 1) * 40 + row. Column 1 holds
    // 1..40, column 2 holds 41..80 and column 3 holds 81..120, so row 5 holds serials 5, 45 and
    // 85.
    for (int l = 1; l <= 40; ++l) {
        page += "<tr class=\"d\">";
        for (int k = 1; k <= 3; ++k) {
            const int serial = (k - 1) * 40 + l;
            page += cell(serial <= count ? numbersOf(serial) : std::string(), serial);
        }
        page += "</tr>\n";
    }
    return page + "</table>";
}

// Only the first digit follows the serial's last digit: serial 36 gives "6 1 2 3 4" and serial 40
// gives "0 1 2 3 4".
std::string plainNumbers(int serial) {
    return std::to_string(serial % 10) + " 1 2 3 4";
}

// Both the vendor address and the results page site point at one canned server, so each test
// chooses every reply by path.
class CannedRepliesTest : public ::testing::Test {
protected:
    CannedRepliesTest() {
        options.vendorUrl = server.baseUrl();
        site = {server.baseUrl(), std::chrono::milliseconds(3000)};
    }

    zorvane::testing::CannedServer server;
    // At 12:00:30 on 13 December the tests treat draws 001..036 as due, which matches the 36
    // filled cells most pages here carry.
    ManualClock clock{TimeUtil::ToUnixSeconds({2026, 12, 13, 12, 0, 30})};
    TimeUtil time{clock};
    CurlTransport transport;
    HttpClient http{transport};
    VendorOptions options;
    ResultsPageSite site;
    DrawStore store;
    // The fetch functions take this flag by reference. Tests set it back to false before a fetch
    // that should run in update mode.
    bool first = false;
};

} // namespace

TEST_F(CannedRepliesTest, VendorGarbageRecordsRepeatsAndBadDigitsAreLeftOut) {
    // Split on '%', the reply opens with empty and garbage pieces, then a period-001 record with
    // no time field, then a full record for 001. The test expects only well-formed records to
    // count.
    std::string reply =
        "%%garbage|%20261213001|1,2,3,4,5%20261213001|1,2,3,4,5|2026-12-13 00:05:00";
    for (int s = 2; s <= 31; ++s) {
        char record[64];
        // "%%" in the format prints the single '%' that separates records. Serial 17 gets 12 as
        // its last digit, which is out of the one-digit range. For example, s = 5 gives
        // "%20261213005|5,0,0,0,7|2026-12-13 00:00:00|extra".
        std::snprintf(record, sizeof record, "%%20261213%03d|%d,0,0,0,%d|2026-12-13 00:00:00|extra",
                      s, s % 10, s == 17 ? 12 : 7);
        reply += record;
    }
    // The test expects this dashed spelling to stand for period 031, so 031 arrives twice and the
    // later record's nines must win.
    reply += "%20261213-031|9,9,9,9,9|2026-12-13 12:00:00"; // the same period again, as the newest
                                                            // record
    server.set("/varnok_php/soft_list.php", {200, reply, "text/plain; charset=utf-8"});
    VendorClient vendor(options, &http, std::chrono::milliseconds(3000));
    ASSERT_TRUE(FetchFromVendor(store, vendor, time, first));
    const auto list = store.historyList();
    // Periods 001..031 make 31 periods. Dropping 017 for its digit 12 leaves 30 rows, and the
    // repeated 031 adds none.
    ASSERT_EQ(list.size(), 30u); // 31 periods less the one with the digit 12
    EXPECT_FALSE(store.isKnown("20261213017"));
    EXPECT_EQ(list.front().period, "1213-031");
    EXPECT_EQ(list.front().digits[0], "9")
        << "walking backwards, the newest record of a period wins";
    EXPECT_EQ(list.back().period, "1213-001");
}

TEST_F(CannedRepliesTest, AnErrorPageFromTheVendorFallsBackToTheResultsPage) {
    // The error body would parse as a valid record, so a fallback proves that the status alone
    // decides refusal.
    server.set("/varnok_php/soft_list.php", {500, "20261213001|1,2,3,4,5|2026-12-13 00:05:00"});
    server.set("/award/zrvq/", {200, pageOf(36, plainNumbers)});
    VendorClient vendor(options, &http, std::chrono::milliseconds(3000));
    const Result<std::string> refused =
        vendor.call(options.vendorUrl + "/varnok_php/soft_list.php", "POST", "x", "", 0, {});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "HTTP status 500"); // the cause, not just "no answer"
    // The fetcher is given both sources. With the vendor answering 500, the 36 rows can only come
    // from the results page.
    DrawFetcher fetcher(store, time, {&vendor, &http, site}, {});
    EXPECT_EQ(fetcher.FetchDraws(), FetchPassResult::Loaded);
    EXPECT_EQ(store.tables()->rows(), 36);
}

TEST_F(CannedRepliesTest, APageRepeatingAPeriodOrCarryingABadDigit) {
    // Serial 5 appears again in the cell of serial 6: the page no longer follows its layout.
    // Serial 9 has a digit out of range: that draw alone is left out.
    const std::string page = pageOf(36, [](int serial) {
        return serial == 9 ? std::string("1 2 x 4 5") : plainNumbers(serial);
    });
    std::string repeated = page;
    const std::string cell6 = "data-period=\"261213006\"";
    // Only the first match is replaced, so cell 6 now claims period 005 while cell 5 keeps its
    // own. The layout check must then refuse the whole page and store nothing.
    repeated.replace(repeated.find(cell6), cell6.size(), "data-period=\"261213005\"");
    server.set("/award/zrvq/", {200, repeated});
    std::string problem;
    ASSERT_FALSE(FetchFromResultsPage(store, http, site, time, first, {}, &problem));
    EXPECT_NE(problem.find("does not follow the page layout: column 1 row 6 holds 20261213005"),
              std::string::npos)
        << problem;
    EXPECT_EQ(store.historyRowCount(), 0u);

    server.set("/award/zrvq/", {200, page});
    // With a target of 36, today's 35 usable draws fall short, and the canned server has no
    // yesterday page (it answers 404), so the fetch must fail and store nothing.
    store.setHistoryTarget(36);
    ASSERT_FALSE(FetchFromResultsPage(store, http, site, time, first))
        << "35 usable draws, and yesterday is missing";
    EXPECT_EQ(store.historyRowCount(), 0u);
    // Lowering the target to 30 lets today's 35 usable draws stand without yesterday. Serial 9,
    // with its "x", is the one left out.
    store.setHistoryTarget(30);
    ASSERT_TRUE(FetchFromResultsPage(store, http, site, time, first));
    EXPECT_EQ(store.historyRowCount(), 35u);
    EXPECT_FALSE(store.isKnown("20261213009"));
    ASSERT_EQ(BuildHistoryTables(store).status, BuildOutcome::Status::Built);

    // Update mode: the pending draw with a bad digit is refused until the page corrects it.
    clock.adjustTo(TimeUtil::ToUnixSeconds({2026, 12, 13, 12, 10, 9}));
    // At 12:10:09 the countdown opens draw 037 as a pending row at the head of the list.
    CountdownTimer(store, time, "/nonexistent", {}).CountdownTick();
    ASSERT_EQ(store.newestRow()->period, "1213-037");
    first = false;
    // The page offers "55" as draw 037's last digit. The pending row must stay pending and unknown
    // until a page with valid digits fills it.
    server.set("/award/zrvq/", {200, pageOf(37, [](int s) {
                                    return s == 37 ? std::string("1 2 3 4 55") : plainNumbers(s);
                                })});
    problem.clear();
    EXPECT_FALSE(FetchFromResultsPage(store, http, site, time, first, {}, &problem));
    EXPECT_EQ(problem, "draw 1213-037 refused: \"1,2,3,4,55\"");
    EXPECT_TRUE(store.newestRow()->pending());
    EXPECT_FALSE(store.isKnown("20261213037"));
    server.set("/award/zrvq/", {200, pageOf(37, plainNumbers)});
    EXPECT_TRUE(FetchFromResultsPage(store, http, site, time, first));
    EXPECT_EQ(store.tables()->rows(), 36);
}

// Erasing serial 5's cell shifts the rest of row 5 left, so column 1 row 5 holds 045 and column 2
// holds 085. The command-line fetch must exit 1, name that cell and create no output file.
TEST_F(CannedRepliesTest, FetchRefusesADriftingPageAndWritesNothing) {
    // One cell missing in row 5 shifts 045 and 085 into columns 1 and 2.
    std::string drifted = pageOf(120, plainNumbers);
    const std::string cell5 = cell(plainNumbers(5), 5);
    drifted.erase(drifted.find(cell5), cell5.size());
    server.set("/award/zrvq/", {200, drifted});
    const auto out = std::filesystem::temp_directory_path() /
                     ("zorvane-" + std::to_string(::getpid()) + "-drift.txt");
    auto run = zorvane::testing::runCli(
        {"fetch", "--results-url", server.baseUrl(), "--out", out.string(), "--timeout", "5"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("does not follow the page layout: column 1 row 5 holds 20261213045"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(out));

    // Megabytes of never-closed rows around the real table: found, in one pass.
    std::string junk;
    for (int i = 0; i < 100'000; ++i)
        junk += "<tr class=x>";
    server.set("/award/zrvq/", {200, junk + pageOf(120, plainNumbers) + junk});
    run = zorvane::testing::runCli(
        {"fetch", "--results-url", server.baseUrl(), "--out", out.string(), "--timeout", "10"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The written file is loaded with the test clock's time, the same time the fetch ran under.
    const auto draws = LoadHistoryFile(out, TimeUtil(clock).now());
    ASSERT_TRUE(draws) << draws.error();
    std::filesystem::remove(out);
}
