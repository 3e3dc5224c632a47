#pragma once

// Pricing one closed chase with the doubling plan, and its row in the scheme's profit table:
// eight ","-separated columns (period, multiplier, this stake, total stake, return, net,
// yield, note) closed by "|".

#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

struct ChasePrice {
    std::string multiplierText; // the multiplier of the closing attempt, as listed
    double stake = 0;           // bets per prediction x amount per bet
    double lastMultiplier = 0;
    double multiplierSum = 0; // attempts 1 .. closing attempt
    double win = 0;           // prize per bet x last multiplier

    double cost() const { return stake * multiplierSum; }
    double profit() const { return win - cost(); }
};

// Prices a closing on `attempt` (1-based); needs multipliers.size() >= attempt.
ChasePrice PriceChase(const std::vector<std::string>& multipliers, int attempt, double stake,
                      double prizePerBet);

// Rounded to 2 decimals, halves away from zero.
double RoundMoney(double value);

std::string ProfitRowText(std::string_view period, const ChasePrice& price, bool hit,
                          int schemeNumber);

} // namespace zorvane
