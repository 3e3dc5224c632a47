#include "betting/SingleBets.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace zorvane;

namespace {

BetSeparators commaSeparated() {
    return {"逗号", "无"};
}

SingleBets generate(const std::string& prediction, const BetFilters& filters = {}) {
    SingleBetsRequest request{prediction, filters, commaSeparated(), std::nullopt};
    Result<SingleBets> bets = GenerateSingleBets(request);
    EXPECT_TRUE(bets.ok()) << bets.error();
    return bets.ok() ? bets.value() : SingleBets{};
}

// "11112" -> "1|1|1|1|2": a prediction whose only bet is the given one.
std::string onlyBet(const std::string& digits) {
    std::string prediction;
    for (char d : digits) {
        if (!prediction.empty())
            prediction += '|';
        prediction += d;
    }
    return prediction;
}

BetFilters only(KillFilter filter) {
    BetFilters filters;
    switchOn(filters, filter);
    return filters;
}

} // namespace

TEST(SingleBets, EnumeratesWithTheFirstPositionOutermostInTextOrder) {
    EXPECT_EQ(generate("1,2|3,4").output.boxText, "13,14,23,24,");
    EXPECT_EQ(generate("1,3,5|0,2|7").output.boxText, "107,127,307,327,507,527,");
    // Items keep their order and duplicates.
    EXPECT_EQ(generate("5,1,5|0").output.boxText, "50,10,50,");
}

TEST(SingleBets, OneGroupGivesItsDigitsWhateverTheFilters) {
    BetFilters all{true, true, true, true, true, true};
    const SingleBets bets = generate("1,2,3", all);
    EXPECT_EQ(bets.output.boxText, "1,2,3,");
    EXPECT_EQ(bets.count, 3);
    EXPECT_EQ(bets.countLabel, "单式投注:共3注");
}

TEST(SingleBets, FiltersNeverApplyBelowFourPositions) {
    BetFilters all{true, true, true, true, true, true};
    EXPECT_EQ(generate("1|1|1", all).count, 1);
    EXPECT_EQ(generate("1|2|3", all).count, 1);
}

TEST(SingleBets, EmptyGroupGivesNoBets) {
    const SingleBets bets = generate("1,2||3");
    EXPECT_EQ(bets.count, 0);
    EXPECT_EQ(bets.output.boxText, "");
    EXPECT_EQ(bets.countLabel, "单式投注:共0注");
}

TEST(SingleBets, TrailingSeparatorsCloseTheLastGroupAndItem) {
    const struct {
        const char* prediction;
        const char* bets;
    } cases[] = {
        {"2,3|7,", "27,37,"},   // groups {2,3} and {7}
        {"2,3,|7", "27,37,"},   // a position text as the evaluator writes it
        {"2,3,|7,|", "27,37,"}, // no empty third group
        {"2,,3|7", "27,7,37,"}, // an empty middle item stays
        {"1,2||", ""},          // the middle empty group still gives no bets
    };
    for (const auto& c : cases)
        EXPECT_EQ(generate(c.prediction).output.boxText, c.bets) << c.prediction;
}

TEST(SingleBets, OnlyTheFirstFiveGroupsAreUsedButTheFiveDigitRulesHold) {
    EXPECT_EQ(generate("1|2|3|4|5|6,7").output.boxText, "12345,");
    EXPECT_EQ(generate("1|2|3|4|5|6", only(KillFilter::FourRun)).count, 0);
}

TEST(SingleBets, EmptyPredictionLeavesTheClearedState) {
    const SingleBets bets = generate("");
    EXPECT_EQ(bets.count, 0);
    EXPECT_EQ(bets.countLabel, kNoBetsLabel);
    EXPECT_EQ(bets.output.boxText, "");
}

struct KillCase {
    std::string bet;
    KillFilter filter;
    bool removed;
};

class KillFilterCases : public ::testing::TestWithParam<KillCase> {};

TEST_P(KillFilterCases, RemovesExactlyTheShapesItNames) {
    const KillCase& c = GetParam();
    EXPECT_EQ(generate(onlyBet(c.bet), only(c.filter)).count, c.removed ? 0 : 1) << c.bet;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, KillFilterCases,
    ::testing::Values(
        // Four alike among five: the odd one may stand anywhere; five alike is not four.
        KillCase{"11112", KillFilter::FourSame, true},
        KillCase{"21111", KillFilter::FourSame, true},
        KillCase{"12111", KillFilter::FourSame, true},
        KillCase{"11211", KillFilter::FourSame, true},
        KillCase{"11121", KillFilter::FourSame, true},
        KillCase{"11111", KillFilter::FourSame, false},
        KillCase{"11122", KillFilter::FourSame, false},
        KillCase{"11111", KillFilter::FiveSame, true},
        KillCase{"11112", KillFilter::FiveSame, false},
        KillCase{"3333", KillFilter::FourSame, true}, KillCase{"3334", KillFilter::FourSame, false},
        // Runs: ascending or descending, in either four of five, never wrapping.
        KillCase{"12345", KillFilter::FourRun, true}, KillCase{"01239", KillFilter::FourRun, true},
        KillCase{"90123", KillFilter::FourRun, true}, KillCase{"98765", KillFilter::FourRun, true},
        KillCase{"76540", KillFilter::FourRun, true}, KillCase{"89012", KillFilter::FourRun, false},
        KillCase{"13579", KillFilter::FourRun, false}, KillCase{"4321", KillFilter::FourRun, true},
        KillCase{"8901", KillFilter::FourRun, false}, KillCase{"12345", KillFilter::FiveRun, true},
        KillCase{"54321", KillFilter::FiveRun, true}, KillCase{"01239", KillFilter::FiveRun, false},
        KillCase{"1234", KillFilter::FiveRun, false}, KillCase{"1111", KillFilter::FiveSame, false},
        // Odd and even by value; 0 is even.
        KillCase{"00000", KillFilter::AllEven, true}, KillCase{"2468", KillFilter::AllEven, true},
        KillCase{"02461", KillFilter::AllEven, false}, KillCase{"13579", KillFilter::AllOdd, true},
        KillCase{"1357", KillFilter::AllOdd, true}, KillCase{"13578", KillFilter::AllOdd, false}));

TEST(SingleBets, SameRulesCompareTextsRunsCompareValues) {
    // "01" and "1" have the same value but different texts: not four alike, yet part of a run.
    EXPECT_EQ(generate("1|01|1|1|5", only(KillFilter::FourSame)).count, 1);
    EXPECT_EQ(generate("0|01|2|3|9", only(KillFilter::FourRun)).count, 0);
}

TEST(SingleBets, FiveGroupsOfTenDigits) {
    const std::string ten = "0,1,2,3,4,5,6,7,8,9";
    const std::string prediction = ten + "|" + ten + "|" + ten + "|" + ten + "|" + ten;
    const SingleBets all = generate(prediction);
    EXPECT_EQ(all.count, 100000);
    EXPECT_EQ(all.output.boxText.substr(0, 18), "00000,00001,00002,");
    EXPECT_EQ(all.output.boxText.size(), 600000u);
    // Five alike: ten bets; five in a run: 12 ascending and descending runs.
    EXPECT_EQ(generate(prediction, only(KillFilter::FiveSame)).count, 100000 - 10);
    EXPECT_EQ(generate(prediction, only(KillFilter::FiveRun)).count, 100000 - 12);
    // All odd / all even: 5^5 each.
    EXPECT_EQ(generate(prediction, only(KillFilter::AllOdd)).count, 100000 - 3125);
}

TEST(SingleBets, RefusesPredictionsBeyondTheLimit) {
    std::string group;
    for (int i = 0; i < 20; ++i)
        group += (i ? "," : "") + std::to_string(i % 10);
    const std::string prediction = group + "|" + group + "|" + group + "|" + group + "|" + group;
    EXPECT_FALSE(GenerateSingleBets({prediction, {}, commaSeparated(), std::nullopt}).ok());
}

TEST(SingleBets, HugeItemValuesNeverOverflowTheRunTest) {
    // The first item reads as the largest integer; a run test adding 1 to it would overflow.
    const char* predictions[] = {"99999999999999999999|1|2|3", "-99999999999999999999|1|2|3",
                                 "1|99999999999999999999|99999999999999999999|3|4"};
    BetFilters runs;
    runs.fourRun = true;
    runs.fiveRun = true;
    for (const char* prediction : predictions)
        EXPECT_EQ(generate(prediction, runs).count, 1) << prediction;
}

TEST(SingleBets, LongItemsAreRefusedWithoutReservingForThem) {
    // A 3.5 KB prediction: five groups of one long item and fourteen digits. Reserving the first
    // item's length for every one of its 759 375 bets asked for 2.5 GB; its real output is about
    // 180 MB, far above any real bet list, and is refused.
    std::string group(670, '7');
    for (int i = 0; i < 14; ++i)
        group += "," + std::to_string(i % 10);
    const std::string prediction = group + "|" + group + "|" + group + "|" + group + "|" + group;
    ASSERT_LT(prediction.size(), 3600u);
    const auto expandUnderAGigabyte = [&] {
#ifndef __SANITIZE_ADDRESS__ // the address sanitizer needs far more address space
        const rlimit limit{1u << 30, 1u << 30};
        ::setrlimit(RLIMIT_AS, &limit);
#endif
        const Result<SingleBets> bets =
            GenerateSingleBets({prediction, {}, commaSeparated(), std::nullopt});
        std::exit(!bets.ok() && bets.error().find("MB") != std::string::npos ? 0 : 1);
    };
    EXPECT_EXIT(expandUnderAGigabyte(), ::testing::ExitedWithCode(0), "");
}

TEST(SingleBets, StopsWhenAsked) {
    const std::string ten = "0,1,2,3,4,5,6,7,8,9";
    std::stop_source source;
    source.request_stop();
    EXPECT_FALSE(GenerateSingleBets(
                     {ten + "|" + ten + "|" + ten + "|" + ten, {}, commaSeparated(), std::nullopt},
                     source.get_token())
                     .ok());
}

TEST(SingleBets, FilterClickClearsOnlyForASelectedSchemeOfMoreThanThreePositions) {
    EXPECT_TRUE(FilterClickClearsBets(2, 3, 4));
    EXPECT_FALSE(FilterClickClearsBets(0, 3, 5)); // overview tab
    EXPECT_FALSE(FilterClickClearsBets(4, 3, 5)); // no such scheme
    EXPECT_FALSE(FilterClickClearsBets(1, 3, 3)); // three positions
}
