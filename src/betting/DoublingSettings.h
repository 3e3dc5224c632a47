#pragma once

// The money settings of the scheme settings tab and their persistence per play-type size k:
// loading them into the controls (LoadDoublingSettings), what each control's handler stores,
// and the checks made when profit display is switched on. Every function works on plain
// values and the settings interface; the window applies what they return to its controls.
//
// Window-thread handlers; MultiplierList is replaced only by the caller, with the plans these
// functions return.

#include "betting/Multipliers.h"
#include "betting/ProfitSettings.h"
#include "betting/SettingsAccess.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

// Items of 组合框_起始倍数 and 组合框_倍投倍率.
inline constexpr std::array<std::string_view, 4> kStartMultipleItems{"1", "2", "3", "4"};
inline constexpr std::array<std::string_view, 4> kRatioItems{"1", "2", "3", "4"};

// The text of item `index` of those lists; "" when the index names no item.
std::string_view MultipleItemText(long long index);

// The control values LoadDoublingSettings puts in place. Optional members are left as they are
// when empty.
struct DoublingControls {
    int startMultipleIndex = 0; // -1 when the stored index names no item
    std::string startMultiple;  // text of that item
    int ratioIndex = 1;
    std::string ratio;
    std::string prize;         // 编辑框_单注中奖金额
    std::string price;         // 编辑框_每注金额
    std::string numbersPerBet; // 编辑框_预测号码个数_Zorvane
    // Set only when the stored profit display is on: the custom box's check state (its edit box
    // is enabled exactly when checked) and the text put into the edit box. Putting the text
    // there runs CustomMultiplierTextChanged like any change.
    std::optional<bool> customMultipliers;
    std::optional<std::string> multiplierText;
    std::optional<MultiplierList> multiplierList; // replaces MultiplierList
    std::optional<bool> showProfit;               // new state of 选择框_显示盈亏金额
};

// Loads the values stored for k = `positionCount`. `chasePeriods` is the text of
// 编辑框_追码期数_Zorvane (the automatic plan's length and the plan length profit display needs).
DoublingControls LoadDoublingSettings(const SettingsAccess& settings, int positionCount,
                                      std::string_view chasePeriods);

// 组合框_起始倍数 list closed with item `index` showing `text`: stores the index when the text's
// integer is above 0 and returns true (the caller then runs LoadDoublingSettings).
bool StartMultipleChosen(SettingsAccess& settings, int positionCount, int index,
                         std::string_view text);
// 组合框_倍投倍率 list closed: the same for the ratio.
bool RatioChosen(SettingsAccess& settings, int positionCount, int index, std::string_view text);

// 编辑框_每注金额 / 编辑框_单注中奖金额 text changed: stored only when the amount is positive.
// (Losing the focus runs LoadDoublingSettings.)
void PriceTextChanged(SettingsAccess& settings, int positionCount, std::string_view text);
void PrizeTextChanged(SettingsAccess& settings, int positionCount, std::string_view text);

// 编辑框_自定义倍投倍数 text changed (also when the program sets it): a non-empty text is
// stored and gives the new MultiplierList, after which the caller runs RebuildProfit. An empty
// text changes nothing.
std::optional<MultiplierList> CustomMultiplierTextChanged(SettingsAccess& settings,
                                                          int positionCount, std::string_view text);

// 选择框_自定义倍投倍数 clicked: stores the state; the edit box is enabled exactly when checked.
void CustomMultipliersClicked(SettingsAccess& settings, int positionCount, bool checked);

// The messages shown when profit display cannot be switched on.
inline constexpr std::string_view kPrizeMissing = "请正确填写单注中奖金额。";
inline constexpr std::string_view kPriceMissing = "请正确填写每注金额，即购买一注号码需要多少钱。";
inline constexpr std::string_view kStartMultipleMissing =
    "请正确填写购买预测号码时的起始倍数，即第一把购买多少倍。《";
inline constexpr std::string_view kRatioMissing =
    "请正确填写购买预测号码时的倍投倍率，即每次投注不中时翻几倍。";

// The first failed check of the money settings, in the order prize, price, start multiple (its
// message followed by the box's text), ratio; none when all hold.
std::optional<std::string> ProfitSwitchError(const ProfitSettings& controls);

struct ProfitSwitchOutcome {
    bool showProfit = false;                // the state the box ends in
    std::string message;                    // a refusal to show; "" = none
    std::optional<DoublingControls> reload; // LoadDoublingSettings after switching on
    bool rebuildProfit = false;             // run RebuildProfit
};

// 选择框_显示盈亏金额 clicked and now `checked`. Switching on validates (a failure leaves the
// box off and changes nothing else), stores every money value and reloads; switching off stores
// the state. Either way RebuildProfit follows when a scheme tab is selected (`selectedTab` > 0).
// The reload may leave the box on even when the plan is too short to price: it only ever
// checks the box, never unchecks it.
ProfitSwitchOutcome ProfitDisplayClicked(SettingsAccess& settings, int positionCount, bool checked,
                                         const ProfitSettings& controls,
                                         std::string_view chasePeriods, int selectedTab);

} // namespace zorvane
