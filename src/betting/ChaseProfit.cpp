/*
 * Prices a closed chase from the doubling plan and formats it as a row of the profit table.
 * ProfitApplies decides whether a closing is priced at all. BetsPerPrediction and PriceChase give
 * the stake and the amounts of the closing attempt, and ChaseNet turns those into the signed
 * change of a scheme total. ProfitRow prints the amounts, rounding the result columns to cents.
 */
#include "betting/ChaseProfit.h"

#include "platform/TextNumber.h"

#include <cmath>
#include <limits>

namespace zorvane {
namespace {

// Drops every "-" so the long-dash and long forms compare alike: "20201211-057" becomes
// 20201211057.
std::int64_t periodNumber(std::string_view period) {
    std::string digits;
    for (char c : period)
        if (c != '-')
            digits += c;
    return toInteger(digits);
}

std::string cents(double value) {
    return formatShortest(RoundToCents(value));
}

} // namespace

bool ProfitApplies(const ProfitSettings& controls, const MultiplierList& plan,
                   std::string_view chasePeriods, std::string_view closingPeriod) {
    // The plan must cover every chase period, and closings before the statistics start period are
    // not priced.
    return controls.showProfit &&
           static_cast<std::int64_t>(plan.size()) >= toInteger(chasePeriods) &&
           periodNumber(closingPeriod) >= periodNumber(controls.statsStartPeriod);
}

std::int64_t BetsPerPrediction(std::int64_t numbersPerBet, int positionCount) {
    std::int64_t bets = 1;
    for (int i = 0; i < positionCount; ++i)
        if (__builtin_mul_overflow(bets, numbersPerBet, &bets))
            return std::numeric_limits<std::int64_t>::max();
    return bets;
}

std::optional<ChaseAmounts> PriceChase(const MultiplierList& plan, std::int64_t attempt,
                                       std::int64_t betsPerPrediction, std::string_view price,
                                       std::string_view prize) {
    std::optional<std::string> entry = MultiplierEntry(plan, attempt);
    // With no plan entry for this attempt, there is nothing to price.
    if (!entry)
        return std::nullopt;
    ChaseAmounts a;
    a.multiplier = toDouble(*entry);
    a.multiplierText = std::move(*entry);
    // Plan 1|2|4 closing on attempt 3 with 5 bets at 2 each: stake 10, multiplier 4, sum 7,
    // attempt cost 40, total cost 70; a prize of 19.5 wins 78, for a profit of 8.
    a.stake = static_cast<double>(betsPerPrediction) * toDouble(price);
    a.multiplierSum = MultiplierSum(plan, attempt);
    a.attemptCost = a.stake * a.multiplier;
    a.totalCost = a.stake * a.multiplierSum;
    a.win = toDouble(prize) * a.multiplier;
    a.profit = a.win - a.totalCost;
    return a;
}

double ChaseNet(const ChaseAmounts& amounts, bool hit) {
    return hit ? amounts.profit : -amounts.totalCost;
}

double RoundToCents(double value) {
    return std::round(value * 100) / 100;
}

std::string ProfitRow(std::string_view closingPeriod, const ChaseAmounts& amounts, bool hit,
                      int schemeNumber) {
    std::string row(closingPeriod);
    // The two outlay columns are printed without rounding; only the result and yield columns go
    // through cents.
    row += "," + amounts.multiplierText + "," + formatShortest(amounts.attemptCost) + "元," +
           formatShortest(amounts.totalCost) + "元,";
    if (hit) {
        // Guarded so that a chase that cost nothing shows 0% instead of dividing by zero; a profit
        // of 9 on a cost of 30 gives 30.
        const double yield = amounts.totalCost == 0 ? 0 : amounts.profit * 100 / amounts.totalCost;
        row += cents(amounts.win) + "元," + cents(amounts.profit) + "元," + cents(yield) + "%,";
    } else {
        // A loss shows the total outlay negated as both this draw's result and the net result: a
        // cost of 30 gives "-30元,-30元,-100%,".
        const std::string lost = "-" + cents(amounts.totalCost) + "元,";
        row += lost + lost + "-100%,";
    }
    row += "方案" + std::to_string(schemeNumber) + "的收益明细表。|";
    return row;
}

} // namespace zorvane
