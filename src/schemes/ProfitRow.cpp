/*
 * Prices a chase that closed on a given attempt of the doubling plan and formats its profit-table
 * row. PriceChase sums the listed multipliers up to the closing attempt and uses that attempt's
 * multiplier for the win. ProfitRowText derives cost and profit from the ChasePrice and shows a
 * miss as a full loss.
 */
#include "schemes/ProfitRow.h"

#include "platform/TextNumber.h"

#include <cmath>

namespace zorvane {

ChasePrice PriceChase(const std::vector<std::string>& multipliers, int attempt, double stake,
                      double prizePerBet) {
    ChasePrice price;
    price.stake = stake;
    // Example: multipliers 1, 2, 4, attempt 3, stake 2 and prize 19.5 give sum 7, last 4, win 78,
    // cost 14 and profit 64.
    for (int i = 0; i < attempt && i < static_cast<int>(multipliers.size()); ++i)
        price.multiplierSum += toDouble(multipliers[static_cast<std::size_t>(i)]);
    // An attempt outside the list leaves multiplierText empty, and lastMultiplier and win at 0.
    if (attempt >= 1 && attempt <= static_cast<int>(multipliers.size())) {
        price.multiplierText = multipliers[static_cast<std::size_t>(attempt - 1)];
        price.lastMultiplier = toDouble(price.multiplierText);
    }
    price.win = prizePerBet * price.lastMultiplier;
    return price;
}

double RoundMoney(double value) {
    return std::round(value * 100.0) / 100.0;
}

std::string ProfitRowText(std::string_view period, const ChasePrice& price, bool hit,
                          int schemeNumber) {
    const double cost = price.cost();
    std::string row = std::string(period) + "," + price.multiplierText + "," +
                      formatShortest(price.stake * price.lastMultiplier) + "元," +
                      formatShortest(cost) + "元,";
    if (hit) {
        // Yield is a percent of cost: profit 64 on cost 14 gives 457.14. A zero cost gives 0
        // rather than a division by zero.
        const double yield = cost != 0 ? RoundMoney(price.profit() * 100 / cost) : 0;
        row += formatShortest(RoundMoney(price.win)) + "元," +
               formatShortest(RoundMoney(price.profit())) + "元," + formatShortest(yield) + "%,";
    } else {
        // A miss loses the whole cost, shown alike in the return and net columns, with a yield of
        // -100%.
        const std::string lost = "-" + formatShortest(RoundMoney(cost)) + "元,";
        row += lost + lost + "-100%,";
    }
    return row + "方案" + std::to_string(schemeNumber) + "的收益明细表。|";
}

} // namespace zorvane
