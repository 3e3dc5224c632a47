#include "formula/stats/Chance.h"

#include "formula/Ranking.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorvane {

// Derivation. A draw's digit at one position is uniform over 0..9, so it falls among n
// predicted digits with probability n/10; the k positions are independent, so one draw hits
// the whole prediction with q = (n/10)^k. A chase of c draws misses only when each of its c
// independent draws misses: (1 - q)^c. The chase therefore closes as correct with
// p = 1 - (1 - q)^c. The walk counts each closed chase once, and a prediction made from past
// draws cannot change how likely an independent future draw is to hit it, so every closed
// prediction of any formula is a hit with probability p. (A sub-formula that names no element
// predicts one digit; the baseline takes the digits asked for.)
double ChanceBaseline(int positions, int numbersPerBet, int chasePeriods) {
    const int k = std::max(positions, 1);
    const int n = std::clamp(numbersPerBet, 0, 10);
    const int c = std::max(chasePeriods, 1);
    const double q = std::pow(n / 10.0, k);
    // 1 - (1 - q)^c without losing a small q to rounding.
    return std::clamp(-std::expm1(c * std::log1p(-q)), 0.0, 1.0);
}

double BinomialUpperTail(std::int64_t successes, std::int64_t trials, double p) {
    if (successes <= 0)
        return 1;
    if (trials <= 0 || successes > trials || p <= 0)
        return 0;
    if (p >= 1)
        return 1;
    const double logP = std::log(p);
    const double logQ = std::log1p(-p);
    // log C(trials, k) grows term by term; the tail's terms are summed relative to the largest
    // seen so far, so none of them overflows or vanishes before it is compared.
    double logChoose = 0;
    double largest = -std::numeric_limits<double>::infinity();
    double scaled = 0; // the sum so far divided by exp(largest)
    for (std::int64_t k = 0; k <= trials; ++k) {
        if (k > 0)
            logChoose +=
                std::log(static_cast<double>(trials - k + 1)) - std::log(static_cast<double>(k));
        if (k < successes)
            continue;
        const double logTerm =
            logChoose + static_cast<double>(k) * logP + static_cast<double>(trials - k) * logQ;
        if (logTerm > largest) {
            scaled = scaled * std::exp(largest - logTerm) + 1;
            largest = logTerm;
        } else {
            scaled += std::exp(logTerm - largest);
            // Past the mode the terms only shrink: once one is 1e-40 of the largest, the rest
            // cannot change a double.
            if (logTerm < largest - 92)
                break;
        }
    }
    return std::clamp(std::exp(largest) * scaled, 0.0, 1.0);
}

double SearchCorrectedChance(double tail, std::int64_t tried) {
    tail = std::clamp(tail, 0.0, 1.0);
    if (tried <= 1 || tail == 0 || tail == 1)
        return tail;
    return std::clamp(-std::expm1(static_cast<double>(tried) * std::log1p(-tail)), 0.0, 1.0);
}

double ChanceBasis::chance(std::int64_t correct, std::int64_t wrong) const {
    return SearchCorrectedChance(BinomialUpperTail(correct, correct + wrong, baseline()), tried);
}

namespace {

double hundredths(double value) {
    return std::round(value * 100) / 100;
}

} // namespace

std::string ProbabilityPercentText(double probability) {
    return PercentText(hundredths(probability * 100));
}

std::string ChancePercentText(double probability) {
    if (probability > 0 && hundredths(probability * 100) == 0)
        return "<0.01%";
    return ProbabilityPercentText(probability);
}

std::string PointsText(double points) {
    const double rounded = hundredths(points);
    std::string text = PercentText(rounded);
    text.pop_back(); // the "%"
    return rounded > 0 ? "+" + text : text;
}

} // namespace zorvane
