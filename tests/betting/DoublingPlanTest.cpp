/*
 * Tests what lies behind the doubling plan and its profit table. This includes building and
 * splitting multiplier plans written as bar-separated text, the smallest and largest bet counts
 * for a number of positions and digits, and amount formatting. The table tests check the message
 * ShowProfitTable builds from ProfitSettings, so their expected costs, profits and losses follow
 * from the counts and plans checked earlier.
 */
#include "betting/BetCounts.h"
#include "betting/Multipliers.h"
#include "betting/ProfitTable.h"

#include <gtest/gtest.h>

using namespace zorvane;

TEST(Multipliers, AutomaticPlanTruncatesEachProduct) {
    EXPECT_EQ(AutoMultiplierText("1", "2", 4), "1|2|4|8");
    // Each product is truncated before the next step: 2, 3, 4.5 becomes 4, then 4 × 1.5 = 6.
    EXPECT_EQ(AutoMultiplierText("2", "1.5", 4), "2|3|4|6");
    // 1 × 1.5 truncates back to 1, so the plan never grows.
    EXPECT_EQ(AutoMultiplierText("1", "1.5", 4), "1|1|1|1");
    EXPECT_EQ(AutoMultiplierText("3", "2", 1), "3");
    // A count of 0 still yields the start entry.
    EXPECT_EQ(AutoMultiplierText("3", "2", 0), "3");
    // The start text is kept as typed; the products start from its integer.
    EXPECT_EQ(AutoMultiplierText("1.5", "2", 3), "1.5|2|4");
    // An empty start counts as 0, so every later entry is 0.
    EXPECT_EQ(AutoMultiplierText("", "2", 3), "|0|0");
}

TEST(Multipliers, AutomaticPlanSaturatesAndStaysBounded) {
    const std::string doubled = AutoMultiplierText("1", "2", 70);
    // Seventy entries double past the 64-bit range, so the last entry saturates at the largest
    // int64 instead of wrapping.
    EXPECT_EQ(doubled.substr(doubled.rfind('|') + 1), "9223372036854775807");
    const MultiplierList capped =
        MultiplierListFromText(AutoMultiplierText("1", "1", 1'000'000'000));
    EXPECT_EQ(capped.size(), static_cast<std::size_t>(kMaxAutoMultipliers));
}

TEST(Multipliers, PlanEntriesAndSums) {
    EXPECT_TRUE(MultiplierListFromText("").empty());
    EXPECT_EQ(MultiplierListFromText("1|2|4"), (MultiplierList{"1", "2", "4"}));
    // Splitting keeps empty and non-numeric entries, including one after a trailing bar, while
    // empty text gives no entries at all.
    EXPECT_EQ(MultiplierListFromText("1||x|"), (MultiplierList{"1", "", "x", ""}));
    const MultiplierList plan{"1", "2.5", "4"};
    // Entries are 1-based; 0 or anything past the end gives nullopt.
    EXPECT_EQ(MultiplierEntry(plan, 2), "2.5");
    EXPECT_EQ(MultiplierEntry(plan, 0), std::nullopt);
    EXPECT_EQ(MultiplierEntry(plan, 4), std::nullopt);
    // The sum covers the first n entries, 1 + 2.5 = 3.5, and stops at the end of the plan, 7.5 for
    // n = 9.
    EXPECT_DOUBLE_EQ(MultiplierSum(plan, 2), 3.5);
    EXPECT_DOUBLE_EQ(MultiplierSum(plan, 9), 7.5);
}

TEST(BetCounts, SmallestCountFallsByOnePerPosition) {
    EXPECT_EQ(MinBetCount(0, 5), 0);
    // Digits differ across positions: 5 × 4 × 3 = 60 for three of five, 10 × 9 × 8 × 7 × 6 = 30240
    // for five of ten; more positions than digits give 0.
    EXPECT_EQ(MinBetCount(1, 5), 5);
    EXPECT_EQ(MinBetCount(3, 5), 60);
    EXPECT_EQ(MinBetCount(5, 10), 30240);
    EXPECT_EQ(MinBetCount(2, 1), 0);
}

TEST(BetCounts, LargestCountFollowsTheTable) {
    // Reference values for 1 to 5 positions and 3 to 10 digits.
    const std::int64_t listed[5][8] = {
        {3, 4, 5, 6, 7, 8, 9, 10},
        {9, 16, 25, 34, 45, 58, 73, 90},
        {27, 56, 100, 168, 261, 376, 527, 720},
        {63, 166, 400, 728, 1476, 2388, 3333, 5040},
        {126, 464, 1200, 2778, 5514, 10528, 18089, 30240},
    };
    for (int k = 1; k <= 5; ++k)
        for (int n = 3; n <= 10; ++n)
            EXPECT_EQ(MaxBetCount(k, n), listed[k - 1][n - 3]) << "k=" << k << " N=" << n;
    // Outside the table, one position gives the digit count and two digits give 2^k. With 11
    // digits, two positions give 109 and three or five give 0, and 0 or 6 positions give 0.
    EXPECT_EQ(MaxBetCount(1, 12), 12);
    EXPECT_EQ(MaxBetCount(2, 2), 4);
    EXPECT_EQ(MaxBetCount(2, 11), 109);
    EXPECT_EQ(MaxBetCount(3, 2), 8);
    EXPECT_EQ(MaxBetCount(3, 11), 0);
    EXPECT_EQ(MaxBetCount(4, 2), 16);
    EXPECT_EQ(MaxBetCount(5, 2), 32);
    EXPECT_EQ(MaxBetCount(5, 11), 0);
    EXPECT_EQ(MaxBetCount(0, 5), 0);
    EXPECT_EQ(MaxBetCount(6, 5), 0);
}

TEST(ProfitTable, AmountsPrintWithThirteenSignificantDigits) {
    // 0.1 + 0.2 prints as 0.3 at thirteen digits, negative zero prints as 0, and 1e15 switches to
    // exponent form.
    EXPECT_EQ(FormatAmount(6), "6");
    EXPECT_EQ(FormatAmount(2.5), "2.5");
    EXPECT_EQ(FormatAmount(-12), "-12");
    EXPECT_EQ(FormatAmount(0.1 + 0.2), "0.3");
    EXPECT_EQ(FormatAmount(-0.0), "0");
    EXPECT_EQ(FormatAmount(1e15), "1e+15");
}

namespace {

ProfitSettings money(const std::string& plan, const std::string& price = "2",
                     const std::string& prize = "19.5") {
    ProfitSettings controls;
    controls.showProfit = true;
    controls.multiplierText = plan;
    controls.price = price;
    controls.prize = prize;
    return controls;
}

} // namespace

TEST(ProfitTable, OnePositionWithAProfitEveryAttempt) {
    // One position of five digits means 5 bets × 2 = 10 per unit. Attempt 2 costs 20, profits 39 -
    // 30 = 9 and loses 30; attempt 3 costs 40, profits 78 - 70 = 8 and loses 70.
    const ProfitTableOutcome table = ShowProfitTable(money("1|2|4"), 1, "5", "3");
    ASSERT_TRUE(table.acted);
    EXPECT_EQ(table.multiplierList, (MultiplierList{"1", "2", "4"}));
    EXPECT_EQ(table.message, "第1次购买花费：10元，盈利：9.5元，第1次不中亏损：10元。\r\n"
                             "第2次购买花费：20元，盈利：9元，第2次不中亏损：30元。\r\n"
                             "第3次购买花费：40元，盈利：8元，第3次不中亏损：70元。\r\n"
                             "\r\n");
}

TEST(ProfitTable, WarningsFollowTheLinesRunTogether) {
    // A flat plan loses from attempt 2 on, 19.5 - 20 = -0.5; each warning follows the blank line
    // with no break between them.
    const ProfitTableOutcome table = ShowProfitTable(money("1|1|1"), 1, "5", "3");
    EXPECT_EQ(
        table.message,
        "第1次购买花费：10元，盈利：9.5元，第1次不中亏损：10元。\r\n"
        "第2次购买花费：10元，盈利：-0.5元，第2次不中亏损：20元。\r\n"
        "第3次购买花费：10元，盈利：-10.5元，第3次不中亏损：30元。\r\n"
        "\r\n"
        "第2次设置1倍中奖无法实现盈利，到第2次时花费：20元，中奖后得：19.5元，亏损：-0.5元。"
        "第3次设置1倍中奖无法实现盈利，到第3次时花费：30元，中奖后得：19.5元，亏损：-10.5元。");
}

TEST(ProfitTable, SeveralPositionsShowARange) {
    // Three positions of five digits allow 60 to 100 bets, so attempt 1 costs 120 to 200 and the
    // profit is 1000 minus each, low end first. Attempt 2 costs twice that, and its profit is 2000
    // minus the running 360 to 600.
    const ProfitTableOutcome table = ShowProfitTable(money("1|2", "2", "1000"), 3, "5", "2");
    EXPECT_EQ(table.message, "第1次购买花费：120元 - 200元，盈利：800元 - 880元\r\n"
                             "        不中亏损：120元 - 200元。\r\n"
                             "第2次购买花费：240元 - 400元，盈利：1400元 - 1640元\r\n"
                             "        不中亏损：360元 - 600元。\r\n"
                             "\r\n");
}

TEST(ProfitTable, ElevenDigitsOnThreePositionsHaveNoLargestCount) {
    // b = 11 x 10 x 9 = 990 bets, B = 0: the high amounts are 0 and profitA is the whole win.
    const ProfitTableOutcome table = ShowProfitTable(money("1", "2", "1000"), 3, "11", "1");
    EXPECT_EQ(table.message, "第1次购买花费：1980元 - 0元，盈利：1000元 - -980元\r\n"
                             "        不中亏损：1980元 - 0元。\r\n"
                             "\r\n"
                             "第1次设置1倍中奖无法实现盈利，到第1次时花费：1980元 - 0元，"
                             "中奖后得：1000元，亏损：1000元 - -980元。");
}

TEST(ProfitTable, APlanShorterThanTheChaseIsRefused) {
    // Two parsed entries cannot cover three attempts, so the message explains this instead of
    // giving a table.
    const ProfitTableOutcome table = ShowProfitTable(money("1|2"), 1, "5", "3");
    EXPECT_TRUE(table.acted);
    EXPECT_EQ(table.multiplierList.size(), 2u);
    EXPECT_EQ(table.message, "倍投次数不能小于追码期数。投注追码期数为：3，倍投次数为：2\r\n"
                             "倍投样式为：1|2|4 此为投注3次，分别为1倍,2倍,4倍。\r\n"
                             "或者取消自定义倍投倍数的选择框，让软件自动计算。");
}

TEST(ProfitTable, DoesNothingWithoutProfitDisplayOrPlan) {
    ProfitSettings off = money("1|2|4");
    off.showProfit = false;
    EXPECT_FALSE(ShowProfitTable(off, 1, "5", "3").acted);
    // Profit display off, or an empty plan, means no action.
    EXPECT_FALSE(ShowProfitTable(money(""), 1, "5", "3").acted);
}
