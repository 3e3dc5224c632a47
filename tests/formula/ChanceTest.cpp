#include "formula/stats/Chance.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace zorvane;

namespace {

// A second way to the binomial tail: every term from lgamma in long double, whose range holds
// terms far below a double's smallest value, summed plainly.
double tailByLgamma(long n, long k, double p) {
    long double sum = 0;
    for (long i = k; i <= n; ++i) {
        const long double logTerm = std::lgammal(n + 1.0L) - std::lgammal(i + 1.0L) -
                                    std::lgammal(n - i + 1.0L) + i * std::log((long double)p) +
                                    (n - i) * std::log1p(-(long double)p);
        sum += std::exp(logTerm);
    }
    return static_cast<double>(sum);
}

} // namespace

TEST(Chance, BaselineOfHandWorkedCases) {
    EXPECT_DOUBLE_EQ(ChanceBaseline(1, 5, 1), 0.5);
    EXPECT_NEAR(ChanceBaseline(3, 7, 3), 1 - std::pow(1 - 0.343, 3), 1e-15);
    EXPECT_DOUBLE_EQ(ChanceBaseline(2, 5, 1), 0.25);
    EXPECT_DOUBLE_EQ(ChanceBaseline(1, 5, 2), 0.75); // two tries at a half
    EXPECT_DOUBLE_EQ(ChanceBaseline(5, 10, 1), 1);
    EXPECT_DOUBLE_EQ(ChanceBaseline(3, 0, 3), 0);
    // Five positions of one digit, chased 10 000 times: 1 - (1 - 1e-5)^10000, about 9.52%.
    EXPECT_NEAR(ChanceBaseline(5, 1, 10000), 0.0951630, 1e-7);
    // Out-of-range counts are clamped rather than giving probabilities outside [0, 1].
    EXPECT_DOUBLE_EQ(ChanceBaseline(1, 12, 1), 1);
    EXPECT_DOUBLE_EQ(ChanceBaseline(0, 5, 0), 0.5);
}

TEST(Chance, BinomialTailAgreesWithHandValuesAndASecondMethod) {
    EXPECT_DOUBLE_EQ(BinomialUpperTail(2, 3, 0.5), 0.5);
    EXPECT_NEAR(BinomialUpperTail(10, 10, 0.5), 1.0 / 1024, 1e-16);
    EXPECT_NEAR(BinomialUpperTail(3, 5, 0.2), 0.05792, 1e-15);
    EXPECT_DOUBLE_EQ(BinomialUpperTail(0, 5, 0.2), 1);
    EXPECT_DOUBLE_EQ(BinomialUpperTail(6, 5, 0.2), 0);
    EXPECT_DOUBLE_EQ(BinomialUpperTail(1, 0, 0.2), 0);
    EXPECT_DOUBLE_EQ(BinomialUpperTail(3, 5, 0), 0);
    EXPECT_DOUBLE_EQ(BinomialUpperTail(3, 5, 1), 1);

    struct Case {
        long n, k;
        double p;
    };
    const std::vector<Case> cases{{12, 9, 0.33},        {30, 25, 0.125},     {40, 1, 0.9},
                                  {10000, 5000, 0.5},   {10000, 6000, 0.5},  {10000, 400, 0.0331},
                                  {10000, 9990, 0.999}, {2500, 2000, 0.7164}};
    for (const Case& c : cases) {
        const double expected = tailByLgamma(c.n, c.k, c.p);
        const double got = BinomialUpperTail(c.k, c.n, c.p);
        EXPECT_TRUE(std::isfinite(got));
        EXPECT_NEAR(got, expected, expected * 1e-9) << c.n << " " << c.k << " " << c.p;
    }
    // Half of 10 000 fair coins: a half plus half the central term, 1/sqrt(pi * 5000).
    EXPECT_NEAR(BinomialUpperTail(5000, 10000, 0.5), 0.5 + 0.5 * 0.0079786, 1e-6);
    // A tail far below the smallest double comes out as 0, never as NaN or a wrong large value.
    EXPECT_EQ(BinomialUpperTail(10000, 10000, 0.01), 0);
}

TEST(Chance, SearchCorrectionKeepsSmallTailsAndSaturates) {
    EXPECT_DOUBLE_EQ(SearchCorrectedChance(0.5, 2), 0.75);
    EXPECT_DOUBLE_EQ(SearchCorrectedChance(0.3, 1), 0.3);
    EXPECT_DOUBLE_EQ(SearchCorrectedChance(0.3, 0), 0.3);
    EXPECT_NEAR(SearchCorrectedChance(0.01, 1000), 1 - std::pow(0.99, 1000), 1e-12);
    // 1 - (1 - 1e-12)^1000 done naively keeps only a few digits; the exact value is
    // 1000 t - 499500 t^2 + ... = 1e-9 - 4.995e-19.
    EXPECT_NEAR(SearchCorrectedChance(1e-12, 1000), 1e-9 - 4.995e-19, 1e-22);
    EXPECT_DOUBLE_EQ(SearchCorrectedChance(1e-300, 59049), 59049e-300);
    EXPECT_DOUBLE_EQ(SearchCorrectedChance(0.2, 59049), 1);
    EXPECT_DOUBLE_EQ(SearchCorrectedChance(0, 59049), 0);
    EXPECT_DOUBLE_EQ(SearchCorrectedChance(1, 59049), 1);
}

TEST(Chance, BasisCombinesTheThree) {
    const ChanceBasis basis{1, 5, 1, 2};
    EXPECT_TRUE(basis.known());
    EXPECT_FALSE(ChanceBasis{}.known());
    EXPECT_DOUBLE_EQ(basis.baseline(), 0.5);
    // Two of three at a half: tail 0.5, best of two 0.75.
    EXPECT_DOUBLE_EQ(basis.chance(2, 1), 0.75);
    EXPECT_DOUBLE_EQ(basis.chance(0, 0), 1); // nothing closed: anything explains it
}

TEST(Chance, Texts) {
    EXPECT_EQ(ProbabilityPercentText(0.5), "50%");
    EXPECT_EQ(ProbabilityPercentText(0.716406607), "71.64%");
    EXPECT_EQ(ChancePercentText(0.00004), "<0.01%");
    EXPECT_EQ(ChancePercentText(0.00005), "0.01%");
    EXPECT_EQ(ChancePercentText(0), "0%");
    EXPECT_EQ(ChancePercentText(0.99999999), "100%");
    EXPECT_EQ(PointsText(12.5), "+12.5");
    EXPECT_EQ(PointsText(-3.014), "-3.01");
    EXPECT_EQ(PointsText(0.001), "0");
}
