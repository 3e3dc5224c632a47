#pragma once

// The money controls of the scheme settings tab as plain values: the window fills this from
// its controls, the command line from its flags, tests directly. Texts are kept as typed; the
// functions that use them convert (a text that is not a number reads as 0).

#include <string>

namespace zorvane {

struct ProfitSettings {
    bool showProfit = false;         // 选择框_显示盈亏金额
    std::string statsStartPeriod;    // 组合框_起始统计期号, display form "1211-046"
    bool customMultipliers = false;  // 选择框_自定义倍投倍数
    std::string multiplierText;      // 编辑框_自定义倍投倍数
    int startMultipleIndex = 0;      // 组合框_起始倍数, selected item (-1 = none)
    std::string startMultiple = "1"; // its text
    int ratioIndex = 1;              // 组合框_倍投倍率, selected item (-1 = none)
    std::string ratio = "2";         // its text
    std::string price;               // 编辑框_每注金额, yuan per single bet
    std::string prize;               // 编辑框_单注中奖金额, yuan per winning single bet
};

// A money amount counts as given when it is above this.
inline constexpr double kPositiveAmount = 0.0000001;

} // namespace zorvane
