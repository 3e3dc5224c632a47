/*
 * Tests pricing of a chase, a run of attempts that follow a multiplier plan, and the profit row
 * built from it. By default five bets cost 2 each and a hit pays 19.5 per unit of multiplier, so
 * one attempt at multiplier 1 costs 10.
 */
#include "betting/ChaseProfit.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

const MultiplierList kPlan{"1", "2", "4"};

// A refused attempt fails the expectation and yields zeroed amounts.
ChaseAmounts priced(std::int64_t attempt, const MultiplierList& plan = kPlan, std::int64_t bets = 5,
                    const char* price = "2", const char* prize = "19.5") {
    const std::optional<ChaseAmounts> amounts = PriceChase(plan, attempt, bets, price, prize);
    EXPECT_TRUE(amounts.has_value());
    return amounts.value_or(ChaseAmounts{});
}

} // namespace

TEST(ChaseProfit, HitOnTheSecondAttempt) {
    // Attempt 2 gives a stake of 5 × 2 = 10 per unit, a multiplier sum of 1 + 2 = 3 and a win of
    // 19.5 × 2 = 39, so the profit is 39 - 30 = 9. The row shows this attempt's 20, the running 30
    // and a yield of 9 / 30 = 30%.
    const ChaseAmounts a = priced(2);
    EXPECT_DOUBLE_EQ(a.stake, 10);
    EXPECT_DOUBLE_EQ(a.multiplierSum, 3);
    EXPECT_DOUBLE_EQ(a.win, 39);
    EXPECT_DOUBLE_EQ(a.profit, 9);
    EXPECT_DOUBLE_EQ(ChaseNet(a, true), 9);
    EXPECT_EQ(ProfitRow("1208052", a, true, 1),
              "1208052,2,20元,30元,39元,9元,30%,方案1的收益明细表。|");
}

TEST(ChaseProfit, LossAfterThreeAttempts) {
    // Missing all three attempts costs 10 × (1 + 2 + 4) = 70 in all, the last one 40, with a yield
    // of -100%.
    const ChaseAmounts a = priced(3);
    EXPECT_DOUBLE_EQ(ChaseNet(a, false), -70);
    EXPECT_EQ(ProfitRow("1208053", a, false, 7),
              "1208053,4,40元,70元,-70元,-70元,-100%,方案7的收益明细表。|");
}

TEST(ChaseProfit, ResultsAreRoundedToCentsOutlaysAreNot) {
    // Three bets at 1.25 and one and a half times the stake: outlay 5.625, win 15.
    const ChaseAmounts a = priced(1, {"1.5"}, 3, "1.25", "10");
    EXPECT_EQ(ProfitRow("1", a, true, 2),
              "1,1.5,5.625元,5.625元,15元,9.38元,166.67%,方案2的收益明细表。|");
    EXPECT_EQ(ProfitRow("1", a, false, 2),
              "1,1.5,5.625元,5.625元,-5.63元,-5.63元,-100%,方案2的收益明细表。|");
}

TEST(ChaseProfit, AChaseThatCostNothingHasNoYield) {
    const ChaseAmounts a = priced(1, kPlan, 0);
    // With no bets the outlay is 0 and the net is the whole prize; the yield prints 0% rather than
    // dividing by zero.
    EXPECT_EQ(ProfitRow("1", a, true, 1), "1,1,0元,0元,19.5元,19.5元,0%,方案1的收益明细表。|");
}

TEST(ChaseProfit, NoAmountsBeyondThePlan) {
    // Attempts are 1-based and must lie within the plan's three entries.
    EXPECT_FALSE(PriceChase(kPlan, 4, 5, "2", "19.5").has_value());
    EXPECT_FALSE(PriceChase(kPlan, 0, 5, "2", "19.5").has_value());
}

TEST(ChaseProfit, WhenAClosingIsPriced) {
    ProfitSettings controls;
    controls.showProfit = true;
    controls.statsStartPeriod = "1209-050";
    // The start period 1209-050 is compared against the seven-digit 1209050, which admits that
    // period and later ones.
    EXPECT_TRUE(ProfitApplies(controls, kPlan, "3", "1209050"));
    EXPECT_TRUE(ProfitApplies(controls, kPlan, "2", "1210001"));
    EXPECT_FALSE(ProfitApplies(controls, kPlan, "3", "1209049")); // before the start period
    EXPECT_FALSE(ProfitApplies(controls, kPlan, "4", "1209050")); // plan shorter than the chase
    controls.statsStartPeriod = "";
    EXPECT_TRUE(ProfitApplies(controls, kPlan, "3", "1208001"));
    controls.showProfit = false;
    EXPECT_FALSE(ProfitApplies(controls, kPlan, "3", "1209050"));
}

TEST(ChaseProfit, BetsPerPrediction) {
    EXPECT_EQ(BetsPerPrediction(5, 1), 5);
    EXPECT_EQ(BetsPerPrediction(7, 3), 343);
    // The count is digits to the power of positions: 7^3 = 343, and no positions give one bet.
    EXPECT_EQ(BetsPerPrediction(7, 0), 1);
}
