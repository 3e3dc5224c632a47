/*
 * Checks how MakeSearchSettings combines AppState with the window's control values, and how
 * ApplySearchOutcome writes an outcome back into the state.
 */
#include "app/FormulaSearch.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

TEST(FormulaSearch, SettingsFromTheStateAndTheControls) {
    ManualClock clock;
    AppState state(clock);
    state.playType = *PlayTypeFromItem("后二");
    state.numbersPerBet = 6;
    state.chasePeriods = 2;
    state.formulaElementList = {"QHZ", "RH"};
    SearchControls controls;
    controls.verifyPeriods = "25";
    controls.quotaItem = "全部公式";
    controls.seed = 9;
    const SearchSettings settings = MakeSearchSettings(state, controls);
    EXPECT_EQ(settings.playType, state.playType);
    EXPECT_EQ(settings.numbersPerBet, 6);
    EXPECT_EQ(settings.chasePeriods, 2);
    EXPECT_EQ(settings.verifyPeriods, 25);
    // The quota comes from the quota item's text, 3000 for this item, while verifyPeriods is
    // parsed from the string "25".
    EXPECT_EQ(settings.formulaQuota, 3000);
    EXPECT_EQ(settings.elementList, state.formulaElementList);
    EXPECT_EQ(settings.seed, 9u);
    controls.quotaItem = "";
    EXPECT_EQ(MakeSearchSettings(state, controls).formulaQuota, 500); // empty: the first entry
}

TEST(FormulaSearch, AnOutcomeReplacesTheTableAndTheWindow) {
    ManualClock clock;
    AppState state(clock);
    state.formulaTable.resize(3);
    SearchOutcome nothing;
    nothing.nothingToVerify = true;
    // An outcome with nothingToVerify leaves the existing three-row table untouched.
    ApplySearchOutcome(state, nothing);
    EXPECT_EQ(state.formulaTable.size(), 3u);

    SearchOutcome outcome;
    outcome.formulaTable.resize(7);
    // The window's first two values become verifyPeriods (25) and defaultStartRow (10), checked
    // below.
    outcome.window = {25, 10, true};
    outcome.formulaQuota = 7;
    ApplySearchOutcome(state, outcome);
    EXPECT_EQ(state.formulaTable.size(), 7u);
    EXPECT_EQ(state.verifyPeriods, 25);
    EXPECT_EQ(state.defaultStartRow, 10);
    EXPECT_EQ(state.formulaQuota, 7);
}

} // namespace
} // namespace zorvane
