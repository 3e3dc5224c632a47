#include "draws/trend/TrendTable.h"

#include "draws/trend/TrendRange.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// Eight draws whose 万 digits are 3 3 7 3 0 0 0 9, 千 always 5 and 个 0..7.
std::vector<TrendDraw> handHistory() {
    const int tenThousands[8] = {3, 3, 7, 3, 0, 0, 0, 9};
    std::vector<TrendDraw> draws;
    for (int i = 0; i < 8; ++i) {
        TrendDraw draw;
        draw.period = "1211-00" + std::to_string(i + 1);
        draw.digits = {static_cast<std::uint8_t>(tenThousands[i]), 5, 1, 2,
                       static_cast<std::uint8_t>(i)};
        draws.push_back(draw);
    }
    return draws;
}

using Column = std::array<int, kTrendDigits>;

} // namespace

TEST(TrendTable, OmissionsAndSummaryOfAHandCheckedHistory) {
    const TrendTable table = BuildTrendTable(handHistory());
    ASSERT_EQ(table.rows.size(), 8u);
    EXPECT_EQ(table.rows[0].period, "1211-001");
    EXPECT_EQ(table.rows[7].digits[0], 9);

    // 万, worked out by hand: 0 where the digit came, else draws since it last came (or since
    // the chart's first row).
    const Column expected[8] = {
        {1, 1, 1, 0, 1, 1, 1, 1, 1, 1}, // 3
        {2, 2, 2, 0, 2, 2, 2, 2, 2, 2}, // 3
        {3, 3, 3, 1, 3, 3, 3, 0, 3, 3}, // 7
        {4, 4, 4, 0, 4, 4, 4, 1, 4, 4}, // 3
        {0, 5, 5, 1, 5, 5, 5, 2, 5, 5}, // 0
        {0, 6, 6, 2, 6, 6, 6, 3, 6, 6}, // 0
        {0, 7, 7, 3, 7, 7, 7, 4, 7, 7}, // 0
        {1, 8, 8, 4, 8, 8, 8, 5, 8, 0}, // 9
    };
    for (std::size_t r = 0; r < 8; ++r)
        EXPECT_EQ(table.rows[r].omission[0], expected[r]) << "row " << r + 1;

    const TrendSummary& s = table.summary;
    EXPECT_EQ(s.occurrences[0], (Column{3, 0, 0, 3, 0, 0, 0, 1, 0, 1}));
    // (8 - k) / (k + 1): 5/4 rounds to 1, 7/2 rounds half up to 4, never drawn gives 8.
    EXPECT_EQ(s.averageOmission[0], (Column{1, 8, 8, 1, 8, 8, 8, 4, 8, 4}));
    // Gaps of 0: 4 before, 1 after; of 3: 1 between, 4 after; of 7: 2 before, 5 after;
    // of 9: 7 before.
    EXPECT_EQ(s.longestOmission[0], (Column{4, 8, 8, 4, 8, 8, 8, 5, 8, 7}));
    EXPECT_EQ(s.longestRun[0], (Column{3, 0, 0, 2, 0, 0, 0, 1, 0, 1}));

    // 千 came with 5 on every row: no gap at all for 5, one gap of the whole chart for the rest.
    EXPECT_EQ(s.occurrences[1][5], 8);
    EXPECT_EQ(s.averageOmission[1][5], 0);
    EXPECT_EQ(s.longestOmission[1][5], 0);
    EXPECT_EQ(s.longestRun[1][5], 8);
    EXPECT_EQ(s.longestOmission[1][4], 8);
    EXPECT_EQ(table.rows[7].omission[1][4], 8);

    // 个 ran 0..7: each of those once, 8 and 9 never.
    EXPECT_EQ(s.occurrences[4], (Column{1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(s.longestOmission[4], (Column{7, 6, 5, 4, 4, 5, 6, 7, 8, 8}));
    EXPECT_EQ(s.averageOmission[4], (Column{4, 4, 4, 4, 4, 4, 4, 4, 8, 8}));
    EXPECT_EQ(table.rows[7].omission[4], (Column{7, 6, 5, 4, 3, 2, 1, 0, 8, 8}));
}

TEST(TrendTable, EmptyHistoryGivesNoRowsAndZeroSummaries) {
    const TrendTable table = BuildTrendTable({});
    EXPECT_TRUE(table.rows.empty());
    EXPECT_EQ(table.summary.occurrences[2], Column{});
    EXPECT_EQ(table.summary.averageOmission[2], Column{});
    EXPECT_EQ(table.summary.longestOmission[2], Column{});
}

namespace {

HistoryRow listRow(const std::string& period, const std::string& digits, const std::string& time) {
    HistoryRow row;
    row.period = period;
    for (std::size_t m = 0; m < digits.size() && m < 5; ++m)
        row.digits[m] = std::string(1, digits[m]);
    row.drawTime = time;
    return row;
}

std::vector<std::string> periods(const std::vector<TrendDraw>& draws) {
    std::vector<std::string> texts;
    for (const TrendDraw& draw : draws)
        texts.push_back(draw.period);
    return texts;
}

} // namespace

TEST(TrendRange, NewestDrawsAndDaysFromTheDrawList) {
    // Newest first, as the window's list: a pending row on top, a broken row, and the last
    // draw of 12-11, which is stamped 00:00:00 of 12-12.
    HistoryRow broken = listRow("1212-001", "12345", "2020-12-12 00:05:00");
    broken.digits[2] = "x";
    const std::vector<HistoryRow> list = {
        listRow("1212-003", "", ""),
        listRow("1212-002", "22222", "2020-12-12 00:10:00"),
        broken,
        listRow("1211-120", "12012", "2020-12-12 00:00:00"),
        listRow("1211-119", "11911", "2020-12-11 23:55:00"),
        listRow("1210-120", "00000", "2020-12-11 00:00:00"),
        listRow("1210-119", "99999", ""), // no time: no year, so on no day
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(periods(SelectTrendDraws(list, TrendRange::newest(3))),
              (V{"1211-119", "1211-120", "1212-002"}));
    const std::vector<TrendDraw> all = SelectTrendDraws(list, TrendRange::newest(100));
    EXPECT_EQ(periods(all), (V{"1210-119", "1210-120", "1211-119", "1211-120", "1212-002"}));
    EXPECT_EQ(all.back().digits, (Digits{2, 2, 2, 2, 2}));
    EXPECT_TRUE(SelectTrendDraws(list, TrendRange::newest(0)).empty());

    EXPECT_EQ(periods(SelectTrendDraws(list, TrendRange::onDay({2020, 12, 11, 15, 0, 0}))),
              (V{"1211-119", "1211-120"}));
    EXPECT_EQ(periods(SelectTrendDraws(list, TrendRange::onDay({2020, 12, 12}))), (V{"1212-002"}));
    EXPECT_EQ(periods(SelectTrendDraws(list, TrendRange::onDay({2020, 12, 10}))), (V{"1210-120"}));
    EXPECT_TRUE(SelectTrendDraws(list, TrendRange::onDay({2021, 12, 11})).empty());
}
