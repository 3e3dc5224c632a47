#pragma once

// The profit table of the doubling plan ("计算盈亏金额"): for every attempt of a chase, what it
// costs, what a hit then earns and what has been lost if it misses, followed by a warning for
// every attempt whose hit would not make a profit. One position gives single amounts; several
// positions give a range from the smallest to the largest bet count of one draw.

#include "betting/Multipliers.h"
#include "betting/ProfitSettings.h"

#include <string>
#include <string_view>

namespace zorvane {

// An amount as the C format "%.13g" writes it: at most 13 significant digits, no trailing zeros
// (6 -> "6", 2.5 -> "2.5", -12 -> "-12"); a negative zero prints as "0".
std::string FormatAmount(double value);

struct ProfitTableOutcome {
    bool acted = false; // false: profit display off or no plan text, the button does nothing
    MultiplierList multiplierList; // replaces MultiplierList when acted
    std::string message;           // the message box text (OK button, no icon)
};

// `positionCount` is k of the play type, `numbersPerBet` the text of 编辑框_预测号码个数_Zorvane,
// `chasePeriods` the text of 编辑框_追码期数_Zorvane. A plan shorter than the chase gives the
// length message instead of the table.
ProfitTableOutcome ShowProfitTable(const ProfitSettings& controls, int positionCount,
                                   std::string_view numbersPerBet, std::string_view chasePeriods);

} // namespace zorvane
