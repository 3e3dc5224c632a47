// Replies the feed does not make on its own, over loopback: garbage vendor records, repeated
// periods, a bad digit, an error page.

#include "CannedServer.h"
#include "app/VendorClient.h"
#include "draws/CountdownTimer.h"
#include "draws/FetchPass.h"
#include "draws/VendorSource.h"
#include "platform/CurlTransport.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

std::string cell(const std::string& numbers, int serial) {
    char period[16];
    std::snprintf(period, sizeof period, "261213%03d", serial);
    return "<td class=\"start\" data-win-number='" + numbers + "' data-period=\"" + period + "\">";
}

// Today's page with serials 1..`count`, `numbersOf` giving each draw's digits.
template <class F> std::string pageOf(int count, F numbersOf) {
    std::string page = "<table>";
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

std::string plainNumbers(int serial) {
    return std::to_string(serial % 10) + " 1 2 3 4";
}

class CannedRepliesTest : public ::testing::Test {
protected:
    CannedRepliesTest() {
        options.vendorUrl = server.baseUrl();
        site = {server.baseUrl(), std::chrono::milliseconds(3000)};
    }

    zorvane::testing::CannedServer server;
    ManualClock clock{TimeUtil::ToUnixSeconds({2026, 12, 13, 12, 0, 30})};
    TimeUtil time{clock};
    CurlTransport transport;
    HttpClient http{transport};
    VendorOptions options;
    ResultsPageSite site;
    DrawStore store;
    bool first = false;
};

} // namespace

TEST_F(CannedRepliesTest, VendorGarbageRecordsRepeatsAndBadDigitsAreLeftOut) {
    std::string reply =
        "%%garbage|%20261213001|1,2,3,4,5%20261213001|1,2,3,4,5|2026-12-13 00:05:00";
    for (int s = 2; s <= 31; ++s) {
        char record[64];
        std::snprintf(record, sizeof record, "%%20261213%03d|%d,0,0,0,%d|2026-12-13 00:00:00|extra",
                      s, s % 10, s == 17 ? 12 : 7);
        reply += record;
    }
    reply += "%20261213-031|9,9,9,9,9|2026-12-13 12:00:00"; // the same period again, as the newest
                                                            // record
    server.set("/varnok_php/soft_list.php", {200, reply, "text/plain; charset=utf-8"});
    VendorClient vendor(options, &http, std::chrono::milliseconds(3000));
    ASSERT_TRUE(FetchFromVendor(store, vendor, time, first));
    const auto list = store.historyList();
    ASSERT_EQ(list.size(), 30u); // 31 periods less the one with the digit 12
    EXPECT_FALSE(store.isKnown("1213-017"));
    EXPECT_EQ(list.front().period, "1213-031");
    EXPECT_EQ(list.front().digits[0], "9")
        << "walking backwards, the newest record of a period wins";
    EXPECT_EQ(list.back().period, "1213-001");
}

TEST_F(CannedRepliesTest, AnErrorPageFromTheVendorFallsBackToTheResultsPage) {
    server.set("/varnok_php/soft_list.php", {500, "20261213001|1,2,3,4,5|2026-12-13 00:05:00"});
    server.set("/award/zrvq/", {200, pageOf(36, plainNumbers)});
    VendorClient vendor(options, &http, std::chrono::milliseconds(3000));
    const Result<std::string> refused =
        vendor.call(options.vendorUrl + "/varnok_php/soft_list.php", "POST", "x", "", 0, {});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "HTTP status 500"); // the cause, not just "no answer"
    DrawFetcher fetcher(store, time, {&vendor, &http, site}, {});
    EXPECT_EQ(fetcher.FetchDraws(), FetchPassResult::Loaded);
    EXPECT_EQ(store.tables()->rows(), 36);
}

TEST_F(CannedRepliesTest, APageRepeatingAPeriodOrCarryingABadDigit) {
    // Serial 5 appears again in the cell of serial 6; serial 9 has a digit out of range.
    const std::string page = pageOf(36, [](int serial) {
        return serial == 9 ? std::string("1 2 x 4 5") : plainNumbers(serial);
    });
    std::string repeated = page;
    const std::string cell6 = "data-period=\"261213006\"";
    repeated.replace(repeated.find(cell6), cell6.size(), "data-period=\"261213005\"");
    server.set("/award/zrvq/", {200, repeated});
    store.setHistoryTarget(35);
    ASSERT_FALSE(FetchFromResultsPage(store, http, site, time, first))
        << "34 usable draws, and yesterday is missing";
    EXPECT_EQ(store.historyRowCount(), 0u);
    store.setHistoryTarget(30);
    ASSERT_TRUE(FetchFromResultsPage(store, http, site, time, first));
    EXPECT_EQ(store.historyRowCount(), 34u);
    EXPECT_FALSE(store.isKnown("1213-009"));
    ASSERT_EQ(BuildHistoryTables(store).status, BuildOutcome::Status::Built);

    // Update mode: the pending draw with a bad digit is refused until the page corrects it.
    clock.adjustTo(TimeUtil::ToUnixSeconds({2026, 12, 13, 12, 10, 9}));
    CountdownTimer(store, time, "/nonexistent", {}).CountdownTick();
    ASSERT_EQ(store.newestRow()->period, "1213-037");
    first = false;
    server.set("/award/zrvq/", {200, pageOf(37, [](int s) {
                                    return s == 37 ? std::string("1 2 3 4 55") : plainNumbers(s);
                                })});
    std::string problem;
    EXPECT_FALSE(FetchFromResultsPage(store, http, site, time, first, {}, &problem));
    EXPECT_EQ(problem, "draw 1213-037 refused: \"1,2,3,4,55\"");
    EXPECT_TRUE(store.newestRow()->pending());
    EXPECT_FALSE(store.isKnown("1213-037"));
    server.set("/award/zrvq/", {200, pageOf(37, plainNumbers)});
    EXPECT_TRUE(FetchFromResultsPage(store, http, site, time, first));
    EXPECT_EQ(store.tables()->rows(), 35);
}
