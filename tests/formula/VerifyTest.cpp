#include "formula/Verify.h"

#include "formula/FormulaFixtures.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

// With the hot order 0..9 and the sub-formula SQW/1, every prediction is the single digit 0 at
// each position, so the draws decide hits: a draw whose digit is 0 hits.
TablesSnapshot controlled(const std::string& firstPositionDigits,
                          const std::string& otherDigits = "") {
    std::vector<Digits> rows;
    for (std::size_t i = 0; i < firstPositionDigits.size(); ++i) {
        const auto other =
            static_cast<std::uint8_t>(otherDigits.empty() ? 0 : otherDigits[i] - '0');
        rows.push_back(
            {static_cast<std::uint8_t>(firstPositionDigits[i] - '0'), other, other, other, other});
    }
    return testing::tablesWithOrders(rows, "0,1,2,3,4,5,6,7,8,9", "9,8,7,6,5,4,3,2,1,0");
}

const PlayType kTenThousands{1, 1, "定胆万位"};

VerifyOutcome verify(const TablesSnapshot& tables, int startRow, int chase,
                     const PlayType& type = kTenThousands) {
    return VerifyFormula(CompiledHistory(*tables), "SQW/1", type, 0, {startRow, chase, 1});
}

TEST(Verify, RunsAndCountersOfClosedPredictions) {
    // Rows 1..9 are history only; rows 11..14 are tried: hit, hit, miss, hit.
    const VerifyOutcome out = verify(controlled("555555555"
                                                "5"
                                                "0050"
                                                "5"),
                                     10, 1);
    EXPECT_EQ(out.correctCount, 3);
    EXPECT_EQ(out.wrongCount, 2); // row 15's draw misses too
    EXPECT_EQ(out.maxHitRun, 2);
    EXPECT_EQ(out.maxMissRun, 1);
    EXPECT_EQ(out.missRun, 1);
    EXPECT_EQ(out.hitRun, 0);
    EXPECT_DOUBLE_EQ(out.accuracy, 60);
    EXPECT_EQ(out.openAttempts, 1); // the newest row's prediction stays open

    const VerifyOutcome shorter = verify(controlled("555555555"
                                                    "5"
                                                    "0050"),
                                         10, 1);
    EXPECT_EQ(shorter.maxHitRun, 2);
    EXPECT_EQ(shorter.hitRun, 1);
    EXPECT_EQ(shorter.maxMissRun, 1);
    EXPECT_EQ(shorter.missRun, 0);
    EXPECT_EQ(shorter.correctCount + shorter.wrongCount, 14 - 10); // chase 1: R - start row
}

TEST(Verify, ChaseKeepsOnePredictionOpenUntilItHitsOrRunsOut) {
    // Chase 3: miss, miss, hit closes one correct prediction; then miss, miss at the end stay open.
    const VerifyOutcome out = verify(controlled("555555555"
                                                "5"
                                                "550"
                                                "55"),
                                     10, 3);
    EXPECT_EQ(out.correctCount, 1);
    EXPECT_EQ(out.wrongCount, 0);
    EXPECT_EQ(out.openAttempts, 3); // made at row 13, tried on 14 and 15, open at 15
    // Three misses in a row close a wrong prediction.
    const VerifyOutcome wrong = verify(controlled("555555555"
                                                  "5"
                                                  "5550"),
                                       10, 3);
    EXPECT_EQ(wrong.wrongCount, 1);
    EXPECT_EQ(wrong.correctCount, 1);
}

TEST(Verify, SeveralPositionsHitOnlyTogether) {
    const PlayType front3{3, 1, "前三直选"};
    // Position 1 always hits; positions 2..5 hold 5 in the last draw: a miss for 前三.
    const VerifyOutcome out = verify(controlled("000000000000", "000000000005"), 10, 1, front3);
    EXPECT_EQ(out.correctCount, 1);
    EXPECT_EQ(out.wrongCount, 1);
    // The same walk for slot 1 alone hits twice.
    const VerifyOutcome slot =
        VerifyFormula(CompiledHistory(*controlled("000000000000", "000000000005")), "SQW/1", front3,
                      1, {10, 1, 1});
    EXPECT_EQ(slot.correctCount, 2);
}

TEST(Verify, StartRowFloorShortHistoriesAndTheAccuracy) {
    const TablesSnapshot tables = controlled("555555555"
                                             "5"
                                             "0050"
                                             "5");
    EXPECT_EQ(verify(tables, 5, 1), verify(tables, 10, 1)); // raised to 10
    // Fewer than 11 rows: nothing to check.
    const VerifyOutcome tiny = verify(controlled("5555555555"), 10, 1);
    EXPECT_EQ(tiny.correctCount + tiny.wrongCount, 0);
    EXPECT_DOUBLE_EQ(tiny.accuracy, 0); // no closed prediction: 0, not 0/0
    EXPECT_EQ(verify(controlled("555"), 10, 1), VerifyOutcome{});

    EXPECT_DOUBLE_EQ(AccuracyPercent(2, 1), 66.67);
    EXPECT_DOUBLE_EQ(AccuracyPercent(1, 31), 3.13); // 3.125, half up
    EXPECT_DOUBLE_EQ(AccuracyPercent(7, 3), 70);
    EXPECT_DOUBLE_EQ(AccuracyPercent(0, 0), 0);
}

TEST(Verify, SlotsOutsideThePositionsPlanNothing) {
    const CompiledFormula formula("QHZ/3-LH");
    const PlayType back3{3, 3, "后三直选"};
    const struct {
        int slot;
        int positionCount;
        int firstPosition;
    } cases[] = {
        {0, 3, 3}, {1, 1, 3}, {3, 1, 5}, {4, 0, 1}, {2147483647, 0, 1}, {-1, 3, 3},
    };
    for (const auto& c : cases) {
        const PredictionPlan plan = MakePlan(formula, back3, c.slot);
        EXPECT_EQ(plan.positionCount, c.positionCount) << c.slot;
        EXPECT_EQ(plan.firstPosition, c.firstPosition) << c.slot;
    }
}

TEST(Verify, StoringTheOutcome) {
    FormulaRecord record;
    record.assignedScheme = "方案1";
    record.missRun = 4;
    record.openAttempts = 2;
    VerifyOutcome out;
    out.accuracy = 50;
    out.correctCount = 1;
    out.wrongCount = 1;
    out.missRun = 1;
    out.openAttempts = 3;
    StoreVerifyOutcome(record, out, true);
    EXPECT_EQ(record.assignedScheme, "");
    EXPECT_DOUBLE_EQ(record.seedAccuracy, 50);
    EXPECT_EQ(record.missRun, 4); // not an output of VerifyFormula
    EXPECT_EQ(record.openAttempts, 2);
}

} // namespace
} // namespace zorvane
