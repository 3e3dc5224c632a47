/*
 * Tests the holdout check, which verifies formulas only on the draws just before the search
 * window. HoldoutWindowBefore derives that window from a clamped VerifyWindow. RunHoldoutCheck
 * verifies each formula over it and returns per-formula results, the window and the resolved
 * formula texts. StoreHoldout and HoldoutAccuracy keep the result on a FormulaRecord and read it
 * back.
 */
#include "formula/stats/Holdout.h"

#include "FormulaFixtures.h"

#include <gtest/gtest.h>

using namespace zorvane;

// Each case traces the window ending at the search start row, for example {30, 70} gives 30
// periods from row 40 to row 70, and {25, 10} leaves no rows.
TEST(Holdout, WindowIsTheDrawsJustBeforeTheSearchWindow) {
    struct Case {
        VerifyWindow search;
        int periods, startRow, lastRow;
    };
    const std::vector<Case> cases{
        {{30, 70, false}, 30, 40, 70}, // room for a whole window
        {{30, 25, false}, 15, 10, 25}, // only 15 rows before it from row 10 on
        {{25, 10, false}, 0, 10, 10},  // none
        {{0, 50, false}, 0, 50, 50},
    };
    for (const Case& c : cases) {
        const HoldoutWindow w = HoldoutWindowBefore(c.search);
        EXPECT_EQ(w.periods, c.periods) << c.search.defaultStartRow;
        EXPECT_EQ(w.startRow, c.startRow);
        EXPECT_EQ(w.lastRow, c.lastRow);
    }
}

namespace {

// Builds one record per text and lists them by 1-based position, taken from the table size after
// each push. The search window covers the last 30 draws, so 100 rows give a start row of 70.
HoldoutCheckInput checkOf(TablesSnapshot tables, int chase, std::vector<std::string> formulas) {
    FormulaTable table;
    FormulaList list;
    for (std::string& formula : formulas) {
        table.push_back({});
        table.back().formula = std::move(formula);
        list.positions.push_back(static_cast<std::uint32_t>(table.size()));
    }
    const PlayType playType = *PlayTypeFromItem("后三");
    const VerifyWindow search = ClampVerifyWindow(tables->rows(), 30);
    return MakeHoldoutCheckInput(std::move(tables), table, list, search, playType, 5, chase);
}

} // namespace

TEST(Holdout, ChecksExactlyTheWindowAndNeverReadsTheSearchWindow) {
    const TablesSnapshot tables = zorvane::testing::syntheticTables(100, 3);
    const std::vector<std::string> formulas{"QHZ/5+LH", "SQW/3+QCZ/4+RH", ""};
    // The empty third text shows that a blank formula is checked as the default formula.
    const HoldoutCheckOutcome checked = RunHoldoutCheck(checkOf(tables, 1, formulas));
    ASSERT_EQ(checked.results.size(), 3u);
    EXPECT_EQ(checked.window.periods, 30);
    EXPECT_EQ(checked.formulas[2], std::string(kDefaultFormula)); // an empty text resolves
    for (const VerifyOutcome& out : checked.results)
        EXPECT_EQ(out.correctCount + out.wrongCount, 30); // chase 1: one closing per draw

    // Other draws inside the search window (rows 71..100) change nothing.
    std::vector<Digits> digits;
    // Draws after row 70 are overwritten with 9s, so equal results show that only rows up to 70
    // are read.
    for (int r = 1; r <= tables->rows(); ++r)
        digits.push_back(r > 70 ? Digits{9, 9, 9, 9, 9} : tables->draw(r).digits);
    const HoldoutCheckOutcome changed =
        RunHoldoutCheck(checkOf(zorvane::testing::tablesFromDigits(digits), 1, formulas));
    EXPECT_EQ(changed.results, checked.results);

    // A chase of 3 never closes more predictions than draws, and the open one is not counted.
    for (const VerifyOutcome& out : RunHoldoutCheck(checkOf(tables, 3, formulas)).results)
        EXPECT_LE(out.correctCount + out.wrongCount, 30);
}

TEST(Holdout, TooShortAHistoryChecksNothingAndAStopDropsTheResults) {
    // With 35 rows the search window clamps to 25 periods from row 10, and nothing lies before row
    // 10, so the holdout window is empty.
    const HoldoutCheckOutcome none =
        RunHoldoutCheck(checkOf(zorvane::testing::syntheticTables(35, 3), 1, {"QHZ/5"}));
    EXPECT_EQ(none.window.periods, 0);
    EXPECT_TRUE(none.results.empty());

    // The stop is requested before the run starts, so a run that honours the token returns no
    // results.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_TRUE(RunHoldoutCheck(checkOf(zorvane::testing::syntheticTables(100, 3), 1, {"QHZ/5"}),
                                CancelToken(stop.get_token()))
                    .results.empty());
}

TEST(Holdout, RecordAccuracy) {
    FormulaRecord record;
    EXPECT_FALSE(HoldoutAccuracy(record));
    // A fresh record has no holdout accuracy. Once an outcome is stored, the accuracy reads back
    // with two decimals.
    StoreHoldout(record, 30, VerifyOutcome{0, 2, 1});
    EXPECT_EQ(HoldoutAccuracy(record), 66.67);
    StoreHoldout(record, 30, VerifyOutcome{});
    EXPECT_FALSE(HoldoutAccuracy(record)); // checked, but nothing closed
}
