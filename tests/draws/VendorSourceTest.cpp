#include "draws/VendorSource.h"

#include "FakeVendor.h"
#include "HistoryFixtures.h"

#include <gtest/gtest.h>

using namespace zorvane;
using zorvane::testing::FakeVendor;

namespace {

// Records of `draws` in time order, with the periods in long form.
std::string replyOf(const std::vector<LoadedDraw>& draws) {
    std::string reply;
    for (const LoadedDraw& d : draws)
        reply += (reply.empty() ? "" : "%") +
                 ("2020" + d.period.substr(0, 4) + d.period.substr(5)) + "|" + d.numbers + "|" +
                 d.drawTime;
    return reply;
}

class VendorSourceTest : public ::testing::Test {
protected:
    ManualClock clock{TimeUtil::ToUnixSeconds({2020, 12, 11, 12, 0, 0})};
    TimeUtil time{clock};
    DrawStore store;
    FakeVendor vendor;
    bool first = false;
};

} // namespace

TEST_F(VendorSourceTest, InitialReplyFillsTheListNewestFirst) {
    const auto draws = zorvane::testing::makeDraws(30);
    vendor.reply = replyOf(draws);
    ASSERT_TRUE(FetchFromVendor(store, vendor, time, first));
    EXPECT_TRUE(first);
    EXPECT_EQ(vendor.addresses.at(0), "http://vendor.test/varnok_php/soft_list.php POST");
    EXPECT_EQ(vendor.bodies.at(0), "hqsjxl=caipiao|cpmc=zrvq|hqsl=30|");
    const auto list = store.historyList();
    ASSERT_EQ(list.size(), 30u);
    EXPECT_EQ(list.front().period, draws.back().period);
    EXPECT_EQ(list.front().drawTime, draws.back().drawTime);
    EXPECT_EQ(list.back().period, "1211-001");
    EXPECT_EQ(list.back().drawTime, "2020-12-11 00:05:00");
}

TEST_F(VendorSourceTest, GarbageDuplicatesAndBadDigitsAreLeftOut) {
    auto draws = zorvane::testing::makeDraws(32);
    std::string reply = replyOf(draws);
    reply += "%garbage%%1211-999|1,2|x%only|two%" +
             replyOf(std::vector<LoadedDraw>{draws[3]});            // a repeated period
    reply = "20201211-040|1,2,10,4,5|2020-12-11 12:20:00%" + reply; // a bad digit
    vendor.reply = reply;
    ASSERT_TRUE(FetchFromVendor(store, vendor, time, first));
    const auto list = store.historyList();
    ASSERT_EQ(list.size(), 32u);
    EXPECT_FALSE(store.isKnown("20201211040"));
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [](const HistoryRow& r) { return r.period == "1211-004"; }),
              1);
}

TEST_F(VendorSourceTest, AShortReplyLeavesTheListEmptyForTheNextInitialAttempt) {
    store.setHistoryTarget(10); // raised to 30
    vendor.reply = replyOf(zorvane::testing::makeDraws(29));
    EXPECT_FALSE(FetchFromVendor(store, vendor, time, first));
    EXPECT_TRUE(first);
    EXPECT_EQ(store.historyTarget(), 30);
    EXPECT_EQ(store.historyRowCount(), 0u);
    vendor.reply.reset();
    EXPECT_FALSE(FetchFromVendor(store, vendor, time, first));
    vendor.reply = "";
    EXPECT_FALSE(FetchFromVendor(store, vendor, time, first));
}

TEST_F(VendorSourceTest, UpdateAppendsOnlyThePendingDraw) {
    zorvane::testing::loadAndBuild(store,
                                   zorvane::testing::makeDraws(40)); // newest 1211-040 at 12:40
    ASSERT_TRUE(store.openPendingRow("1211-041"));
    first = false;

    vendor.reply = "20201211040|1,2,3,4,5|2020-12-11 12:20:00"; // the server has not moved on
    EXPECT_FALSE(FetchFromVendor(store, vendor, time, first));
    vendor.reply = "20201211-041||2020-12-11 12:50:00"; // listed without numbers
    EXPECT_FALSE(FetchFromVendor(store, vendor, time, first));
    vendor.reply = "20201211-041|1,2,3|2020-12-11 12:50:00";
    EXPECT_FALSE(FetchFromVendor(store, vendor, time, first));
    vendor.reply = "only|two";
    EXPECT_FALSE(FetchFromVendor(store, vendor, time, first));
    EXPECT_TRUE(store.newestRow()->pending());
    EXPECT_FALSE(store.isKnown("20201211041"));

    vendor.reply = "1211-041|9,8,7,6,5|2020-12-11 12:50:00%";
    EXPECT_TRUE(FetchFromVendor(store, vendor, time, first));
    EXPECT_FALSE(first);
    EXPECT_EQ(vendor.bodies.back(), "hqsjxl=caipiao|cpmc=zrvq|hqsl=1|");
    const HistoryRow newest = *store.newestRow();
    EXPECT_EQ(newest.digits[0], "9");
    EXPECT_EQ(newest.drawTime, "2020-12-11 12:50:00");
    EXPECT_EQ(store.tables()->rows(), 41);
    EXPECT_FALSE(FetchFromVendor(store, vendor, time, first)) << "entered once";
}

TEST_F(VendorSourceTest, NoVendorServerConfigured) {
    vendor.server = "";
    std::string problem;
    EXPECT_FALSE(FetchFromVendor(store, vendor, time, first, {}, &problem));
    EXPECT_TRUE(vendor.bodies.empty());
    EXPECT_EQ(problem, "no vendor server configured");
}
