/*
 * Tests the formula evaluator, first with hand-worked rows and then with randomized equivalence
 * checks of each faster path against a slower one. The text rules (textPredictPosition,
 * textVerify) give the expected results. PredictPosition, the mask form PredictMask, the block
 * form PredictBlock with BlockHits, and the verification calls with and without a PredictionCache
 * must agree with them and with each other on generated formulas, shuffled fragments and raw
 * bytes. Exclusion masks carry state from one call to the next, so the tests reset them wherever a
 * case needs a fresh list.
 */
#include "formula/BlockPrediction.h"
#include "formula/CompiledFormula.h"
#include "formula/FormulaFixtures.h"
#include "formula/Generation.h"
#include "formula/TextRules.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <span>

namespace zorvane {
namespace {

using testing::tablesWithOrders;

// Hot and cold digit orders for the fixture tables; the pre-seed in these tests is the first hot
// digit, 8.
constexpr const char* kHot = "8,0,1,2,3,4,5,6,7,9";
constexpr const char* kCold = "5,6,7,1,2,3,4,0,8,9";

// Twelve rows; position 1 (万) ends ... 4, 9, 3 at rows 10, 11, 12 and 1, 4 earlier in
// places the tests name. Other positions hold row-dependent digits.
std::vector<Digits> twelveRows() {
    std::vector<Digits> rows;
    // Position 1 digits of rows 1..12; the cases read d[9] = 1, d[10] = 4, d[11] = 9 and d[12] =
    // 3.
    const std::uint8_t first[12] = {2, 7, 0, 5, 1, 6, 3, 8, 1, 4, 9, 3};
    for (std::uint8_t i = 0; i < 12; ++i)
        rows.push_back({first[i], static_cast<std::uint8_t>((i * 3) % 10),
                        static_cast<std::uint8_t>((i * 7 + 1) % 10),
                        static_cast<std::uint8_t>(i % 10),
                        static_cast<std::uint8_t>((9 - i) % 10)});
    return rows;
}

// Expects success; on failure the test is marked failed and an empty string is returned for the
// comparison.
std::string predict(const CompiledHistory& history, int row, const std::string& sub, int numbers,
                    ExclusionMask& exclusion, int position = 1) {
    Result<std::string> text = PredictPosition(history, row, position, sub, numbers, exclusion);
    EXPECT_TRUE(text.ok()) << text.error();
    return text ? text.value() : "";
}

TEST(Evaluator, SumsAndDifferencesInBothDirections) {
    const CompiledHistory history(*tablesWithOrders(twelveRows(), kHot, kCold));
    // d[10] = 4, d[11] = 9, d[12] = 3; the pre-seed is 8, the first hot digit.
    struct Case {
        const char* sub;
        int row;
        const char* expected;
    } cases[] = {
        {"QHZ/2", 12, "8,3,2,"},                           // 4+9, then 9+3
        {"QHZ*2", 12, "8,2,3,"},  {"QCZ/1", 11, "8,5,0,"}, // d[10] - d[11] = 4 - 9, then the fill
        {"QCZ*1", 11, "8,5,0,"},                           // 9 - 4
        {"QCZ/1", 10, "8,7,0,"},                           // d[9] = 1, d[10] = 4: 1 - 4 = 7
        {"QCZ*1", 10, "8,3,0,"},                           // 4 - 1
        {"LH", 12, "8,9,7,"},                              // hot order backwards
        {"RH", 12, "8,0,1,"},                              // hot order from its second entry
        {"XYZ+RH", 12, "8,0,1,"}, // an unknown code acts as RH once a tested code is named
    };
    for (const Case& c : cases) {
        // Each case gets a fresh exclusion list; a sum or difference is taken modulo 10, so 4 + 9
        // = 13 gives 3.
        ExclusionMask exclusion = 0;
        EXPECT_EQ(predict(history, c.row, c.sub, 3, exclusion), c.expected)
            << c.sub << " at row " << c.row;
    }
}

TEST(Evaluator, SlhReplacesTheExclusionListForLaterTermsButNotThisRowsPreSeed) {
    const CompiledHistory history(*tablesWithOrders(twelveRows(), "5,0,1,2,3,4,6,7,8,9", kCold));
    // One exclusion list is carried through the first two calls, so the second call starts with 5,
    // 6 and 7 already excluded.
    ExclusionMask exclusion = 0;
    // Pre-seed 5 (nothing excluded yet); SLH3 excludes 5,6,7; RH skips them; the fill does not.
    EXPECT_EQ(predict(history, 12, "SLH3+RH", 5, exclusion), "5,0,1,2,3,");
    EXPECT_EQ(predict(history, 12, "SLH3+QHZ/2+RH", 5, exclusion),
              "0,3,2,1,4,"); // pre-seed now skips 5
    // SLH9 leaves only 9 to QHZ/QCZ/RH; LH and the fill complete the prediction.
    exclusion = 0;
    EXPECT_EQ(predict(history, 12, "SLH9+RH+LH", 4, exclusion), "5,9,8,7,");
    EXPECT_EQ(predict(history, 12, "SLH9+QHZ/2", 4, exclusion), "9,5,0,1,"); // 3 and 2 excluded
}

TEST(Evaluator, NumbersPerBetBoundsAndSubFormulasWithoutEvaluatedCodes) {
    const CompiledHistory history(*tablesWithOrders(twelveRows(), kHot, kCold));
    ExclusionMask exclusion = 0;
    // One number per bet stops after the pre-seed, before any term is evaluated.
    EXPECT_EQ(predict(history, 12, "QHZ/2+RH", 1, exclusion), "8,");
    EXPECT_EQ(predict(history, 12, "QHZ/2", 10, exclusion), "8,3,2,0,1,4,5,6,7,9,");
    EXPECT_EQ(predict(history, 12, "QHZ/2", 12, exclusion),
              "8,3,2,0,1,4,5,6,7,9,"); // the fill ends
    // With no code the evaluator acts on, or no text at all, the result is the pre-seed alone,
    // with no fill.
    EXPECT_EQ(predict(history, 12, "SQW/5", 5, exclusion), "8,");
    EXPECT_EQ(predict(history, 12, "ABC*4+SQW/2", 5, exclusion), "8,");
    EXPECT_EQ(predict(history, 12, "", 5, exclusion), "8,");
    // The exclusion list is untouched when the prediction is full before an SLH term.
    EXPECT_EQ(predict(history, 12, "RH+SLH3", 1, exclusion), "8,");
    EXPECT_EQ(exclusion, 0);
}

TEST(Evaluator, PredictAllUsesTheLastSubFormulaForLaterPositions) {
    const CompiledHistory history(*tablesWithOrders(twelveRows(), kHot, kCold));
    const PlayType front3{3, 1, "前三直选"};
    ExclusionMask exclusion = 0;
    Result<std::string> all = PredictAll(history, 12, front3, "QHZ/3-LH", 3, exclusion);
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all.value(), "8,5,3,|8,9,7,|8,9,7,"); // 1+4, 4+9, (9+3 not needed)
    exclusion = 0;
    // There are five sub-formulas for three positions, so only the first three are used: LH, RH
    // and RH.
    EXPECT_EQ(PredictAll(history, 12, front3, "LH-RH-RH-QHZ/2-QHZ/2", 2, exclusion).value(),
              "8,9,|8,0,|8,0,");
    // In A-B-- one trailing separator is dropped but the empty part before it stays, so position 3
    // gets an empty sub-formula; a position past the end takes the last part, B.
    EXPECT_EQ(SubFormulaFor("A-B--", 3), "");
    EXPECT_EQ(SubFormulaFor("A-B", 7), "B");
    // An empty formula with nothing else given resolves to a fixed default sub-formula.
    EXPECT_EQ(ResolveFormula("", {}, 1), "SQW/3+QCZ/4+RH");
}

TEST(Evaluator, TrailingSeparatorsGiveNoEmptySubFormulaOrTerm) {
    const CompiledHistory history(*tablesWithOrders(twelveRows(), kHot, kCold));
    const PlayType front3{3, 1, "前三直选"};
    const struct {
        const char* formula;
        const char* sameAs;
    } cases[] = {
        {"QHZ/3-LH-", "QHZ/3-LH"}, // two sub-formulas: the third position uses LH
        {"SLH4+", "SLH4"},         // one term, no extra RH
        {"QHZ/2+-RH-", "QHZ/2-RH"},
        {"QHZ/3--", "QHZ/3-SQW/1"}, // the empty middle part stays: the pre-seed alone
    };
    for (const auto& c : cases) {
        // Separate lists per formula let the exclusion state left behind be compared as well.
        ExclusionMask a = 0;
        ExclusionMask b = 0;
        EXPECT_EQ(PredictAll(history, 12, front3, c.formula, 5, a).value(),
                  PredictAll(history, 12, front3, c.sameAs, 5, b).value())
            << c.formula;
        EXPECT_EQ(a, b) << c.formula;
    }
    EXPECT_EQ(SubFormulaFor("A-B-", 3), "B");
}

TEST(Evaluator, EarlyRowsAndRowsOutsideTheHistory) {
    const CompiledHistory history(*testing::tablesFromDigits(twelveRows()));
    ExclusionMask exclusion = 0;
    // Rows 1..9 have no hot order: no pre-seed, no fill; SLH reads the one-digit entry.
    EXPECT_EQ(predict(history, 3, "QHZ*2", 5, exclusion), "7,9,");            // 0+7, 7+2
    EXPECT_FALSE(PredictPosition(history, 3, 1, "QHZ*3", 5, exclusion).ok()); // reads row 0
    EXPECT_FALSE(PredictPosition(history, 3, 1, "QHZ/3", 5, exclusion).ok());
    // SLH4 takes row 3's one-digit entry into the exclusion list, and nothing else is produced: LH
    // adds no digit and there is no fill.
    EXPECT_EQ(predict(history, 3, "SLH4+LH", 5, exclusion), "");
    EXPECT_EQ(exclusion, 1u << 0); // the entry "0," of row 3
    // Row 0 and row 13, one past the twelve rows, lie outside the history and fail.
    EXPECT_FALSE(PredictPosition(history, 0, 1, "RH", 5, exclusion).ok());
    EXPECT_FALSE(PredictPosition(history, 13, 1, "RH", 5, exclusion).ok());
}

// Random texts: generated formulas, shuffled pieces of the language and raw bytes.
std::string randomFormula(SearchRandom& random) {
    // Codes that MakeFormula combines into generated formulas.
    static const std::vector<std::string> elements{"SLH", "QHZ", "QCZ", "SQW", "LH", "RH"};
    // Fragments that make partial or broken formulas, including a non-ASCII byte sequence.
    static const char* pieces[] = {"SLH", "QHZ",  "QCZ",  "SQW", "LH", "RH", "/",           "*",
                                   "+",   "-",    "0",    "1",   "3",  "5",  "7",           "9",
                                   "X",   "SLH0", "QHZ/", "Q",   "H",  "L",  "\xe5\x85\xac"};
    // Case 0 joins a First and a Second pipeline formula with -, cases 1 and 2 build text from
    // fragments or raw bytes, and the default makes a single Second formula.
    switch (random.between(0, 3)) {
    case 0:
        return MakeFormula(Pipeline::First, elements, random.between(1, 9), random) + "-" +
               MakeFormula(Pipeline::Second, elements, random.between(1, 9), random);
    case 1: {
        std::string text;
        for (int i = random.between(0, 12); i > 0; --i)
            text += pieces[random.between(0, static_cast<int>(std::size(pieces)) - 1)];
        return text;
    }
    case 2: {
        std::string text;
        for (int i = random.between(0, 20); i > 0; --i)
            text += static_cast<char>(random.between(0, 255));
        return text;
    }
    default:
        return MakeFormula(Pipeline::Second, elements, random.between(1, 9), random);
    }
}

// Writes a mask as the text list the reference rules take, in rising digit order: mask 0b101 gives
// "0,2,".
std::string exclusionText(ExclusionMask mask) {
    std::string text;
    for (int d = 0; d < 10; ++d)
        if ((mask >> d) & 1u)
            text += std::to_string(d) + ",";
    return text;
}

TEST(Evaluator, EqualsTheTextRulesForAnyText) {
    const TablesSnapshot tables = testing::syntheticTables(40, 5);
    const CompiledHistory history(*tables);
    SearchRandom random(2026);
    for (int n = 0; n < 20000; ++n) {
        const std::string formula = randomFormula(random);
        const int row = random.between(1, tables->rows());
        const int position = random.between(1, 5);
        // Numbers per bet run from -1 to 12, past both ends of the ten digits.
        const int numbers = random.between(-1, 12);
        ExclusionMask mask =
            static_cast<ExclusionMask>(random.between(0, 1) ? random.between(0, 1023) : 0);
        std::string exclusion = exclusionText(mask);
        // Positions 1..6 can lie past the formula's last part, which exercises the fallback to the
        // last sub-formula.
        const std::string sub(SubFormulaFor(formula, random.between(1, 6)));

        const std::optional<std::string> expected =
            testing::textPredictPosition(*tables, row, position, sub, numbers, exclusion);
        Result<std::string> actual = PredictPosition(history, row, position, sub, numbers, mask);
        // Both sides must fail or succeed together; on success the text and the exclusion list
        // left behind must match.
        ASSERT_EQ(actual.ok(), expected.has_value()) << sub << " row " << row;
        if (!expected)
            continue;
        ASSERT_EQ(actual.value(), *expected) << sub << " row " << row << " n " << numbers;
        ExclusionMask expectedMask = 0;
        // Reads the reference's exclusion text back into a mask, digit by digit.
        for (char c : exclusion)
            if (c >= '0' && c <= '9')
                expectedMask = static_cast<ExclusionMask>(expectedMask | (1u << (c - '0')));
        ASSERT_EQ(mask, expectedMask) << sub << " row " << row << " n " << numbers << " pos "
                                      << position << " pred " << *expected;
    }
}

TEST(Evaluator, TheMaskEvaluatorChoosesTheSameDigits) {
    const TablesSnapshot tables = testing::syntheticTables(40, 6);
    const CompiledHistory history(*tables);
    SearchRandom random(31);
    for (int n = 0; n < 20000; ++n) {
        const CompiledSubFormula sub = CompileSubFormula(SubFormulaFor(randomFormula(random), 1));
        // Only rows from 10 on are drawn, and each cell there must be regular.
        const RowPosition& cell = history.at(random.between(10, 40), random.between(1, 5));
        ASSERT_TRUE(cell.regular);
        const int numbers = random.between(-1, 12);
        ExclusionMask ordered =
            static_cast<ExclusionMask>(random.between(0, 1) ? random.between(0, 1023) : 0);
        ExclusionMask masked = ordered;
        PositionPick pick;
        // EvaluatePosition gives the ordered pick with its mask; PredictMask must choose the same
        // digit set and leave the same exclusion list.
        ASSERT_TRUE(EvaluatePosition(cell, sub, numbers, ordered, pick));
        ASSERT_EQ(PredictMask(cell, sub, numbers, masked), pick.mask) << n;
        ASSERT_EQ(masked, ordered) << n;
    }
}

TEST(Evaluator, TheBlockEvaluatorEqualsTheMaskEvaluatorRowByRow) {
    const TablesSnapshot tables = testing::syntheticTables(60, 8);
    // Compiled from row 1 and from a later row: the columns start at the first compiled row.
    const CompiledHistory whole(*tables);
    // Compiled from row 23, so its first row bounds the first block row drawn below.
    const CompiledHistory fromRow23(*tables, 23);
    SearchRandom random(43);
    for (int n = 0; n < 3000; ++n) {
        const CompiledSubFormula sub = CompileSubFormula(SubFormulaFor(randomFormula(random), 1));
        const CompiledHistory& history = n % 3 ? whole : fromRow23;
        const int position = random.between(1, 5);
        const int count = random.between(1, kBlockRows);
        // Up to blocks that end at the newest row.
        const int first = random.between(std::max(10, history.firstRow()), 61 - count);
        const int numbers = random.between(-1, 12);
        std::array<ExclusionMask, kBlockRows> exclusion{};
        for (int i = 0; i < count; ++i)
            exclusion[i] =
                static_cast<ExclusionMask>(random.between(0, 1) ? random.between(0, 1023) : 0);
        // The block call updates its own copy of the lists; each row's list must end as
        // PredictMask leaves that row's own.
        std::array<ExclusionMask, kBlockRows> blockExclusion = exclusion;
        std::array<std::uint16_t, kBlockRows> masks{};
        PredictBlock(history, position, first, count, sub, numbers, blockExclusion.data(),
                     masks.data());
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(masks[i],
                      PredictMask(history.at(first + i, position), sub, numbers, exclusion[i]))
                << n << " row " << first + i;
            ASSERT_EQ(blockExclusion[i], exclusion[i]) << n << " row " << first + i;
        }
        if (first + count - 1 == history.rows())
            continue; // the newest row's prediction has no draw to try
        // Bit i is set when row first+i's mask holds the next row's digit: a mask of 0b1000 with a
        // next digit of 3 sets it.
        std::uint32_t expectedHits = 0;
        for (int i = 0; i < count; ++i)
            if ((masks[i] >> history.digit(first + i + 1, position)) & 1u)
                expectedHits |= 1u << i;
        ASSERT_EQ(BlockHits(history, position, first, count, masks.data()), expectedHits)
            << n << " from row " << first << " count " << count;
    }
}

TEST(Evaluator, ChaseOneWalksInBlocksEqualTheTextRules) {
    // Walks of one row, one block short of or past a whole block, and several blocks; with every
    // prediction hitting (ten digits) or nearly every one missing (one digit on five positions),
    // so that runs go on across blocks and through whole ones.
    const TablesSnapshot tables = testing::syntheticTables(150, 12);
    const CompiledHistory whole(*tables);
    const PlayType fiveStars{5, 1, "五星"};
    SearchRandom random(17);
    for (const int walked : {1, 31, 32, 33, 64, 65, 140}) {
        // With 150 rows, start leaves walked rows to walk: 150 - 140 = 10.
        const int start = tables->rows() - walked;
        // A history compiled only from the start row must walk the same as the whole one.
        const CompiledHistory fromStart(*tables, start);
        for (const int numbers : {1, 6, 10}) {
            for (const int slot : {0, 3}) {
                for (int n = 0; n < 3; ++n) {
                    const std::string formula = randomFormula(random);
                    // The first formula of each trio is checked with chase 0 and the other two
                    // with chase 1.
                    const int chase = n == 0 ? 0 : 1;
                    const VerifyOutcome expected = testing::textVerify(*tables, formula, fiveStars,
                                                                       slot, start, chase, numbers);
                    for (const CompiledHistory* history : {&whole, &fromStart})
                        ASSERT_EQ(VerifyFormula(*history, formula, fiveStars, slot,
                                                {start, chase, numbers}),
                                  expected)
                            << formula << " walked " << walked << " numbers " << numbers << " slot "
                            << slot << " from row " << history->firstRow();
                }
            }
        }
    }
}

TEST(Evaluator, VerificationEqualsTheTextRules) {
    const TablesSnapshot tables = testing::syntheticTables(60, 9);
    const CompiledHistory history(*tables);
    // One partial history per first row 1..61, built lazily and reused across iterations.
    std::vector<std::optional<CompiledHistory>> partial(62);
    SearchRandom random(77);
    for (int n = 0; n < 1500; ++n) {
        const std::string formula = randomFormula(random);
        // One of the first 13 entries of kPlayTypeItems.
        const PlayTypeItem& item = kPlayTypeItems[static_cast<std::size_t>(random.between(0, 12))];
        const PlayType playType{item.positionCount, item.firstPosition,
                                std::string(item.playTypeName)};
        // Either slot 0 or a position within the play type.
        const int slot = random.between(0, 1) ? 0 : random.between(1, item.positionCount);
        const int start = random.between(1, 62);
        int chase = random.between(0, 6); // the look-ahead covers five draws
        if (n % 50 == 0)
            chase = 40; // beyond the chases walked on hit bits
        else if (n % 50 == 25)
            chase = kMostChaseOnHits;
        const int numbers = random.between(1, 9);
        const VerifyOutcome expected =
            testing::textVerify(*tables, formula, playType, slot, start, chase, numbers);
        const VerifyOutcome actual =
            VerifyFormula(history, formula, playType, slot, {start, chase, numbers});
        ASSERT_EQ(actual, expected)
            << formula << " slot " << slot << " start " << start << " chase " << chase;
        // Compiled only from the first row the walk predicts from: the same walk.
        const int firstRow = std::min(std::max(start, kFirstVerifiableRow), 61);
        auto& from = partial[static_cast<std::size_t>(firstRow)];
        if (!from)
            from.emplace(*tables, firstRow);
        ASSERT_EQ(VerifyFormula(*from, formula, playType, slot, {start, chase, numbers}), expected)
            << formula << " compiled from row " << firstRow;
        // Through the prediction cache, twice: filling it and reading it back.
        const CompiledFormula compiled(formula);
        const PredictionPlan plan = MakePlan(compiled, playType, slot);
        // A cache for 5 parts over rows from firstRow to the newest; the second pass must read
        // back what the first stored.
        PredictionCache cache(5, firstRow, tables->rows());
        for (int pass = 0; pass < 2; ++pass)
            ASSERT_EQ(
                VerifyPlanCached(*from, plan, {0, 1, 2, 3, 4}, {start, chase, numbers}, cache),
                expected)
                << formula << " cached, pass " << pass << " chase " << chase;
    }
}

// Every combination of three sub-formulas per position (position i's j-th at 3i + j), the
// last position fastest, as a search makes children.
struct ChildSet {
    std::vector<PredictionPlan> plans;
    // ids[c] holds, per position, the index in parts that plans[c] points to.
    std::vector<std::array<std::uint16_t, 5>> ids;

    ChildSet(const std::vector<CompiledSubFormula>& parts, int firstPosition, int count) {
        int children = 1;
        for (int i = 0; i < count; ++i)
            children *= 3;
        for (int child = 0; child < children; ++child) {
            PredictionPlan plan;
            plan.firstPosition = firstPosition;
            plan.positionCount = count;
            std::array<std::uint16_t, 5> partIds{};
            // Reads child as a base-3 number with the last position in the lowest digit: with
            // count 2, child 5 is 12 in base 3, giving parts 3*0+1 = 1 and 3*1+2 = 5.
            for (int i = count - 1, rest = child; i >= 0; --i, rest /= 3) {
                const auto at = static_cast<std::size_t>(i);
                partIds[at] = static_cast<std::uint16_t>(3 * i + rest % 3);
                // The plan points into parts, so parts must outlive the plans.
                plan.parts[at] = &parts[partIds[at]];
            }
            plans.push_back(plan);
            ids.push_back(partIds);
        }
    }
};

TEST(Evaluator, ChildrenThroughOneCacheEqualTheirOwnVerification) {
    // One cache per child set, kept across chases, digit counts, start rows and two histories,
    // as a search's pool thread keeps it across children: in search order, then in an order
    // that goes back to parts left long before.
    const TablesSnapshot firstTables = testing::syntheticTables(70, 4);
    const TablesSnapshot secondTables = testing::syntheticTables(70, 9);
    const int start = 25;
    const CompiledHistory first(*firstTables, start);
    const CompiledHistory second(*secondTables, start);
    SearchRandom random(5);
    std::vector<std::string> mixed; // any text, SLH anywhere or nowhere
    for (int n = 0; n < 15; ++n)
        mixed.emplace_back(SubFormulaFor(randomFormula(random), 1));
    // Per position: none, then SLH first only (as generated), then SLH after other terms and
    // of every count, so that more distinct exclusion lists occur than the cache has room for.
    const std::vector<std::vector<std::string>> kinds{
        mixed,
        {"QHZ/2+LH", "QCZ*5+SQW*5+QHZ*5", "QHZ*3", "QCZ/4+LH", "RH+QHZ/5", "QCZ*2+SQW/7+QHZ/9",
         "QHZ*2+QCZ*7+LH", "LH", "QCZ/5+LH", "QHZ/3+LH", "QCZ*4+QHZ/5+LH", "QHZ*5+QCZ/3",
         "QHZ*4+SQW*5", "QCZ*3", "QHZ/2+QCZ/4+LH"},
        {"SLH1+QHZ*7", "QCZ*3+QHZ/6+SQW*3", "SLH2+QHZ*5+SQW*9", "SLH1+QCZ/3+QHZ/3", "QHZ*2+LH",
         "SLH2+QCZ/7+QHZ*3", "SLH1+QHZ*3", "QCZ/4+LH", "SLH2+QHZ/6", "SLH1+QCZ*4", "QHZ/5+LH",
         "SLH2+SQW*3+QCZ/6", "SLH1+QHZ/5+SQW*5", "QCZ*5+QHZ/4+LH", "SLH2+QHZ/7"},
        {"SLH1+QHZ*7", "QHZ/3+SLH4+QCZ*5", "SLH9+QHZ/2", "SLH3", "QCZ*2+SLH7+LH", "SLH5+SLH2+QHZ*3",
         "SLH6+QCZ/4", "QHZ*2+SLH8", "SLH0+QHZ*5", "SLH4+QCZ*6+SLH1", "SLH7+QHZ/9", "SLH2+RH",
         "QCZ/3+SLH9+QHZ*4", "SLH8+QCZ*1", "SLH3+QHZ/6+SLH5"},
    };
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        std::vector<CompiledSubFormula> parts;
        for (const std::string& text : kinds[kind])
            parts.push_back(CompileSubFormula(text));
        for (const auto& [firstPosition, count] :
             {std::pair{1, 5}, std::pair{3, 3}, std::pair{4, 2}, std::pair{2, 1}}) {
            const ChildSet children(parts, firstPosition, count);
            std::vector<std::size_t> revisit(children.plans.size());
            for (std::size_t c = 0; c < revisit.size(); ++c)
                revisit[c] = (c * 7 + 3) % revisit.size();
            // Sized for the 15 parts of one kind.
            PredictionCache cache(15, start, first.rows());
            // Chases around the width of the hit bits; start rows from the window's first to
            // the newest.
            for (const int chase : {1, 3, 31, 32, 33, 40}) {
                for (const int numbers : {1, 3, 7}) {
                    for (const int from : {start, first.rows() - 4, first.rows()}) {
                        // One combination switches to the second history while keeping the same
                        // cache, which must then give that history's results.
                        const CompiledHistory& history =
                            chase == 3 && numbers == 7 ? second : first;
                        const VerifyParams params{from, chase, numbers};
                        for (const bool searchOrder : {true, false}) {
                            for (std::size_t c = 0; c < children.plans.size(); ++c) {
                                const std::size_t child = searchOrder ? c : revisit[c];
                                ASSERT_EQ(VerifyPlanCached(history, children.plans[child],
                                                           children.ids[child], params, cache),
                                          VerifyPlan(history, children.plans[child], params))
                                    << "kind " << kind << " child " << child << " chase " << chase
                                    << " numbers " << numbers << " from " << from << " positions "
                                    << firstPosition << "+" << count
                                    << (searchOrder ? "" : " revisited");
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(Evaluator, SiblingsWalkedTogetherEqualTheirOwnVerification) {
    // Two parts at each position before the last and 20 at the last, so runs of 20 siblings;
    // the plans go to the batch call in slices of 1 to 21, which cut the runs into batches of
    // every size up to the largest walked together and beyond it. One cache throughout.
    const TablesSnapshot tables = testing::syntheticTables(70, 4);
    const int start = 25;
    const CompiledHistory history(*tables, start);
    constexpr int kLastParts = 20;
    std::vector<std::string> plain;
    std::vector<std::string> withSlh;
    for (int n = 0; n < 8 + kLastParts; ++n) {
        // Texts vary with n so the parts differ; plain has no SLH, while withSlh starts two of
        // every three with SLH.
        plain.push_back("QHZ*" + std::to_string(n % 9 + 1) + "+QCZ/" + std::to_string(n % 7 + 2) +
                        (n % 2 == 0 ? "+LH" : "+SQW*3"));
        withSlh.push_back(n % 3 == 0 ? "QHZ/" + std::to_string(n % 5 + 2) + "+LH"
                                     : "SLH" + std::to_string(n % 10) + "+QHZ*" +
                                           std::to_string(n % 9 + 1));
    }
    for (const std::vector<std::string>* texts : {&plain, &withSlh}) {
        std::vector<CompiledSubFormula> parts;
        for (const std::string& text : *texts)
            parts.push_back(CompileSubFormula(text));
        for (const auto& [firstPosition, count] :
             {std::pair{1, 5}, std::pair{3, 3}, std::pair{4, 2}, std::pair{2, 1}}) {
            std::vector<PredictionPlan> plans;
            std::vector<std::array<std::uint16_t, 5>> ids;
            // Each earlier position picks one of two parts and the last one of 20: count 3 gives
            // 2^2 * 20 = 80 children.
            const int children = (1 << (count - 1)) * kLastParts;
            for (int child = 0; child < children; ++child) {
                PredictionPlan plan;
                plan.firstPosition = firstPosition;
                plan.positionCount = count;
                std::array<std::uint16_t, 5> partIds{};
                // The last position takes parts from 2(count-1) on, so its 20 siblings sit next to
                // each other in the order.
                partIds[static_cast<std::size_t>(count - 1)] =
                    static_cast<std::uint16_t>(2 * (count - 1) + child % kLastParts);
                // Reads child / 20 in base 2 for the earlier positions, position i choosing part
                // 2i or 2i+1.
                for (int i = count - 2, rest = child / kLastParts; i >= 0; --i, rest /= 2)
                    partIds[static_cast<std::size_t>(i)] =
                        static_cast<std::uint16_t>(2 * i + rest % 2);
                for (int i = 0; i < count; ++i)
                    plan.parts[static_cast<std::size_t>(i)] =
                        &parts[partIds[static_cast<std::size_t>(i)]];
                plans.push_back(plan);
                ids.push_back(partIds);
            }
            PredictionCache cache(static_cast<int>(parts.size()), start, history.rows());
            for (const int chase : {1, 3, 32, 33}) {
                for (const int numbers : {1, 7}) {
                    for (const int from : {start, history.rows() - 4}) {
                        const VerifyParams params{from, chase, numbers};
                        std::vector<VerifyOutcome> outcomes(plans.size());
                        // Slice sizes cycle 1, 2, ..., 21, 1, ...: slice % 21 + 1 turns 21 into 1.
                        for (std::size_t begin = 0, slice = 1; begin < plans.size();
                             begin += slice, slice = slice % 21 + 1) {
                            // The final slice is cut to the plans that remain.
                            const std::size_t n = std::min(slice, plans.size() - begin);
                            VerifyPlansCached(history, std::span(plans).subspan(begin, n),
                                              std::span(ids).subspan(begin, n), params, cache,
                                              std::span(outcomes).subspan(begin, n));
                        }
                        // Each outcome written through the spans must equal a lone uncached
                        // verification.
                        for (std::size_t c = 0; c < plans.size(); ++c)
                            ASSERT_EQ(outcomes[c], VerifyPlan(history, plans[c], params))
                                << "child " << c << " chase " << chase << " numbers " << numbers
                                << " from " << from << " positions " << firstPosition << "+"
                                << count << (texts == &plain ? "" : " SLH");
                    }
                }
            }
        }
    }
}

TEST(Evaluator, CachedRunsAndCountsHoldOverLongWindows) {
    // Hundreds of predictions close in one walk: their runs carry from one stretch of rows to
    // the next. Chase 1 closes one a row, 3 fewer, longer chases leave long runs of hits.
    const TablesSnapshot tables = testing::syntheticTables(420, 6);
    const int start = 12;
    const CompiledHistory history(*tables, start);
    std::vector<CompiledSubFormula> parts;
    for (const char* text :
         {"QHZ/2+LH", "SLH1+QHZ*7", "QCZ*3+SLH4+QHZ/6", "QCZ*5+QHZ*5+LH", "SLH2+QCZ/7+QHZ*3", "RH",
          "QHZ*2+LH", "SLH1+QCZ*4", "LH+QCZ/2", "QHZ/5+SQW*4", "SLH2+QHZ/6", "QCZ/4+LH", "SLH3+RH",
          "QHZ*4", "QCZ*2+SQW/7+QHZ/9"})
        parts.push_back(CompileSubFormula(text));
    for (const auto& [firstPosition, count] : {std::pair{2, 3}, std::pair{4, 2}}) {
        // Count 3 uses parts 0..8 and count 2 parts 0..5, all within the 15 the cache is sized
        // for.
        const ChildSet children(parts, firstPosition, count);
        PredictionCache cache(15, start, history.rows());
        for (const int chase : {1, 3, 20}) {
            for (const int numbers : {2, 7}) {
                // Each walk starts at row 12 and runs over the 420 rows, so one cache serves
                // hundreds of closing predictions per child.
                const VerifyParams params{start, chase, numbers};
                for (std::size_t c = 0; c < children.plans.size(); ++c)
                    ASSERT_EQ(VerifyPlanCached(history, children.plans[c], children.ids[c], params,
                                               cache),
                              VerifyPlan(history, children.plans[c], params))
                        << "child " << c << " chase " << chase << " numbers " << numbers
                        << " positions " << firstPosition << "+" << count;
            }
        }
    }
}

} // namespace
} // namespace zorvane
