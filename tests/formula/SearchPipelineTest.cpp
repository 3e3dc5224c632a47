/*
 * Runs SearchEngine's two pipelines end to end on sample and synthetic tables and checks their
 * outputs. The checks cover the progress lines and messages reported through SearchHooks, how the
 * verify window is clamped, determinism across thread counts, and re-verification through
 * runVerification. They also cover the failure paths and SearchJob running on a thread of its own.
 * Recorded captures every hook call. settingsFor builds settings that differ only in play type,
 * quota and seed.
 */
#include "formula/SearchPipeline.h"

#include "formula/FormulaFixtures.h"
#include "formula/SearchJob.h"
#include "formula/Verify.h"

#include <future>
#include <gtest/gtest.h>
#include <limits>

namespace zorvane {
namespace {

// Every settings object built by settingsFor uses this element list, unless a test overrides it.
const std::vector<std::string> kElements{"SLH", "QHZ", "QCZ", "SQW", "LH", "RH"};

// The hooks capture this object by pointer, so a Recorded must outlive the run it was handed to.
struct Recorded {
    std::vector<ProgressLine> lines;
    std::vector<std::string> messages;
    int rebuilds = 0;
    SearchHooks hooks() {
        SearchHooks h;
        h.progress = [this](const ProgressLine& line) { lines.push_back(line); };
        h.message = [this](std::string_view, std::string_view text) {
            messages.emplace_back(text);
        };
        h.rebuildSchemes = [this](FormulaTable&) { ++rebuilds; };
        return h;
    }
    // The texts without their time stamps ("YYYY-MM-DD HH:MM:SS" is 19 characters).
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const ProgressLine& line : lines)
            out.push_back(line.kind == ProgressLine::Kind::Finished ? line.text.substr(19)
                                                                    : line.text);
        return out;
    }
};

// Chase 2 and 30 verify periods match the {330, 2, 5} window that later tests use for
// re-verification on 360-row tables.
SearchSettings settingsFor(const char* item, int quota, std::uint64_t seed) {
    SearchSettings s;
    s.playType = *PlayTypeFromItem(item);
    s.numbersPerBet = 5;
    s.chasePeriods = 2;
    s.verifyPeriods = 30;
    s.formulaQuota = quota;
    s.elementList = kElements;
    s.seed = seed;
    return s;
}

// Worked cases: 360 rows and 30 periods give start row 330, which is 360 - 30. 35 rows cut the
// periods to 25, start at row 10 and set periodsChanged. Out-of-range period counts saturate: the
// maximum int clamps to 350 periods from row 10, and the minimum int puts the start row at the
// maximum int.
TEST(SearchPipeline, ClampingTheVerifyWindow) {
    const VerifyWindow shortHistory = ClampVerifyWindow(35, 30);
    EXPECT_EQ(shortHistory.verifyPeriods, 25);
    EXPECT_EQ(shortHistory.defaultStartRow, 10);
    EXPECT_TRUE(shortHistory.periodsChanged);
    const VerifyWindow enough = ClampVerifyWindow(360, 30);
    EXPECT_EQ(enough.verifyPeriods, 30);
    EXPECT_EQ(enough.defaultStartRow, 330);
    EXPECT_EQ(ClampVerifyWindow(40, 30).defaultStartRow, 10); // (40 - 10) - 30 is not > 0
    // Periods at the ends of int saturate instead of overflowing.
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_EQ(ClampVerifyWindow(360, kMin).defaultStartRow, kMax);
    EXPECT_EQ(ClampVerifyWindow(360, kMin).verifyPeriods, kMin);
    EXPECT_EQ(ClampVerifyWindow(360, kMax).verifyPeriods, 350);
    EXPECT_EQ(ClampVerifyWindow(360, kMax).defaultStartRow, 10);

    // The choices list holds one more text than the count asked for.
    const TablesSnapshot sample = testing::sampleTables();
    EXPECT_EQ(PredictStartPeriod(*sample, 30), "1210-091");
    const std::vector<std::string> choices = StartPeriodChoices(*sample, 3);
    EXPECT_EQ(choices, (std::vector<std::string>{"1211-001", "1210-120", "1210-119", "1210-118"}));
}

TEST(SearchPipeline, FirstPipelineStagesProgressAndOrder) {
    const TablesSnapshot tables = testing::sampleTables();
    // The fixed clock makes the time stamp on the first progress line exact.
    ManualClock clock(TimeUtil::ToUnixSeconds({2026, 12, 11, 9, 5, 7}));
    ThreadPool pool(2);
    SearchEngine engine(pool, clock);
    Recorded recorded;
    const SearchOutcome out =
        engine.runSearch(Pipeline::First, tables, settingsFor("前三", 500, 7), recorded.hooks());

    // generated reports the quota. The outcome's formulaQuota is then set to the table's final
    // size.
    EXPECT_EQ(out.generated, 500);
    EXPECT_EQ(out.window.defaultStartRow, 330);
    ASSERT_FALSE(out.formulaTable.empty());
    EXPECT_LE(out.formulaTable.size(), 22u * 22u * 22u);
    EXPECT_EQ(out.formulaQuota, static_cast<int>(out.formulaTable.size()));
    // The empty last text belongs to the Clear line that ends the run. The child-formula line
    // embeds the final table size.
    const std::vector<std::string> expected{" 系统初始化完成。\r\n",
                                            "系统正在搜索公式，请稍后……",
                                            " 公式搜索完成。\r\n",
                                            "程序正在处理种子公式，请稍后……",
                                            " 种子公式处理完成。\r\n",
                                            "程序正在验证优化已有公式，请稍后……",
                                            " 公式优化验证完成。\r\n",
                                            "程序正在排序剩余公式，请稍后……",
                                            " 公式按照正确率和正确数量排序完成。\r\n",
                                            "程序正在使用种子公式产生子公式，请稍后……",
                                            " 子公式处理完毕，产生超过20万条公式，挑选优质公式：" +
                                                std::to_string(out.formulaTable.size()) +
                                                "条。\r\n",
                                            "程序正在验证公式，请稍后……",
                                            " 公式验证完成。\r\n",
                                            "程序正在根据正确率排序，请稍后……",
                                            " 程序根据正确率和正确数量排序完毕。\r\n",
                                            ""};
    EXPECT_EQ(recorded.texts(), expected);
    EXPECT_EQ(recorded.lines.front().text.substr(0, 19), "2026-12-11 09:05:07");
    EXPECT_EQ(recorded.lines.back().kind, ProgressLine::Kind::Clear);
    // The scheme rebuild hook runs once per search, and a successful search sends no message.
    EXPECT_EQ(recorded.rebuilds, 1);
    EXPECT_TRUE(recorded.messages.empty());

    // Ordered by accuracy from position 10 on (the first nine are the signature picks), and
    // every record carries what a fresh verification of its text gives.
    const CompiledHistory history(*tables);
    // Ordering is checked with the same 1e-7 tolerance as the ranking, since near-equal accuracies
    // count as ties.
    for (std::size_t i = 10; i < out.formulaTable.size(); ++i)
        ASSERT_GE(out.formulaTable[i - 1].accuracy + 1e-7, out.formulaTable[i].accuracy);
    // Every 97th record is re-verified on its own, with start row 330, chase 2 and 5 numbers, to
    // show the stored statistics match a fresh verification of its text.
    for (std::size_t i = 0; i < out.formulaTable.size(); i += 97) {
        const FormulaRecord& r = out.formulaTable[i];
        const VerifyOutcome again =
            VerifyFormula(history, r.formula.text(), *PlayTypeFromItem("前三"), 0, {330, 2, 5});
        EXPECT_DOUBLE_EQ(r.accuracy, again.accuracy) << r.formula;
        EXPECT_EQ(r.hitRun, again.hitRun) << r.formula;
        EXPECT_EQ(r.seedAccuracies.empty(), false);
    }
    EXPECT_EQ(out.list.size(), out.formulaTable.size());
}

// Both pipelines must give identical tables, list positions and progress texts with one thread or
// four, given the same seed. The manual clock never advances, so the time stamps match too.
TEST(SearchPipeline, SameSeedSameTableWhateverTheThreadCount) {
    const TablesSnapshot tables = testing::syntheticTables(80, 3);
    ManualClock clock;
    ThreadPool one(1);
    ThreadPool four(4);
    for (Pipeline pipeline : {Pipeline::First, Pipeline::Second}) {
        Recorded a;
        Recorded b;
        const SearchSettings settings = settingsFor("后四", 500, 99);
        const SearchOutcome x =
            SearchEngine(one, clock).runSearch(pipeline, tables, settings, a.hooks());
        const SearchOutcome y =
            SearchEngine(four, clock).runSearch(pipeline, tables, settings, b.hooks());
        ASSERT_FALSE(x.formulaTable.empty());
        EXPECT_EQ(x.formulaTable, y.formulaTable);
        EXPECT_EQ(x.list.positions, y.list.positions);
        EXPECT_EQ(a.texts(), b.texts());
    }
}

TEST(SearchPipeline, SecondPipelineVerifiesTheChildrenItBuilt) {
    const TablesSnapshot tables = testing::sampleTables();
    ManualClock clock;
    ThreadPool pool(2);
    Recorded recorded;
    SearchSettings settings = settingsFor("前二", 500, 5);
    settings.list.conditions.push_back({ConditionField::Accuracy, "≥", "60", true});
    const SearchOutcome out =
        SearchEngine(pool, clock).runSearch(Pipeline::Second, tables, settings, recorded.hooks());
    // The second pipeline on 前二 yields exactly 70 × 70 records, and its first progress text
    // differs from the first pipeline's.
    EXPECT_EQ(out.formulaTable.size(), 70u * 70u);
    const std::vector<std::string> texts = recorded.texts();
    EXPECT_EQ(texts.front(), "程序正在搜索公式，请稍后……");
    EXPECT_NE(std::find(texts.begin(), texts.end(), " 种子公式分配完成。\r\n"), texts.end());
    // The re-verification by text of the verify button gives the same statistics.
    Recorded again;
    // Running the verify action over the built table must leave every record unchanged.
    const SearchOutcome verified =
        SearchEngine(pool, clock)
            .runVerification(Pipeline::Second, tables, out.formulaTable, settings, again.hooks());
    EXPECT_EQ(verified.formulaTable, out.formulaTable);
    ASSERT_FALSE(out.list.empty());
    // Each listed row must pass the accuracy ≥ 60 condition. Its 1-based position must point back
    // at the record it was made from.
    for (std::size_t i = 0; i < out.list.size(); ++i) {
        const FormulaListRow row = ListRowAt(out.formulaTable, out.list, i);
        const FormulaRecord& record = out.formulaTable[static_cast<std::size_t>(row.position - 1)];
        EXPECT_GE(record.accuracy, 60 - 1e-7);
        EXPECT_EQ(row, MakeListRow(record, row.position));
    }
}

// Builds 108 records joined from six parts, where an empty text stands for the default formula. It
// adds one whole formula and five JoinedText records over shared pieces, some with a separator
// inside or nothing at all. Each record must match verifying its own text alone, with chase 3, so
// shared work never mixes positions or formulas.
TEST(SearchPipeline, AVerifyActionGivesEachRecordItsOwnWalk) {
    // Shared sub-formulas at different positions, empty and odd texts: the shared predictions
    // must never mix positions or formulas.
    const TablesSnapshot tables = testing::sampleTables();
    const CompiledHistory history(*tables);
    const char* parts[] = {"QHZ/5+LH", "SLH2+QCZ*4+RH", "QCZ/3+SQW*4", "LH", "SLH9+QHZ/2", "x"};
    FormulaTable table;
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b)
            for (int c = 0; c < 6; c += 2) {
                FormulaRecord record;
                record.formula = std::string(parts[a]) + "-" + parts[b] + "-" + parts[c];
                table.push_back(record);
            }
    table.emplace_back(); // empty: the default formula
    table.back().note = "default";
    table.emplace_back().formula = "QHZ/5+LH"; // one part for every position
    // Texts joined from pieces: fewer than the positions, pieces with a "-" or empty.
    const auto pieces = std::make_shared<const TextPieces>(
        TextPieces{{"QHZ/5+LH", "SLH2+QCZ*4+RH-LH", "", "x"}, '-'});
    for (const auto& [picks, count] : std::vector<std::pair<JoinedText::Picks, std::size_t>>{
             {{0, 3}, 2}, {{0, 1}, 2}, {{0, 2, 3}, 3}, {{2, 0}, 2}, {{3, 0, 0, 3, 0}, 5}})
        table.emplace_back().formula = JoinedText(pieces, picks, count);
    ManualClock clock;
    ThreadPool pool(2);
    SearchSettings settings = settingsFor("五星", 500, 1);
    settings.chasePeriods = 3;
    Recorded recorded;
    const SearchOutcome out =
        SearchEngine(pool, clock)
            .runVerification(Pipeline::Second, tables, table, settings, recorded.hooks());
    ASSERT_EQ(out.formulaTable.size(), table.size());
    for (const FormulaRecord& r : out.formulaTable) {
        // An empty formula is checked against this default text.
        const std::string formula = r.formula.empty() ? "SQW/3+QCZ/4+RH" : r.formula.text();
        const VerifyOutcome expected =
            VerifyFormula(history, formula, settings.playType, 0, {330, 3, 5});
        EXPECT_DOUBLE_EQ(r.accuracy, expected.accuracy) << formula;
        EXPECT_EQ(r.correctCount, expected.correctCount) << formula;
        EXPECT_EQ(r.maxMissRun, expected.maxMissRun) << formula;
        EXPECT_EQ(r.hitRun, expected.hitRun) << formula;
    }
}

TEST(SearchPipeline, FailuresAreMessages) {
    const TablesSnapshot tables = testing::syntheticTables(45, 1);
    ManualClock clock;
    ThreadPool pool(2);
    SearchEngine engine(pool, clock);
    // One position gives the second pipeline no children: nothing passes.
    Recorded single;
    // A single-position play gives the second pipeline no children. The run ends with the
    // no-formula message and an empty table, but the schemes are still rebuilt.
    const SearchOutcome none =
        engine.runSearch(Pipeline::Second, tables, settingsFor("个位", 500, 1), single.hooks());
    EXPECT_TRUE(none.formulaTable.empty());
    EXPECT_EQ(single.messages, std::vector<std::string>{std::string(kNoFormulaMessage)});
    EXPECT_EQ(single.rebuilds, 1); // the schemes are rebuilt all the same

    Recorded empty;
    // Verifying an empty table reports nothing to verify and does not rebuild the schemes.
    const SearchOutcome nothing = engine.runVerification(
        Pipeline::First, tables, {}, settingsFor("个位", 500, 1), empty.hooks());
    EXPECT_TRUE(nothing.nothingToVerify);
    EXPECT_EQ(empty.messages, std::vector<std::string>{std::string(kNothingToVerifyMessage)});
    EXPECT_EQ(empty.rebuilds, 0);

    // A history too short for the periods is clamped; under 11 rows nothing is counted.
    Recorded tiny;
    // With only 10 rows the window clamps to zero periods, so every record ends with no closings.
    const SearchOutcome shortRun =
        engine.runSearch(Pipeline::First, testing::syntheticTables(10, 1),
                         settingsFor("个位", 500, 1), tiny.hooks());
    EXPECT_EQ(shortRun.window.verifyPeriods, 0);
    for (const FormulaRecord& r : shortRun.formulaTable)
        ASSERT_EQ(r.correctCount + r.wrongCount, 0);

    // An element list that runs dry ends generation with a line saying so.
    Recorded dry;
    // With two elements, generation runs out after two formulas. The outcome flags this, and a
    // progress line gives the count.
    SearchSettings settings = settingsFor("个位", 500, 1);
    settings.elementList = {"LH", "RH"};
    const SearchOutcome dryRun = engine.runSearch(Pipeline::First, tables, settings, dry.hooks());
    EXPECT_TRUE(dryRun.generationExhausted);
    EXPECT_EQ(dryRun.formulaTable.size(), 2u);
    const std::vector<std::string> texts = dry.texts();
    EXPECT_NE(
        std::find(texts.begin(), texts.end(), std::string(progress::kExhausted) + "2条。\r\n"),
        texts.end());
}

TEST(SearchPipeline, AJobRunsOnItsOwnThread) {
    const TablesSnapshot tables = testing::syntheticTables(60, 2);
    ManualClock clock;
    ThreadPool pool(2);
    SearchEngine engine(pool, clock);
    std::promise<SearchOutcome> done;
    // The completion callback fills a promise, so the test blocks until the job has delivered its
    // outcome. It then waits for the thread and checks that the job reports it is no longer
    // running.
    auto job =
        SearchJob::startSearch(engine, Pipeline::First, tables, settingsFor("万位", 500, 3), {},
                               [&](SearchOutcome outcome) { done.set_value(std::move(outcome)); });
    const SearchOutcome out = done.get_future().get();
    job->wait();
    EXPECT_FALSE(job->running());
    EXPECT_FALSE(out.formulaTable.empty());

    // Destroying a running job stops it between stages.
    auto cancelled = SearchJob::startSearch(engine, Pipeline::Second, tables,
                                            settingsFor("五星", kQuotaAll, 3), {}, {});
    cancelled.reset();
}

} // namespace
} // namespace zorvane
