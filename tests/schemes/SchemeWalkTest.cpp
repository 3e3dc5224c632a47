/*
 * Tests WalkScheme. It back-tests a scheme's predictions row by row over the history, chases one
 * open prediction over up to chasePeriods draws, and writes counts, runs, report lines, profit
 * rows and notices into the Scheme. makeTables builds draws whose digits are chosen per row.
 * ScriptedPredictor returns fixed prediction text per row. Fixture puts both into a WalkContext
 * whose predictor factory records the formula it is asked for.
 */
#include "schemes/SchemeWalk.h"

#include "draws/Period.h"
#include "platform/TextNumber.h"
#include "schemes/ReportText.h"

#include <climits>
#include <gtest/gtest.h>
#include <map>

using namespace zorvane;

namespace {

// Draws 1211-001 .. 1211-<n> (serial = row, n >= 30), all digits 0 except the ones set.
TablesSnapshot makeTables(int n, const std::map<int, Digits>& digits) {
    // Each row becomes one period with its digits joined by commas; the draws are entered and the
    // history tables built before the snapshot is taken.
    DrawStore store;
    std::vector<LoadedDraw> draws;
    for (int row = 1; row <= n; ++row) {
        const PeriodParts period{2020, 12, 11, row};
        Digits d = digits.contains(row) ? digits.at(row) : Digits{0, 0, 0, 0, 0};
        std::string numbers;
        for (std::uint8_t x : d)
            numbers += (numbers.empty() ? "" : ",") + std::to_string(x);
        draws.push_back({period.display(), numbers, "2020-12-11 10:00:00"});
    }
    EnterInitialDraws(store, draws);
    BuildHistoryTables(store);
    return store.tables();
}

// Predicts a fixed text per row (and a default elsewhere); records the formula it was made for.
class ScriptedPredictor : public RowPredictor {
public:
    ScriptedPredictor(std::map<int, std::string> script, std::string fallback)
        : m_script(std::move(script)), m_fallback(std::move(fallback)) {}
    std::string predictAll(int row) override {
        // Rows missing from the script get the fallback text.
        auto it = m_script.find(row);
        return it != m_script.end() ? it->second : m_fallback;
    }

private:
    std::map<int, std::string> m_script;
    std::string m_fallback;
};

struct Fixture {
    WalkContext context;
    std::string formulaSeen;

    Fixture(TablesSnapshot tables, PlayType playType, int chase, std::map<int, std::string> script,
            std::string fallback = "0,1,2,3,4,") {
        context.tables = std::move(tables);
        context.playType = std::move(playType);
        context.chasePeriods = chase;
        context.numbersPerBet = 5;
        context.attemptLabels = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩"};
        context.selectedTab = 1;
        // The factory captures this, so a Fixture must stay where it was built while walks run.
        context.makePredictor = [this, script, fallback](const std::string& formula, int) {
            formulaSeen = formula;
            return std::make_unique<ScriptedPredictor>(script, fallback);
        };
    }

    // A scheme without an anchor starts at row 10; the last argument to MakeWalkRequest is the
    // numbers-per-bet value 5.
    WalkOutcome walk(Scheme& scheme, int number = 1) {
        if (scheme.anchorRow == 0)
            scheme.anchorRow = 10;
        return WalkScheme(MakeWalkRequest(scheme, number, 5), scheme, context);
    }
};

const PlayType kUnits{1, 5, "定胆个位"};

} // namespace

// Row 50 predicts 9,7,5,3,1, shown sorted as 1,3,5,7,9. Row 51's units digit 4 misses and row 52's
// 7 hits on attempt ②, closing window 051-052. The anchor moves to 52, whose prediction 0,2,4,6,8
// misses row 53's 3 once and stays open.
TEST(SchemeWalk, BackTestLinesOpenChaseAndOverview) {
    // Units digits: 051 -> 4 (miss), 052 -> 7 (hit on the second draw), 053 -> 3 (miss).
    Fixture f(makeTables(53, {{51, {0, 0, 0, 0, 4}}, {52, {0, 0, 0, 0, 7}}, {53, {0, 0, 0, 0, 3}}}),
              kUnits, 2, {{50, "9,7,5,3,1,"}, {52, "8,6,4,2,0,"}});
    Scheme s;
    s.formulaText = "QHZ/3";
    s.anchorRow = 50;
    ASSERT_TRUE(f.walk(s).accepted);
    EXPECT_EQ(s.finishedLines,
              "#1第[#2051-052#1]预测_#3定胆个位#1【#41,3,5,7,9#1】#2②#1开 #67 #7中 √\\par");
    EXPECT_EQ(s.openHeader, "#1第[#2053-054#1]预测_#3定胆个位#1【#40,2,4,6,8#1】");
    EXPECT_EQ(s.openPrediction, "0,2,4,6,8");
    EXPECT_EQ(s.openResult, "#2①#1开#8 \\strike#23\\strike0");
    EXPECT_EQ(s.missedAttempts, 1);
    EXPECT_EQ(s.anchorRow, 52);
    EXPECT_EQ(s.correctCount, 1);
    EXPECT_EQ(s.wrongCount, 0);
    EXPECT_EQ(f.formulaSeen, "QHZ/3");
    EXPECT_EQ(
        OverviewLine(1, s, "定胆个位", toInteger(f.context.tables->draw(s.anchorRow).period), 2),
        "#7方案1：#1第[#2053-054]#1期预测_#3定胆个位#1【#40,2,4,6,8#1】 第#72#1次买\\par");
}

// With chase 1 every draw closes its own window. Rows 21-22 hit, 23 misses, 24-26 hit, 27 misses
// and 28-30 hit. That gives 8 right and 2 wrong, a longest and current hit run of 3, and a longest
// miss run of 1.
TEST(SchemeWalk, ChaseOfOneClosesEveryMissAndCountsRuns) {
    // From row 20 the prediction "0,1,2,3,4" is tested on rows 21..30; rows 23 and 27 miss.
    Fixture f(makeTables(30, {{23, {0, 0, 0, 0, 9}}, {27, {0, 0, 0, 0, 8}}}), kUnits, 1, {});
    Scheme s;
    s.anchorRow = 20;
    f.walk(s);
    EXPECT_EQ(s.correctCount, 8);
    EXPECT_EQ(s.wrongCount, 2);
    EXPECT_EQ(s.maxHitRun, 3);
    EXPECT_EQ(s.hitRun, 3);
    EXPECT_EQ(s.maxMissRun, 1);
    // An empty formula text and no formula row fall back to the default formula.
    EXPECT_EQ(f.formulaSeen, "SQW/3+QCZ/4+RH"); // no text and no formula row: the default
    // A one-position loss in the back-test: "#8 错 ×" right after the struck digit.
    EXPECT_NE(s.finishedLines.find("#1开 \\strike#29\\strike0 #8 错 ×\\par"), std::string::npos)
        << s.finishedLines;
}

// Position lists are separated by "|", shown sorted without trailing commas (3,1 becomes 1,3); a
// draw counts as right only if every position hits, so 1,2,9 is wrong.
TEST(SchemeWalk, SeveralPositionsHitOnlyWhenAllHit) {
    const PlayType front3{3, 1, "前三直选"};
    // Row 31 has 1,2,9: the third position misses.
    Fixture f(makeTables(31, {{31, {1, 2, 9, 0, 0}}}), front3, 1, {{30, "1,2,3,|2,5,|3,1,"}});
    Scheme s;
    s.anchorRow = 30;
    f.walk(s);
    EXPECT_EQ(s.wrongCount, 1);
    EXPECT_EQ(s.finishedLines, "#1第[#2031-031#1]预测_#3前三直选#1【#41,2,3|2,5|1,3#1】#2①#1开 "
                               "#61|#62|\\strike#29\\strike0  #8错 ×\\par");
}

TEST(SchemeWalk, LiveCheckContinuesOrClosesTheChaseAndNeverCountsADrawTwice) {
    // The open prediction 1,3,5,7,9 is checked live against row 32. A 4 misses the first of three
    // attempts and keeps it open with a kind-3 notice. A 5 hits, closes it and re-predicts from
    // row 32.
    for (const auto& [digit, expectHit] : {std::pair{4, false}, std::pair{5, true}}) {
        Fixture f(makeTables(32, {{32, {0, 0, 0, 0, static_cast<std::uint8_t>(digit)}}}), kUnits, 3,
                  {});
        Scheme s;
        s.openPrediction = "1,3,5,7,9";
        s.openHeader = "H";
        s.anchorRow = 31;
        s.checkedRow = 31;
        const WalkOutcome outcome = f.walk(s);
        ASSERT_TRUE(outcome.balloon);
        if (!expectHit) {
            EXPECT_EQ(s.missedAttempts, 1);
            EXPECT_EQ(s.openPrediction, "1,3,5,7,9");
            EXPECT_EQ(s.openResult, "#2①#1开 \\strike#24\\strike0");
            EXPECT_EQ(outcome.balloon->title, "定胆个位：未中奖");
            EXPECT_EQ(outcome.balloon->kind, 3);
        } else {
            EXPECT_EQ(s.correctCount, 1);
            EXPECT_EQ(s.finishedLines, "H#2①#1开 #65 #7中 √\\par");
            EXPECT_EQ(s.accuracy, 100);
            EXPECT_EQ(s.anchorRow, 32);
            EXPECT_EQ(s.openPrediction, "0,1,2,3,4"); // predicted again from the closing draw
            EXPECT_EQ(outcome.balloon->title, "定胆个位：已中奖");
            EXPECT_EQ(outcome.balloon->text, "开奖结果：5\r\n购买:1,3,5,7,9");
        }
        // Evaluating again without a new draw changes nothing.
        const Scheme before = s;
        f.walk(s);
        EXPECT_EQ(s.correctCount, before.correctCount);
        EXPECT_EQ(s.missedAttempts, before.missedAttempts);
        EXPECT_EQ(s.finishedLines, before.finishedLines);
    }
}

// Five numbers per bet at price 2 cost 10 per multiplier step. The hit on attempt 2 cost 10+20=30
// and pays 19.5×2=39, for 9 profit and 30%. The loss over rows 33-35 costs 10+20+40=70, which
// gives -70 and -100%. The second field is the last multiplier used.
TEST(SchemeWalk, ProfitRowsOfAHitAndALoss) {
    // Hit on the second attempt (row 32), then three misses (rows 33..35) close a loss.
    Fixture f(makeTables(35, {{31, {0, 0, 0, 0, 9}},
                              {33, {0, 0, 0, 0, 9}},
                              {34, {0, 0, 0, 0, 9}},
                              {35, {0, 0, 0, 0, 9}}}),
              kUnits, 3, {});
    f.context.profit.showProfit = true;
    f.context.multipliers = {"1", "2", "4"};
    f.context.profit.price = "2";
    f.context.profit.prize = "19.5";
    f.context.profit.statsStartPeriod = "1211-001";
    Scheme s;
    s.anchorRow = 30;
    f.walk(s);
    EXPECT_EQ(s.profitRows, "1211032,2,20元,30元,39元,9元,30%,方案1的收益明细表。|"
                            "1211035,4,40元,70元,-70元,-70元,-100%,方案1的收益明细表。|");
    EXPECT_EQ(s.totalProfit, 9 - 70);
    EXPECT_EQ(s.betsPerPrediction, 5);
    EXPECT_NE(s.finishedLines.find("#7中 √ 盈利:9元\\par"), std::string::npos);
    EXPECT_NE(s.finishedLines.find("#8 错 × 亏损:70元\\par"), std::string::npos);

    // Before the statistics start period nothing is priced.
    f.context.profit.statsStartPeriod = "1211-033";
    Scheme late;
    late.anchorRow = 30;
    f.walk(late);
    EXPECT_EQ(late.profitRows, "1211035,4,40元,70元,-70元,-70元,-100%,方案1的收益明细表。|");
}

// The list length is twice the numbers per position, capped at 20. Zero or negative gives 0, and
// the cap holds even where doubling would overflow int.
TEST(SchemeWalk, DigitsPerPositionBeyondTenSaturateTheListLength) {
    const Scheme s;
    const struct {
        int numbers;
        int maxListLength;
    } cases[] = {{5, 10}, {10, 20}, {11, 20}, {1073741824, 20}, {0, 0}, {-5, 0}, {INT_MIN, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MakeWalkRequest(s, 1, c.numbers).maxListLength, c.maxListLength) << c.numbers;
}

TEST(SchemeWalk, WrongMarkerAndStartBelowTen) {
    Fixture f(makeTables(30, {}), kUnits, 1, {});
    Scheme s;
    WalkRequest request = MakeWalkRequest(s, 1, 5);
    request.marker = "别的";
    // A request whose marker differs from the one MakeWalkRequest sets is not accepted.
    EXPECT_FALSE(WalkScheme(request, s, f.context).accepted);
    request = MakeWalkRequest(s, 1, 5);
    request.startRow = 3;
    const WalkOutcome outcome = WalkScheme(request, s, f.context);
    // A start row below 10 is raised to 10; every digit is 0, inside the fallback prediction, so
    // all 20 tested rows hit and formula accuracy is 100.
    EXPECT_EQ(s.correctCount, 20); // rows 10..29 predict, 11..30 are tested
    ASSERT_TRUE(outcome.formulaStatistics);
    EXPECT_EQ(outcome.formulaStatistics->accuracy, 100);
}
