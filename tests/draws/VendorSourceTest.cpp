/*
 * Tests FetchFromVendor, which asks a vendor server for draw records and enters them into a
 * DrawStore. A fake vendor records each address and request body and hands back a set reply:
 * records joined by %, each holding a period, comma-separated digits and a draw time split by |.
 * The fixture shares a manual clock at noon on 2020-12-11, the store, the vendor and the flag
 * first, which the tests read after each fetch.
 */
#include "draws/VendorSource.h"

#include "FakeVendor.h"
#include "HistoryFixtures.h"
#include "draws/HistoryFile.h"

#include <gtest/gtest.h>

using namespace zorvane;
using zorvane::testing::FakeVendor;

namespace {

// Records of `draws` in time order, with the periods in long form.
std::string replyOf(const std::vector<LoadedDraw>& draws) {
    // Display periods such as 1211-001 become 20201211001, with the year fixed at 2020; % goes
    // between records, never before the first.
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
    // The fetch sets this on an initial fill; the update test clears it to show that an update
    // leaves it false.
    bool first = false;
};

} // namespace

TEST_F(VendorSourceTest, InitialReplyFillsTheListNewestFirst) {
    const auto draws = zorvane::testing::makeDraws(30);
    vendor.reply = replyOf(draws);
    ASSERT_TRUE(FetchFromVendor(store, vendor, time, first));
    EXPECT_TRUE(first);
    EXPECT_EQ(vendor.addresses.at(0), "http://vendor.test/varnok_php/soft_list.php POST");
    // An initial fetch asks for 30 records.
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
    // Junk records, a record with too few fields and a second copy of draw 4 are appended; none
    // may add a row, and the repeated period is entered once.
    reply += "%garbage%%1211-999|1,2|x%only|two%" +
             replyOf(std::vector<LoadedDraw>{draws[3]});            // a repeated period
    // Digit 10 is out of range, so this record is dropped and its period stays unknown.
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
    // A target of 10 is raised to 30, so 29 records are too few: nothing is stored, first stays
    // set, and the later attempts with no reply and an empty reply also fail.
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

    // With a pending row open, an older period, the pending period without numbers, too few digits
    // and too few fields each fail, and the row stays pending.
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

    // The short period form with a trailing % is accepted; an update asks for one record, and a
    // second fetch enters nothing.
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
    // Without a server the call fails before any request and reports its reason through the last
    // argument.
    EXPECT_FALSE(FetchFromVendor(store, vendor, time, first, {}, &problem));
    EXPECT_TRUE(vendor.bodies.empty());
    EXPECT_EQ(problem, "no vendor server configured");
}

TEST_F(VendorSourceTest, EveryRecordFieldIsCheckedAndTheDrawsComeOutInOrder) {
    // Records newest first, one time with a line break that would write a made-up draw line,
    // one garbage time, one time of another serial, one period twice.
    const auto draws = zorvane::testing::makeDraws(32);
    std::vector<LoadedDraw> records(draws.rbegin(), draws.rend());
    // Faulty times do not drop a record: all 32 draws are kept with the timetable's times, and
    // only the two malformed trailing records count as unusable.
    records[1].drawTime = draws[30].drawTime + "\n20201211099\t6,6,6,6,6";
    records[2].drawTime = "not a time";
    records[3].drawTime = "2020-12-11 11:55:00"; // serial 029 is drawn at 10:50
    records.push_back(draws[5]);
    vendor.reply = replyOf(records) + "%20201211-777|1,2,3,4,5|x%2020121103|1,2,3,4,5|x";
    std::string notice;
    ASSERT_TRUE(FetchFromVendor(store, vendor, time, first, {}, &notice));
    EXPECT_EQ(notice, "2 unusable records left out, 1 repeated periods entered once");

    const auto list = store.historyList();
    ASSERT_EQ(list.size(), 32u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const LoadedDraw& expected = draws[draws.size() - 1 - i];
        EXPECT_EQ(list[i].period, expected.period) << i;
        EXPECT_EQ(list[i].drawTime, expected.drawTime) << "the timetable's time, row " << i;
    }
    const auto text = FormatHistoryText(list);
    ASSERT_TRUE(text.ok());
    // Exactly 32 newlines means one line per draw, so the line break from record 1 did not reach
    // the text.
    EXPECT_EQ(std::count(text.value().begin(), text.value().end(), '\n'), 32);
}
