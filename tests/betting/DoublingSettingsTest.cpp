/*
 * Exercises the doubling settings layer against an in-memory FakeSettings store.
 * LoadDoublingSettings builds DoublingControls from keys that carry a _N suffix for the size
 * passed in. The change handlers write only the values they accept. ProfitSwitchError and
 * ProfitDisplayClicked decide whether the profit display may be switched on. Each test starts from
 * an empty store, so the only state a test sees is what it writes.
 */
#include "betting/DoublingSettings.h"

#include "FakeSettings.h"

#include <gtest/gtest.h>

using namespace zorvane;
using zorvane::testing::FakeSettings;

namespace {

// The three section names that every stored key lives under. Keys carry the size as a _N suffix,
// so one store can hold several sizes side by side without them mixing.
constexpr std::string_view kEdit = "编辑框";
constexpr std::string_view kCombo = "组合框";
constexpr std::string_view kCheck = "选择框";

// A ProfitSettings that ProfitSwitchError accepts. The refusal tests break one field of it at a
// time, so only that field can cause the message they expect.
ProfitSettings validControls() {
    ProfitSettings c;
    c.prize = "19.5";
    c.price = "2";
    c.startMultipleIndex = 0;
    c.startMultiple = "1";
    c.ratioIndex = 1;
    c.ratio = "2";
    c.multiplierText = "1|2|4";
    return c;
}

} // namespace

// With nothing stored, the defaults depend on the size. Size 3 gets ratio index 1 ("2") and seven
// numbers per bet. The profit-related optionals are left empty rather than filled with a guess.
TEST(LoadDoublingSettings, EmptyFileGivesTheDefaultsOfEachSize) {
    FakeSettings settings;
    const DoublingControls several = LoadDoublingSettings(settings, 3, "3");
    EXPECT_EQ(several.startMultipleIndex, 0);
    EXPECT_EQ(several.startMultiple, "1");
    EXPECT_EQ(several.ratioIndex, 1);
    EXPECT_EQ(several.ratio, "2");
    EXPECT_EQ(several.prize, "");
    EXPECT_EQ(several.price, "");
    EXPECT_EQ(several.numbersPerBet, "7");
    EXPECT_EQ(several.showProfit, false);
    EXPECT_FALSE(several.multiplierText.has_value());
    EXPECT_FALSE(several.multiplierList.has_value());

    // The same empty store, read again for size 1: ratio index 2 ("3") and five numbers per bet.
    const DoublingControls one = LoadDoublingSettings(settings, 1, "3");
    EXPECT_EQ(one.ratioIndex, 2);
    EXPECT_EQ(one.ratio, "3");
    EXPECT_EQ(one.numbersPerBet, "5");
}

// The _2 price must not leak into size 3. Start index 2 selects multiple "3". Ratio index 9 is out
// of range, so it comes back as -1 with empty text rather than being clamped to the last item.
TEST(LoadDoublingSettings, ReadsOnlyTheValuesOfTheCurrentSize) {
    FakeSettings settings;
    settings.set(kEdit, "每注金额_2", "2");
    settings.set(kEdit, "每注金额_3", "1.5");
    settings.set(kEdit, "单注中奖金额_3", "970");
    settings.set(kEdit, "号码个数_3", "8");
    settings.set(kCombo, "起始倍数选中项_3", "2");
    settings.set(kCombo, "倍投倍率选中项_3", "9"); // names no item
    const DoublingControls c = LoadDoublingSettings(settings, 3, "3");
    EXPECT_EQ(c.price, "1.5");
    EXPECT_EQ(c.prize, "970");
    EXPECT_EQ(c.numbersPerBet, "8");
    EXPECT_EQ(c.startMultipleIndex, 2);
    EXPECT_EQ(c.startMultiple, "3");
    EXPECT_EQ(c.ratioIndex, -1);
    EXPECT_EQ(c.ratio, "");
}

// With the profit flag on and both amounts stored, the plan is generated automatically. Start
// index 1 gives multiple 2, ratio index 2 gives ratio 3, and chase "4" asks for four terms: 2, 6,
// 18, 54.
TEST(LoadDoublingSettings, ProfitOnWithTheAutomaticPlan) {
    FakeSettings settings;
    settings.set(kCheck, "显示盈亏金额_3", "真");
    settings.set(kEdit, "每注金额_3", "2");
    settings.set(kEdit, "单注中奖金额_3", "970");
    settings.set(kCombo, "起始倍数选中项_3", "1");
    settings.set(kCombo, "倍投倍率选中项_3", "2");
    const DoublingControls c = LoadDoublingSettings(settings, 3, "4");
    EXPECT_EQ(c.customMultipliers, false);
    EXPECT_EQ(c.multiplierText, "2|6|18|54");
    EXPECT_EQ(c.multiplierList, (MultiplierList{"2", "6", "18", "54"}));
    EXPECT_EQ(c.showProfit, true);
}

// The custom plan is enabled by the check-section flag and read from the edit-section text under
// the same key name. With chase "2", the two-term plan 1|3 covers the chase, so the profit box
// stays on.
TEST(LoadDoublingSettings, ProfitOnWithACustomPlan) {
    FakeSettings settings;
    settings.set(kCheck, "显示盈亏金额_1", "真");
    settings.set(kCheck, "自定义倍投倍数_1", "真");
    settings.set(kEdit, "自定义倍投倍数_1", "1|3");
    settings.set(kEdit, "每注金额_1", "2");
    settings.set(kEdit, "单注中奖金额_1", "19.5");
    const DoublingControls enough = LoadDoublingSettings(settings, 1, "2");
    EXPECT_EQ(enough.customMultipliers, true);
    EXPECT_EQ(enough.multiplierText, "1|3");
    EXPECT_EQ(enough.showProfit, true);
    // A plan shorter than the chase replaces MultiplierList but leaves the box as it was.
    const DoublingControls tooShort = LoadDoublingSettings(settings, 1, "3");
    EXPECT_EQ(tooShort.multiplierList, (MultiplierList{"1", "3"}));
    EXPECT_FALSE(tooShort.showProfit.has_value());
}

// The prize is missing, so no list is built and showProfit is left unset. The plan text is still
// the size-3 default: start 1 with ratio 2 over a chase of 3 gives 1|2|4.
TEST(LoadDoublingSettings, ProfitOnWithoutAmountsLeavesThePlanAndTheBox) {
    FakeSettings settings;
    settings.set(kCheck, "显示盈亏金额_3", "真");
    settings.set(kEdit, "每注金额_3", "2");
    const DoublingControls c = LoadDoublingSettings(settings, 3, "3");
    EXPECT_EQ(c.multiplierText, "1|2|4");
    EXPECT_FALSE(c.multiplierList.has_value());
    EXPECT_FALSE(c.showProfit.has_value());
}

// A refused start multiple ("0") or ratio ("x") returns false and writes nothing. An accepted one
// stores the index the user chose, not the item's text.
TEST(DoublingHandlers, StoreOnlyUsableValues) {
    FakeSettings settings;
    EXPECT_FALSE(StartMultipleChosen(settings, 3, 0, "0"));
    EXPECT_FALSE(RatioChosen(settings, 3, 1, "x"));
    EXPECT_TRUE(settings.values.empty());
    EXPECT_TRUE(StartMultipleChosen(settings, 3, 1, "2"));
    EXPECT_TRUE(RatioChosen(settings, 3, 3, "4"));
    EXPECT_EQ(settings.get(kCombo, "起始倍数选中项_3"), "1");
    EXPECT_EQ(settings.get(kCombo, "倍投倍率选中项_3"), "3");

    // None of these texts may leave a key behind: zero, a non-number, a value as small as
    // 0.0000001, a negative, and empty. The checks after the loop prove it.
    for (const char* refused : {"0", "abc", "0.0000001", "-2", ""}) {
        PriceTextChanged(settings, 2, refused);
        PrizeTextChanged(settings, 2, refused);
    }
    EXPECT_FALSE(settings.get(kEdit, "每注金额_2").has_value());
    EXPECT_FALSE(settings.get(kEdit, "单注中奖金额_2").has_value());
    PriceTextChanged(settings, 2, "0.5");
    PrizeTextChanged(settings, 2, "97");
    EXPECT_EQ(settings.get(kEdit, "每注金额_2"), "0.5");
    EXPECT_EQ(settings.get(kEdit, "单注中奖金额_2"), "97");
}

// An empty custom text returns no list and stores nothing. A non-empty text is stored verbatim and
// split on |. Clicking the box writes 真 or 假 and never clears the stored text.
TEST(DoublingHandlers, CustomPlanTextAndItsCheckBox) {
    FakeSettings settings;
    EXPECT_FALSE(CustomMultiplierTextChanged(settings, 4, "").has_value());
    EXPECT_TRUE(settings.values.empty());
    EXPECT_EQ(CustomMultiplierTextChanged(settings, 4, "1|3|9"), (MultiplierList{"1", "3", "9"}));
    EXPECT_EQ(settings.get(kEdit, "自定义倍投倍数_4"), "1|3|9");
    CustomMultipliersClicked(settings, 4, true);
    EXPECT_EQ(settings.get(kCheck, "自定义倍投倍数_4"), "真");
    CustomMultipliersClicked(settings, 4, false);
    EXPECT_EQ(settings.get(kCheck, "自定义倍投倍数_4"), "假");
    EXPECT_EQ(settings.get(kEdit, "自定义倍投倍数_4"), "1|3|9");
}

// The checks run in the order prize, price, start multiple, ratio. The test breaks fields from
// last to first, so each new break must surface an earlier message. The start-multiple message
// appends the offending text after 《, so the empty case ends at the mark.
TEST(ProfitSwitch, RefusesInTheOrderPrizePriceStartRatio) {
    ProfitSettings c = validControls();
    EXPECT_EQ(ProfitSwitchError(c), std::nullopt);
    c.ratio = "0";
    EXPECT_EQ(ProfitSwitchError(c), "请正确填写购买预测号码时的倍投倍率，即每次投注不中时翻几倍。");
    c.startMultiple = "";
    EXPECT_EQ(ProfitSwitchError(c), "请正确填写购买预测号码时的起始倍数，即第一把购买多少倍。《");
    c.startMultiple = "零";
    EXPECT_EQ(ProfitSwitchError(c), "请正确填写购买预测号码时的起始倍数，即第一把购买多少倍。《零");
    c.price = "0.00000001";
    EXPECT_EQ(ProfitSwitchError(c), "请正确填写每注金额，即购买一注号码需要多少钱。");
    c.prize = "";
    EXPECT_EQ(ProfitSwitchError(c), "请正确填写单注中奖金额。");
}

// A refused switch-on keeps the box off, returns the message, asks for no reload or rebuild, and
// writes nothing at all.
TEST(ProfitSwitch, ARefusalLeavesTheBoxOffAndStoresNothing) {
    FakeSettings settings;
    ProfitSettings c = validControls();
    c.price = "";
    const ProfitSwitchOutcome out = ProfitDisplayClicked(settings, 1, true, c, "3", 1);
    EXPECT_FALSE(out.showProfit);
    EXPECT_EQ(out.message, "请正确填写每注金额，即购买一注号码需要多少钱。");
    EXPECT_FALSE(out.reload.has_value());
    EXPECT_FALSE(out.rebuildProfit);
    EXPECT_TRUE(settings.values.empty());
}

// An accepted switch-on stores the flag, the plan text, both amounts and both indices. The ratio
// index 1 here comes from validControls.
TEST(ProfitSwitch, SwitchingOnStoresEverythingAndReloads) {
    FakeSettings settings;
    ProfitSettings c = validControls();
    c.startMultipleIndex = 1;
    c.startMultiple = "2";
    const ProfitSwitchOutcome out = ProfitDisplayClicked(settings, 1, true, c, "3", 2);
    EXPECT_TRUE(out.showProfit);
    EXPECT_EQ(out.message, "");
    EXPECT_TRUE(out.rebuildProfit);
    EXPECT_EQ(settings.get(kCheck, "显示盈亏金额_1"), "真");
    EXPECT_EQ(settings.get(kEdit, "自定义倍投倍数_1"), "1|2|4");
    EXPECT_EQ(settings.get(kEdit, "单注中奖金额_1"), "19.5");
    EXPECT_EQ(settings.get(kEdit, "每注金额_1"), "2");
    EXPECT_EQ(settings.get(kCombo, "起始倍数选中项_1"), "1");
    EXPECT_EQ(settings.get(kCombo, "倍投倍率选中项_1"), "1");
    ASSERT_TRUE(out.reload.has_value());
    // Custom plans are off for this size, so the reload makes the automatic plan: 2, x2, x2.
    EXPECT_EQ(out.reload->multiplierText, "2|4|8");
    EXPECT_EQ(out.reload->showProfit, true);
}

// Switching off needs no valid controls and always stores 假. The profit view is rebuilt only when
// the last argument is nonzero; 0 is the overview tab.
TEST(ProfitSwitch, SwitchingOffStoresTheStateAndRebuildsOnASchemeTab) {
    FakeSettings settings;
    const ProfitSwitchOutcome onOverview = ProfitDisplayClicked(settings, 5, false, {}, "3", 0);
    EXPECT_FALSE(onOverview.showProfit);
    EXPECT_FALSE(onOverview.rebuildProfit);
    EXPECT_EQ(settings.get(kCheck, "显示盈亏金额_5"), "假");
    EXPECT_TRUE(ProfitDisplayClicked(settings, 5, false, {}, "3", 1).rebuildProfit);
}
