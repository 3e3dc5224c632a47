/*
 * Builds the profit-table message for the current plan. It parses the plan text, refuses a plan
 * shorter than the chase, and then walks attempts 1 to chase. For each attempt it accumulates the
 * multiples bought so far and prices them with the bet counts, price and prize. Table lines and
 * warnings are gathered in separate strings and joined at the end.
 */
#include "betting/ProfitTable.h"

#include "betting/BetCounts.h"
#include "platform/TextNumber.h"

#include <cstdio>

namespace zorvane {

std::string FormatAmount(double value) {
    char buffer[64];
    // Adding 0.0 turns -0.0 into +0.0, so it prints "0".
    std::snprintf(buffer, sizeof buffer, "%.13g", value + 0.0);
    return buffer;
}

ProfitTableOutcome ShowProfitTable(const ProfitSettings& controls, int positionCount,
                                   std::string_view numbersPerBet, std::string_view chasePeriods) {
    ProfitTableOutcome out;
    // Not acting leaves multiplierList empty and acted false, and the caller does nothing.
    if (!controls.showProfit || controls.multiplierText.empty())
        return out;
    out.acted = true;
    out.multiplierList = MultiplierListFromText(controls.multiplierText);
    const MultiplierList& plan = out.multiplierList;
    const std::int64_t chase = toInteger(chasePeriods);
    // Only a shorter plan is refused; entries beyond the chase are ignored by the loop. A chase of
    // 0 or less gives a message of just "\r\n".
    if (static_cast<std::int64_t>(plan.size()) < chase) {
        out.message = "倍投次数不能小于追码期数。投注追码期数为：" + std::string(chasePeriods) +
                      "，倍投次数为：" + std::to_string(plan.size()) +
                      "\r\n倍投样式为：1|2|4 此为投注3次，分别为1倍,2倍,4倍。\r\n"
                      "或者取消自定义倍投倍数的选择框，让软件自动计算。";
        return out;
    }

    const std::int64_t n = toInteger(numbersPerBet);
    const double low = static_cast<double>(MinBetCount(positionCount, n));
    const double high = static_cast<double>(MaxBetCount(positionCount, n));
    const double price = toDouble(controls.price);
    const double prize = toDouble(controls.prize);
    std::string lines;
    std::string warnings;
    double sum = 0;
    for (std::int64_t j = 1; j <= chase; ++j) {
        // Entries are read as integers here, and sum holds the multiples of attempts 1 to j.
        const std::int64_t f = toInteger(plan[static_cast<std::size_t>(j - 1)]);
        sum += static_cast<double>(f);
        const std::string attempt = std::to_string(j);
        const double win = prize * static_cast<double>(f);
        if (positionCount <= 1) {
            // With a bet count of 2, price 2, prize 10 and plan 1|2: attempt 1 costs 4, with
            // profit 10 - 4 = 6; attempt 2 costs 8, spends 2 x 3 x 2 = 12, wins 20, profit 8.
            const double cost = low * static_cast<double>(f) * price;
            const double spent = low * sum * price;
            const double profit = win - spent;
            lines += "第" + attempt + "次购买花费：" + FormatAmount(cost) + "元，盈利：" +
                     FormatAmount(profit) + "元，第" + attempt + "次不中亏损：" +
                     FormatAmount(spent) + "元。\r\n";
            // The threshold makes a zero profit count as a loss and draw a warning.
            if (profit <= kPositiveAmount)
                warnings += "第" + attempt + "次设置" + std::to_string(f) +
                            "倍中奖无法实现盈利，到第" + attempt + "次时花费：" +
                            FormatAmount(spent) + "元，中奖后得：" + FormatAmount(win) +
                            "元，亏损：" + FormatAmount(profit) + "元。";
        } else {
            const double costLow = low * static_cast<double>(f) * price;
            const double costHigh = high * static_cast<double>(f) * price;
            const double spentLow = low * sum * price;
            const double spentHigh = high * sum * price;
            // Subtracting the higher spend gives the smaller profit, so the range prints from the
            // worse case to the better one.
            const double profitA = win - spentHigh;
            const double profitB = win - spentLow;
            lines += "第" + attempt + "次购买花费：" + FormatAmount(costLow) + "元 - " +
                     FormatAmount(costHigh) + "元，盈利：" + FormatAmount(profitA) + "元 - " +
                     FormatAmount(profitB) + "元\r\n        不中亏损：" + FormatAmount(spentLow) +
                     "元 - " + FormatAmount(spentHigh) + "元。\r\n";
            // A warning is added when either end of the range fails to clear the threshold.
            if (profitA <= kPositiveAmount || profitB <= kPositiveAmount)
                warnings += "第" + attempt + "次设置" + std::to_string(f) +
                            "倍中奖无法实现盈利，到第" + attempt + "次时花费：" +
                            FormatAmount(spentLow) + "元 - " + FormatAmount(spentHigh) +
                            "元，中奖后得：" + FormatAmount(win) + "元，亏损：" +
                            FormatAmount(profitA) + "元 - " + FormatAmount(profitB) + "元。";
        }
    }
    // The table comes first, then a blank line, then all warnings run together.
    out.message = lines + "\r\n" + warnings;
    return out;
}

} // namespace zorvane
