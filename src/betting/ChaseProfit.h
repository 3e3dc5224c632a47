#pragma once

// Pricing one closed chase with the doubling plan, for the scheme walk: whether a closing is
// priced at all, the stake, cost, win and profit of the closing attempt, the signed amount it
// adds to a scheme's total, and its row of the profit detail table. The walk and the report
// (schemes) call these; nothing here knows a scheme record.

#include "betting/Multipliers.h"
#include "betting/ProfitSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

// A closing is priced when profit display is on, the plan has at least as many entries as the
// chase periods (text of 编辑框_追码期数_Zorvane), and the closing draw's period number is not
// before the statistics start period (both compared as integers with "-" removed).
bool ProfitApplies(const ProfitSettings& controls, const MultiplierList& plan,
                   std::string_view chasePeriods, std::string_view closingPeriod);

// Single bets one prediction costs: numbers per bet raised to the position count (saturates).
std::int64_t BetsPerPrediction(std::int64_t numbersPerBet, int positionCount);

// The amounts of a chase that closed on attempt `attempt` (1-based).
struct ChaseAmounts {
    std::string multiplierText; // the plan's entry of the closing attempt
    double stake = 0;           // bets per prediction x price of one bet
    double multiplier = 0;      // numeric value of that entry
    double multiplierSum = 0;   // entries 1 .. attempt
    double attemptCost = 0;     // stake x multiplier: this draw's outlay
    double totalCost = 0;       // stake x multiplier sum: the chase's outlay
    double win = 0;             // prize of one bet x multiplier
    double profit = 0;          // win - total cost
};

// None when the plan has no entry for `attempt`. `price` and `prize` are the box texts.
std::optional<ChaseAmounts> PriceChase(const MultiplierList& plan, std::int64_t attempt,
                                       std::int64_t betsPerPrediction, std::string_view price,
                                       std::string_view prize);

// What the closing adds to a scheme's total profit: the profit of a hit, minus the total cost
// of a loss.
double ChaseNet(const ChaseAmounts& amounts, bool hit);

// Rounded to 2 decimals, halves away from zero.
double RoundToCents(double value);

// One row of the profit detail table, eight columns joined by "," and closed by "|":
// period, multiplier, this draw's outlay, total outlay, this draw's result, net result, yield,
// note (for a hit on attempt 2 of 1|2|4 at stake 10 and prize 19.5:
// "1208052,2,20元,30元,39元,9元,30%,方案1的收益明细表。|"). A chase that cost nothing shows a
// yield of 0%.
std::string ProfitRow(std::string_view closingPeriod, const ChaseAmounts& amounts, bool hit,
                      int schemeNumber);

} // namespace zorvane
