#pragma once

// How much of an accuracy chance alone explains. If the draws are uniformly random and
// independent, no formula can see the next draw, so every closed prediction is a coin with the
// same hit probability (the baseline); its count of hits over the closed predictions is then
// binomial, and the best of many formulas tried on the same draws does better still by luck.
// These figures stand beside the accuracies, never instead of them.
//
// Probabilities are fractions in [0, 1]; the texts show them as percents. Pure functions, any
// thread.

#include <cstdint>
#include <string>

namespace zorvane {

// The chance that one prediction of `positions` positions with `numbersPerBet` digits each
// hits within a chase of `chasePeriods` draws of uniform random draws. Counts outside their
// ranges are clamped (digits to 0..10, positions and chase to at least 1).
double ChanceBaseline(int positions, int numbersPerBet, int chasePeriods);

// P(X >= successes) for X binomial over `trials` with hit probability `p`: exact terms summed in
// log space, so 10 000 trials neither overflow nor underflow to a wrong answer.
double BinomialUpperTail(std::int64_t successes, std::int64_t trials, double p);

// The chance that the best of `tried` independent random formulas reaches a tail as small as
// `tail`: 1 - (1 - tail)^tried, computed so that a tiny tail with a large count keeps its
// digits. `tried` below 1 counts as 1.
double SearchCorrectedChance(double tail, std::int64_t tried);

// What the chance figures of a list or a report are computed with: the settings the formulas
// were verified under and how many formulas the search verified.
struct ChanceBasis {
    int positions = 0; // 0: no verification yet, nothing to compare with
    int numbersPerBet = 0;
    int chasePeriods = 0;
    std::int64_t tried = 1;

    bool known() const { return positions >= 1; }
    double baseline() const { return ChanceBaseline(positions, numbersPerBet, chasePeriods); }
    // The search-corrected chance of `correct` hits among `correct + wrong` closed predictions.
    double chance(std::int64_t correct, std::int64_t wrong) const;

    friend bool operator==(const ChanceBasis&, const ChanceBasis&) = default;
};

// "33.01%": a probability as a percent rounded to 2 decimals.
std::string ProbabilityPercentText(double probability);
// As above, but "<0.01%" for what would round to 0 while not being 0.
std::string ChancePercentText(double probability);
// Percentage points with a sign: "+12.5", "-3.01", "0".
std::string PointsText(double points);

} // namespace zorvane
