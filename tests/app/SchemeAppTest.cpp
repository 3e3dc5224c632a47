/*
 * Runs the scheme handlers end to end on a sample history. The fixture loads the history, holds
 * back its last three draws in later, builds the tables, and sets the play type, bet size and
 * chase length on both state and controls. Each test then adds formulas, builds schemes from them
 * and evaluates. Counts from the scheme walk are checked against VerifyFormula on a compiled
 * history, so the two paths must agree. The evaluator, search and holdout tests deliver through an
 * OwnerQueue, and they expect state changes and callbacks only once this thread drains that queue.
 */
#include "TempDir.h"
#include "app/FormulaPredictor.h"
#include "app/FormulaSearch.h"
#include "app/HoldoutCheck.h"
#include "app/SchemeEvaluation.h"
#include "app/SchemeHandlers.h"
#include "draws/HistoryFile.h"
#include "draws/Period.h"
#include "formula/CompiledHistory.h"
#include "formula/Verify.h"
#include "platform/TextNumber.h"

#include <thread>

using namespace zorvane;

namespace {

// A state holding the sample history's tables, a play type and one scheme per formula.
class SchemeAppTest : public zorvane::testing::TempDirTest {
protected:
    // state takes the fixture's clock by reference. clock is declared before state, so it is
    // constructed first.
    SchemeAppTest() : state(clock) {}

    void SetUp() override {
        TempDirTest::SetUp();
        auto draws = LoadHistoryFile(SAMPLE_HISTORY, {2026, 12, 13, 0, 0, 0});
        // A fatal failure here stops SetUp, and the test body then does not run.
        ASSERT_TRUE(draws.ok());
        std::vector<LoadedDraw> all = std::move(draws).value();
        // The last three draws are moved into later and cut from all. With N loaded draws the
        // tables hold N-3 rows, and the tests append the rest one by one.
        later.assign(all.end() - 3, all.end());
        all.resize(all.size() - 3);
        EnterInitialDraws(state.draws, all);
        ASSERT_EQ(BuildHistoryTables(state.draws).status, BuildOutcome::Status::Built);
        // The default start row sits 30 rows before the end; with 500 rows, for example, it is
        // 470. The VerifyFormula calls below start from this same row.
        state.defaultStartRow = state.draws.tables()->rows() - 30;
        state.playType = *PlayTypeFromItem("前三");
        state.numbersPerBet = 6;
        state.chasePeriods = 3;
        state.attemptLabels = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩"};
        // The controls carry the same chase length and bet size as text. This matches the {start,
        // 3, 6} window the tests pass to VerifyFormula.
        controls.chasePeriods = "3";
        controls.numbersPerBet = "6";
    }

    // Appends one record per text with only the formula set, so each record starts with zero
    // counts and no assigned scheme.
    void addFormulas(std::initializer_list<const char*> formulas) {
        for (const char* f : formulas) {
            FormulaRecord record;
            record.formula = f;
            state.formulaTable.push_back(record);
        }
    }

    // The manual clock starts at a fixed instant and moves only when code sets it.
    ManualClock clock{TimeUtil::ToUnixSeconds({2026, 12, 11, 0, 0, 0})};
    AppState state;
    SchemeControls controls;
    // The held-back draws, in file order, to be appended during tests.
    std::vector<LoadedDraw> later;
};

} // namespace

// The scheme walk and the formula engine's verification count the same closings.
TEST_F(SchemeAppTest, WalkCountsAgreeWithVerification) {
    addFormulas({"SQW/3+QCZ/4+RH", "SLH3+QHZ/2+RH-LH", "QHZ*5+QCZ/3+LH", "LH-RH-SLH9+QCZ*2"});
    // Each play type is run over the same state. Rebuilding from a fresh copy of the formula table
    // resets the schemes before each evaluation.
    for (const char* play : {"个位", "前三", "五星"}) {
        state.playType = *PlayTypeFromItem(play);
        FormulaTable ranked = state.formulaTable;
        RebuildSchemesAfterSearch(state, ranked, 9);
        EvaluateAllSchemes(state, controls);
        const CompiledHistoryPtr history = CompileHistory(state.draws.tables());
        for (const Scheme& scheme : state.schemeTable) {
            // The expected counts use offset 0 and the same start row, chase length and bet size
            // the fixture gave to state and controls.
            const VerifyOutcome expected = VerifyFormula(
                *history, scheme.formulaText, state.playType, 0, {state.defaultStartRow, 3, 6});
            EXPECT_EQ(scheme.correctCount, expected.correctCount)
                << play << " " << scheme.formulaText;
            EXPECT_EQ(scheme.wrongCount, expected.wrongCount) << play << " " << scheme.formulaText;
            EXPECT_EQ(scheme.hitRun, expected.hitRun);
            EXPECT_EQ(scheme.maxMissRun, expected.maxMissRun);
        }
    }
}

TEST_F(SchemeAppTest, NewDrawsContinueTheChaseAndKeepTheStatisticsListAhead) {
    addFormulas({"SQW/3+QCZ/4+RH"});
    FormulaTable ranked = state.formulaTable;
    RebuildSchemesAfterSearch(state, ranked, 9);
    // The ranked copy carries the scheme assignment made by the rebuild, so it is copied back
    // before assignedScheme is checked.
    state.formulaTable = ranked;
    EXPECT_EQ(state.formulaTable[0].assignedScheme, "方案1");
    EvaluateAllSchemes(state, controls);
    // A closed chase is either correct or wrong, so their sum counts closings.
    const int closedBefore = state.schemeTable[0].correctCount + state.schemeTable[0].wrongCount;
    int checked = 0;
    for (const LoadedDraw& draw : later) {
        // Each held-back draw is entered as it would arrive: first a pending row for its period,
        // then its numbers.
        state.draws.openPendingRow(draw.period);
        ASSERT_TRUE(AppendDraw(state.draws, draw.period, draw.numbers, draw.drawTime));
        // With the first statistics period set to the new draw, the test expects the normalised
        // form of that period back as the new statistics period.
        controls.firstStatisticsPeriod = draw.period;
        const EvaluationResult result = EvaluateAllSchemes(state, controls);
        ASSERT_TRUE(result.report);
        EXPECT_TRUE(result.balloon); // the selected tab's scheme was checked
        EXPECT_EQ(result.newStatisticsPeriod, NormalisePeriod(draw.period, true, 2026));
        // checkedRow equal to the row count shows the walk reached the row just appended.
        EXPECT_EQ(state.schemeTable[0].checkedRow, state.draws.tables()->rows());
        ++checked;
    }
    EXPECT_EQ(checked, 3);
    // Three draws close at most three chases; the record keeps its scheme.
    const int closedAfter = state.schemeTable[0].correctCount + state.schemeTable[0].wrongCount;
    // Each new row closes at most one chase, so three rows add at most three closings.
    EXPECT_LE(closedAfter - closedBefore, 3);
    EXPECT_EQ(state.formulaTable[0].assignedScheme, "方案1");

    // Another evaluation without a new draw changes no count.
    const Scheme before = state.schemeTable[0];
    // With no new row there is no balloon, and the counts and finished lines are left as they
    // were.
    EXPECT_FALSE(EvaluateAllSchemes(state, controls).balloon);
    EXPECT_EQ(state.schemeTable[0].correctCount, before.correctCount);
    EXPECT_EQ(state.schemeTable[0].finishedLines, before.finishedLines);
}

TEST_F(SchemeAppTest, PlayTypeChangesStoreTheirSettingsAndResetTheSchemes) {
    SettingsFile file(dir / "z.ini");
    addFormulas({"SQW/3+QCZ/4+RH"});
    FormulaTable ranked = state.formulaTable;
    RebuildSchemesAfterSearch(state, ranked, 1);
    EvaluateAllSchemes(state, controls);
    // The evaluation leaves an open prediction, so its clearing below proves the play-type change
    // reset the scheme.
    ASSERT_FALSE(state.schemeTable[0].openPrediction.empty());

    // The stored 4 for the two-position key is overwritten. The change is expected to return 7,
    // store it under that key, and store list index 5.
    file.WriteSetting("编辑框", "号码个数_2", "4");
    const PlayTypeChange front2 = SelectPlayTypeFromList(state, file, 5);
    EXPECT_EQ(front2.playType, (PlayType{2, 1, "前二直选"}));
    EXPECT_EQ(front2.numbersPerBetText, "7");
    EXPECT_EQ(file.ReadSetting("编辑框", "号码个数_2"), "7");
    EXPECT_EQ(file.ReadSetting("组合框", "预测位置"), "5");
    // The reset clears the prediction and moves the anchor back to the default start row, but it
    // keeps the formula text.
    EXPECT_TRUE(state.schemeTable[0].openPrediction.empty());
    EXPECT_EQ(state.schemeTable[0].anchorRow, state.defaultStartRow);
    EXPECT_EQ(state.schemeTable[0].formulaText, "SQW/3+QCZ/4+RH");

    PositionBoxes boxes{};
    // The same boxes are passed to both calls, so the second selection builds on the first one's
    // tick.
    SelectPlayTypeFromPositions(state, file, boxes, 2, true); // 百
    const PlayTypeChange back3 =
        SelectPlayTypeFromPositions(state, file, boxes, 4, true); // 个 fills 十
    EXPECT_EQ(back3.playType, (PlayType{3, 3, "后三直选"}));
    EXPECT_EQ(file.ReadSetting("选择框", "十位"), "真");
    // The third argument is the fallback, so reading "none" shows the key was never written.
    EXPECT_EQ(file.ReadSetting("选择框", "万位", "none"), "none");
    EXPECT_EQ(state.playType.playTypeName, "后三直选");
}

TEST_F(SchemeAppTest, ApplyFillAndCount) {
    // Before any formula exists, applying a formula to a scheme fails with this message.
    EXPECT_EQ(ApplyFormulaToScheme(state, 4, 1).error(), "未找到该方案，请确认方案是否正确。");
    addFormulas({"A", "B", "C", "D", "E", "F", "G", "H"});
    FillSchemesFromFormulas(state, 10); // ten schemes, eight formulas: none made
    EXPECT_TRUE(state.schemeTable.empty());
    // Three schemes take the first three formulas in order: scheme 3 holds C, and its record is
    // marked 方案3.
    FillSchemesFromFormulas(state, 3);
    ASSERT_EQ(state.schemeTable.size(), 3u);
    EXPECT_EQ(state.schemeTable[2].formulaText, "C");
    EXPECT_EQ(state.formulaTable[2].assignedScheme, "方案3");

    // The rows in the result are one-based. Clearing row 2 frees B at index 1, and assigning row 5
    // gives E at index 4 to scheme 2.
    const auto applied = ApplyFormulaToScheme(state, 2, 5);
    ASSERT_TRUE(applied.ok());
    EXPECT_EQ(applied.value().clearedRow, 2);
    EXPECT_EQ(applied.value().assignedRow, 5);
    EXPECT_EQ(state.formulaTable[1].assignedScheme, "");
    EXPECT_EQ(state.formulaTable[4].assignedScheme, "方案2");
    EXPECT_EQ(state.schemeTable[1].formulaText, "E");

    SettingsFile file(dir / "z.ini");
    // A count of 0 is refused. The handler offers 6 as the replacement, stores 6, and returns
    // seven tab captions.
    const SchemeCountResult zero = SetSchemeCount(state, file, "0");
    EXPECT_EQ(zero.replacement, "6");
    EXPECT_EQ(zero.tabCaptions.size(), 7u);
    EXPECT_EQ(file.ReadSetting("编辑框", "方案个数"), "6");
    // The new schemes take unassigned formulas in row order. After the swap, the free rows are B,
    // D and F, so scheme 4 gets B.
    EXPECT_EQ(state.schemeTable.size(), 6u); // schemes 4..6 filled from free rows
    EXPECT_EQ(state.schemeTable[3].formulaText, "B");
}

TEST_F(SchemeAppTest, ChaseAndDigitBoxes) {
    SettingsFile file(dir / "z.ini");
    // A chase length of zero is refused with 5 as the replacement, and nothing is stored. A valid
    // 4 is stored.
    EXPECT_EQ(ChasePeriodsTextChanged(file, "0").replacement, "5");
    EXPECT_EQ(file.ReadSetting("编辑框", "追码期数", "none"), "none");
    ChasePeriodsTextChanged(file, "4");
    EXPECT_EQ(file.ReadSetting("编辑框", "追码期数"), "4");

    // On losing focus the multiplier list is rebuilt. The texts 1 and 2 with four periods give
    // 1|2|4|8, each step doubling the last.
    const BoxResult chase = ChasePeriodsLostFocus(state, "4", "1", "2");
    EXPECT_EQ(chase.notice, "注意：修改追码期数请重新搜索公式。");
    EXPECT_EQ(chase.multiplierText, "1|2|4|8");
    EXPECT_EQ(state.multiplierList, (std::vector<std::string>{"1", "2", "4", "8"}));
    EXPECT_EQ(state.chasePeriods, 4);
    // A second focus loss with the same period count brings no notice.
    EXPECT_FALSE(ChasePeriodsLostFocus(state, "4", "1", "2").notice);

    // The key suffix _3 matches the three-position play type set in the fixture.
    NumbersPerBetTextChanged(state, file, "8");
    EXPECT_EQ(file.ReadSetting("编辑框", "号码个数_3"), "8");
    // 6 equals the current bet size, so nothing is reset.
    EXPECT_FALSE(NumbersPerBetLostFocus(state, "6").reset); // unchanged
    const BoxResult numbers = NumbersPerBetLostFocus(state, "8");
    EXPECT_EQ(numbers.notice, "注意：修改预测号码个数需重新搜索公式。");
    EXPECT_EQ(state.numbersPerBet, 8);
}

TEST_F(SchemeAppTest, RebuildProfitStartsAtThePredictionStartPeriod) {
    addFormulas({"SQW/3+QCZ/4+RH"});
    FormulaTable ranked = state.formulaTable;
    RebuildSchemesAfterSearch(state, ranked, 1);
    // The play type and bet size are changed after the rebuild, on state and controls alike.
    state.playType = *PlayTypeFromItem("个位");
    state.numbersPerBet = 5;
    controls.numbersPerBet = "5";
    state.multiplierList = {"1", "2", "4"};
    controls.profit.showProfit = true;
    controls.profit.price = "2";
    controls.profit.prize = "19.5";
    controls.tabCount = 2;
    const TablesSnapshot tables = state.draws.tables();
    // The prediction start is the period 19 rows before the end, which lies inside the 30-row
    // window after defaultStartRow.
    controls.predictStartPeriod = tables->digitOrders(tables->rows() - 19).period;

    const EvaluationResult result = RebuildProfit(state, controls);
    ASSERT_TRUE(result.report);
    const Scheme& s = state.schemeTable[0];
    EXPECT_FALSE(s.profitRows.empty());
    // The first priced closing is at or after the start period.
    EXPECT_GE(toInteger(s.profitRows.substr(0, 7)),
              toInteger(TablePeriod(controls.predictStartPeriod)));
    // The profit table has one row per closed chase.
    EXPECT_EQ(result.report->profitTable.size(),
              static_cast<std::size_t>(s.correctCount + s.wrongCount));

    controls.profit.showProfit = false;
    // With the profit view off, no report is produced.
    EXPECT_FALSE(RebuildProfit(state, controls).report);
}

// Five requests while the first walk runs fold into one more walk; the walks change nothing
// until the owner applies them, and the results are delivered on the owner thread.
TEST_F(SchemeAppTest, EvaluatorWalksOffTheOwnerAndDeliversOnIt) {
    addFormulas({"SQW/3+QCZ/4+RH"});
    FormulaTable ranked = state.formulaTable;
    RebuildSchemesAfterSearch(state, ranked, 1);
    OwnerQueue owner;
    int delivered = 0;
    bool offOwner = false;
    const std::thread::id ownerThread = std::this_thread::get_id();
    // Controls are read through the callback for each walk. Results are posted through
    // owner.poster(), so the callback runs on whichever thread drains owner.
    SchemeEvaluator evaluator(
        state, owner.poster(), [this] { return controls; },
        [&](EvaluationResult r) {
            offOwner = offOwner || std::this_thread::get_id() != ownerThread;
            if (r.report)
                ++delivered;
        });
    for (int i = 0; i < 5; ++i)
        evaluator.request();
    // No owner task has run yet, so the state still shows no prediction even if a walk has
    // finished on its worker.
    EXPECT_TRUE(state.schemeTable[0].openPrediction.empty()); // nothing applied yet
    // runUntil drains the owner queue on this thread until the evaluator is idle or 60 seconds
    // pass, and the delivery callbacks run inside it.
    ASSERT_TRUE(owner.runUntil([&] { return evaluator.idle(); }, std::chrono::seconds(60)));
    EXPECT_EQ(delivered, 2);
    EXPECT_FALSE(offOwner);
    EXPECT_FALSE(state.schemeTable[0].openPrediction.empty());
}

// A search replaces the formula table and the schemes while a walk of the old ones runs: the
// old walk's outcome is dropped and the new schemes are walked, their counters written into
// their own rows.
TEST_F(SchemeAppTest, ASearchOutcomeAppliedWhileAnEvaluationRuns) {
    addFormulas({"SQW/3+QCZ/4+RH", "LH-RH-SLH9+QCZ*2"});
    FormulaTable ranked = state.formulaTable;
    RebuildSchemesAfterSearch(state, ranked, 2);
    OwnerQueue owner;
    int delivered = 0;
    SchemeEvaluator evaluator(
        state, owner.poster(), [this] { return controls; },
        [&](const EvaluationResult&) { ++delivered; });
    // This first walk starts on the two old schemes.
    evaluator.request();

    SearchOutcome outcome;
    for (const char* f : {"QHZ*5+QCZ/3+LH", "SLH3+QHZ/2+RH-LH"}) {
        FormulaRecord record;
        record.formula = f;
        outcome.formulaTable.push_back(record);
    }
    outcome.window = {30, state.defaultStartRow, true};
    // The outcome replaces the formula table and the schemes are rebuilt while the first walk may
    // still run. The second request then walks the new schemes.
    ApplySearchOutcome(state, outcome);
    RebuildSchemesAfterSearch(state, state.formulaTable, 2);
    evaluator.request();
    ASSERT_TRUE(owner.runUntil([&] { return evaluator.idle(); }, std::chrono::seconds(60)));

    EXPECT_EQ(delivered, 1); // the stale walk delivered nothing
    const CompiledHistoryPtr history = CompileHistory(state.draws.tables());
    for (std::size_t i = 0; i < 2; ++i) {
        const Scheme& scheme = state.schemeTable[i];
        const FormulaRecord& record = state.formulaTable[i];
        EXPECT_EQ(scheme.formulaText, outcome.formulaTable[i].formula);
        EXPECT_FALSE(scheme.openPrediction.empty());
        // Each record's own counters, not only its scheme's, must match a fresh verification of
        // its new formula.
        const VerifyOutcome expected = VerifyFormula(*history, record.formula.text(), state.playType, 0,
                                                     {state.defaultStartRow, 3, 6});
        EXPECT_EQ(record.correctCount, expected.correctCount) << record.formula;
        EXPECT_EQ(record.wrongCount, expected.wrongCount) << record.formula;
        EXPECT_EQ(record.assignedScheme, SchemeName(static_cast<int>(i + 1)));
    }
}

// Draws entered while a search runs do not reach it: it works on the snapshot it started with,
// and its outcome is applied on the owner thread.
TEST_F(SchemeAppTest, DrawsAppendedWhileASearchRuns) {
    state.formulaElementList = {"SLH", "QHZ", "QCZ", "SQW", "LH", "RH"};
    SearchControls search;
    search.verifyPeriods = "30";
    search.quotaItem = "500";
    search.seed = 11;
    const TablesSnapshot before = state.draws.tables();
    ThreadPool pool(2);
    SearchEngine engine(pool, clock);
    // The expected outcome is a direct run on the snapshot taken before any draw is appended. The
    // test requires the started search to match it with the same seed.
    const SearchOutcome expected =
        engine.runSearch(Pipeline::First, before, MakeSearchSettings(state, search), {});

    OwnerQueue owner;
    std::optional<std::vector<std::uint32_t>> listed; // the listed positions
    std::thread::id appliedOn;
    // The search's completion is posted to owner, so the callback runs on this thread once
    // runUntil drains it.
    std::unique_ptr<SearchJob> job =
        StartFormulaSearch(state, engine, Pipeline::First, search, {}, owner.poster(),
                           [&](const SearchOutcome& applied) {
                               appliedOn = std::this_thread::get_id();
                               listed = applied.list.positions;
                           });
    // Three draws are appended on this thread while the search runs. Its result must still equal
    // the run on before.
    for (const LoadedDraw& draw : later) {
        ASSERT_TRUE(state.draws.openPendingRow(draw.period));
        ASSERT_TRUE(AppendDraw(state.draws, draw.period, draw.numbers, draw.drawTime));
    }
    ASSERT_TRUE(owner.runUntil([&] { return listed.has_value(); }, std::chrono::seconds(120)));

    EXPECT_EQ(appliedOn, std::this_thread::get_id());
    EXPECT_EQ(state.draws.tables()->rows(), before->rows() + 3);
    EXPECT_EQ(*listed, expected.list.positions);
    EXPECT_EQ(state.formulaTable, expected.formulaTable);
    EXPECT_EQ(state.defaultStartRow, expected.window.defaultStartRow);
}

// The out-of-sample check in its three steps: the counts reach the records they were made for,
// and the report then shows them beside the scheme's statistics.
TEST_F(SchemeAppTest, HoldoutCheckReachesTheRecordsAndTheReport) {
    addFormulas({"SQW/3+QCZ/4+RH", "QHZ*5+QCZ/3+LH", "LH-RH-SLH9+QCZ*2"});
    state.verifyPeriods = 30;
    state.formulaChance = {3, 6, 3, 3};
    // The list names formula rows by one-based position; ApplyHoldoutCheck below reports rows the
    // same way.
    const FormulaList list{{1, 2, 3}};
    const HoldoutCheckInput input = MakeHoldoutCheck(state, list);
    EXPECT_EQ(input.window.periods, 30);
    EXPECT_EQ(input.window.lastRow, state.defaultStartRow);
    const HoldoutCheckOutcome outcome = RunHoldoutCheck(input);

    // A record that holds another formula by now keeps its own figures.
    state.formulaTable[1].formula = "RH";
    // Row 2 now holds a different formula, so only rows 1 and 3 receive counts. Record 1 keeps
    // holdoutPeriods 0.
    EXPECT_EQ(ApplyHoldoutCheck(state, input, outcome), (std::vector<int>{1, 3}));
    EXPECT_EQ(state.formulaTable[0].holdoutPeriods, 30);
    EXPECT_GT(state.formulaTable[0].holdoutCorrect + state.formulaTable[0].holdoutWrong, 0);
    EXPECT_EQ(state.formulaTable[1].holdoutPeriods, 0);

    // A check of an older run's window changes nothing.
    FormulaRecord before = state.formulaTable[2];
    // Moving the default start row off the input's lastRow makes the check stale, so nothing
    // changes. The row is then restored.
    ++state.defaultStartRow;
    EXPECT_TRUE(ApplyHoldoutCheck(state, input, outcome).empty());
    --state.defaultStartRow;

    FormulaTable ranked = state.formulaTable;
    RebuildSchemesAfterSearch(state, ranked, 3);
    controls.selectedTab = 1;
    const EvaluationResult result = EvaluateAllSchemes(state, controls);
    ASSERT_TRUE(result.report);
    // The expected line is rebuilt from ChanceBaseline and the first record's holdout accuracy,
    // and it must appear in the selected tab's report.
    const std::string holdout = PercentText(*HoldoutAccuracy(state.formulaTable[0]));
    EXPECT_NE(result.report->reportText.find(
                  "\\par#1对照：随机基准:" + ProbabilityPercentText(ChanceBaseline(3, 6, 3)) +
                  "  样本外正确率:" + holdout + "  偶然概率:"),
              std::string::npos)
        << result.report->reportText;
    controls.selectedTab = 0;
    EXPECT_NE(ShowSchemeReport(state, controls)->reportText.find("#1样本外超出随机基准：#7"),
              std::string::npos);
    // Record 3 still holds what it had before the stale apply.
    EXPECT_EQ(state.formulaTable[2].holdoutPeriods, before.holdoutPeriods);
}
