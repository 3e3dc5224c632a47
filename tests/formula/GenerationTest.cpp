/*
 * Tests formula generation. GenerateFormulas fills a quota of distinct formulas from a seed, and
 * MakeFormula makes single formulas whose term shapes depend on the pipeline and the numbers per
 * bet. BuildChildren and SeedCombinations join seed formulas from several groups into child
 * formulas. Runs on a ThreadPool must match serial runs exactly, and JoinedText compares by the
 * text it spells whether it holds pieces or a string.
 */
#include "formula/Generation.h"

#include "formula/FormulaText.h"
#include "platform/SplitText.h"
#include "platform/TextNumber.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace zorvane {
namespace {

const std::vector<std::string> kElements{"SLH", "QHZ", "QCZ", "SQW", "LH", "RH"};

// Reads the term's last character as a digit, so "QHZ/7" gives 7. It is only meaningful for terms
// ending in a counted digit.
int countOf(std::string_view term) {
    return term.back() - '0';
}

TEST(Generation, QuotaGivesDistinctFormulasReproducibleFromTheSeed) {
    // The same seed must give the same list, and seed 43 must give a different one.
    const GenerationResult a = GenerateFormulas(Pipeline::First, 500, kElements, 5, 42);
    EXPECT_EQ(a.formulas.size(), 500u);
    EXPECT_FALSE(a.exhausted);
    EXPECT_EQ(std::set<std::string>(a.formulas.begin(), a.formulas.end()).size(), 500u);
    EXPECT_EQ(GenerateFormulas(Pipeline::First, 500, kElements, 5, 42).formulas, a.formulas);
    EXPECT_NE(GenerateFormulas(Pipeline::First, 500, kElements, 5, 43).formulas, a.formulas);
    // The Second pipeline returns 2000 for a quota of 2005 and 100 for a quota of 0, and the First
    // pipeline returns 3000 for kQuotaAll.
    EXPECT_EQ(GenerateFormulas(Pipeline::Second, 2005, kElements, 5, 1).formulas.size(), 2000u);
    EXPECT_EQ(GenerateFormulas(Pipeline::Second, 0, kElements, 5, 1).formulas.size(),
              100u); // floor
    EXPECT_EQ(GenerateFormulas(Pipeline::First, kQuotaAll, kElements, 5, 1).formulas.size(), 3000u);
}

TEST(Generation, FirstPipelineShapes) {
    SearchRandom random(3);
    for (int n = 0; n < 3000; ++n) {
        const std::string formula = MakeFormula(Pipeline::First, kElements, 5, random);
        const std::vector<std::string_view> terms = SplitText(formula, '+');
        ASSERT_GE(terms.size(), 1u);
        ASSERT_LE(terms.size(), 3u) << formula;
        const std::string_view first = terms.front();
        // A leading SLH term is exactly four characters, the code plus one digit.
        if (first.starts_with("SLH")) {
            EXPECT_EQ(first.size(), 4u);
            EXPECT_TRUE(countOf(first) >= 1 && countOf(first) <= 4) << formula; // 9 - 5 = 4
            // After a leading SLH only list positions 2 and 3 (QHZ, QCZ) follow.
            for (std::size_t h = 1; h < terms.size(); ++h)
                EXPECT_TRUE(terms[h].starts_with("QHZ") || terms[h].starts_with("QCZ")) << formula;
        } else {
            // Otherwise the formula starts with QHZ or QCZ, counting 2 to 9.
            EXPECT_TRUE(first.starts_with("QHZ") || first.starts_with("QCZ")) << formula;
            EXPECT_TRUE(countOf(first) >= 2 && countOf(first) <= 9) << formula;
        }
        for (std::size_t h = 1; h < terms.size(); ++h) {
            const std::string_view term = terms[h];
            // LH and RH appear as bare two-character codes with no count, so countOf is not
            // applied to them.
            if (term == "LH" || term == "RH") {
                EXPECT_EQ(h, terms.size() - 1) << formula; // a bare code ends the formula
                continue;
            }
            EXPECT_FALSE(term.starts_with("SLH")) << formula;
            // The last term counts 5-9, a middle one 3-7.
            if (h + 1 == terms.size())
                EXPECT_TRUE(countOf(term) >= 5 && countOf(term) <= 9) << formula;
            else
                EXPECT_TRUE(countOf(term) >= 3 && countOf(term) <= 7) << formula;
        }
        ASSERT_GE(formula.size(), 2u);
    }
}

// With 8 numbers per bet the First pipeline only ever writes SLH1. With 2 numbers per bet the
// Second pipeline writes SLH1 to SLH4.
TEST(Generation, SlhDigitFollowsTheNumbersPerBet) {
    const std::vector<std::string> slhOnly{"SLH", "QHZ", "QCZ"};
    std::set<char> digitsFor8;
    std::set<char> digitsFor2;
    SearchRandom random(8);
    for (int n = 0; n < 2000; ++n) {
        const std::string f8 = MakeFormula(Pipeline::First, slhOnly, 8, random);
        if (f8.starts_with("SLH"))
            digitsFor8.insert(f8[3]);
        const std::string f2 = MakeFormula(Pipeline::Second, slhOnly, 2, random);
        if (f2.starts_with("SLH"))
            digitsFor2.insert(f2[3]);
    }
    EXPECT_EQ(digitsFor8, std::set<char>{'1'});
    EXPECT_EQ(digitsFor2, (std::set<char>{'1', '2', '3', '4'}));
}

TEST(Generation, SecondPipelineShapes) {
    SearchRandom random(5);
    std::set<std::size_t> termCounts;
    for (int n = 0; n < 3000; ++n) {
        // In this pipeline a non-SLH first term counts 2 to 5, and every formula has two to four
        // terms.
        const std::string formula = MakeFormula(Pipeline::Second, kElements, 5, random);
        const std::vector<std::string_view> terms = SplitText(formula, '+');
        termCounts.insert(terms.size());
        if (!terms.front().starts_with("SLH")) {
            EXPECT_TRUE(countOf(terms.front()) >= 2 && countOf(terms.front()) <= 5) << formula;
        }
        std::set<std::string> seen;
        for (std::size_t h = 1; h < terms.size(); ++h) {
            EXPECT_FALSE(terms[h].starts_with("SLH")) << formula;
            // The 3 to 7 count range is only checked for counted later terms in two-term formulas.
            if (terms[h].size() > 2 && terms.size() == 2) {
                EXPECT_TRUE(countOf(terms[h]) >= 3 && countOf(terms[h]) <= 7) << formula;
            }
        }
        // No two terms may share their first three characters; LH and RH are compared whole.
        for (std::string_view term : terms)
            EXPECT_TRUE(
                seen.insert(std::string(term.substr(0, std::min<std::size_t>(3, term.size()))))
                    .second)
                << formula;
    }
    EXPECT_EQ(termCounts, (std::set<std::size_t>{2, 3, 4}));
}

TEST(Generation, SmallElementListsEndInsteadOfSpinning) {
    // Two distinct formulas exist: the quota cannot be met and generation says so.
    const GenerationResult bare = GenerateFormulas(Pipeline::First, 500, {"LH", "RH"}, 5, 1);
    EXPECT_TRUE(bare.exhausted);
    EXPECT_EQ(std::set<std::string>(bare.formulas.begin(), bare.formulas.end()),
              (std::set<std::string>{"LH", "RH"}));
    // One entry: the later terms have nothing to draw from, so every formula is one term.
    const GenerationResult single = GenerateFormulas(Pipeline::Second, 500, {"QHZ"}, 5, 1);
    EXPECT_TRUE(single.exhausted);
    for (const std::string& f : single.formulas)
        EXPECT_EQ(f.find('+'), std::string::npos) << f;
    // An empty element list yields no formulas at all.
    EXPECT_TRUE(GenerateFormulas(Pipeline::First, 500, {}, 5, 1).formulas.empty());
    // A list of only codes already used by the text cannot continue a formula.
    const GenerationResult repeated = GenerateFormulas(Pipeline::First, 100, {"QCZ", "QCZ"}, 5, 1);
    // A list that repeats one code still yields at least one formula before stopping.
    EXPECT_FALSE(repeated.formulas.empty());
}

TEST(Generation, StreamsDrawnInParallelGiveTheSameFormulas) {
    // Workers whose streams repeat the formulas of the workers before them, and lists that run
    // dry, take the same draws as one thread does.
    ThreadPool pool(2);
    // This covers two pipelines, three element lists and two quotas, twelve cases, all on seed 7.
    for (const Pipeline pipeline : {Pipeline::First, Pipeline::Second})
        for (const std::vector<std::string>& elements :
             {kElements, std::vector<std::string>{"QHZ", "LH"}, std::vector<std::string>{}})
            for (const int quota : {kQuotaAll, 100}) {
                const GenerationResult serial = GenerateFormulas(pipeline, quota, elements, 5, 7);
                const GenerationResult parallel =
                    GenerateFormulas(pipeline, quota, elements, 5, 7, &pool);
                EXPECT_EQ(parallel.formulas, serial.formulas) << quota;
                EXPECT_EQ(parallel.exhausted, serial.exhausted) << quota;
            }
}

// Keeps the given order and any duplicate texts, since the children tests rely on both.
FormulaTable group(const std::vector<std::pair<std::string, double>>& seeds) {
    FormulaTable table;
    for (const auto& [formula, accuracy] : seeds) {
        FormulaRecord record;
        record.formula = formula;
        record.seedAccuracy = accuracy;
        table.push_back(record);
    }
    return table;
}

// The text is the prefix plus the index, and the seed accuracy equals the index; for example,
// index 3 gives "B3" with 3.
FormulaTable numberedGroup(const std::string& prefix, int count) {
    FormulaTable table;
    for (int i = 0; i < count; ++i) {
        FormulaRecord record;
        record.formula = prefix + std::to_string(i);
        record.seedAccuracy = i;
        table.push_back(record);
    }
    return table;
}

TEST(Generation, ChildrenOfTheFirstPipeline) {
    // Three groups of 30 give 22 seeds each, 10648 children. Child n picks seeds a = n / 484, b =
    // (n / 22) % 22 and c = n % 22, with the last group changing fastest. For example, n = 509
    // gives A1-B1-C3.
    const Children three = BuildChildren(
        Pipeline::First, {numberedGroup("A", 30), numberedGroup("B", 30), numberedGroup("C", 30)});
    ASSERT_EQ(three.table.size(), 22u * 22u * 22u);
    EXPECT_EQ(three.table[0].formula, "A0-B0-C0");
    EXPECT_EQ(three.table[1].formula, "A0-B0-C1"); // the last group fastest
    EXPECT_EQ(three.table[22].formula, "A0-B1-C0");
    const FormulaRecord& child = three.table[22 * 22 + 22 + 3]; // A1-B1-C3
    EXPECT_EQ(child.formula, "A1-B1-C3");
    EXPECT_DOUBLE_EQ(child.seedAccuracy, 1);
    // The First pipeline keeps each seed's accuracy joined with "|", and SeedChoice holds the
    // picked indices with unused slots left at 0.
    EXPECT_EQ(child.seedAccuracies, "1|1|3");
    EXPECT_EQ(three.seeds[22 * 22 + 22 + 3], (SeedChoice{1, 1, 3, 0, 0}));

    // Duplicate seed texts make duplicate children, which are skipped; short groups give what
    // they have.
    const Children dup = BuildChildren(
        Pipeline::First, {group({{"X", 50}, {"X", 60}, {"Y", 70}}), group({{"Z", 80}})});
    ASSERT_EQ(dup.table.size(), 2u);
    EXPECT_EQ(dup.table[0].seedAccuracies, "50|80");
    EXPECT_EQ(dup.table[1].formula, "Y-Z");

    const Children one =
        BuildChildren(Pipeline::First, {group({{"X", 50}, {"X", 60}, {"Y", 66.67}})});
    ASSERT_EQ(one.table.size(), 2u);
    EXPECT_DOUBLE_EQ(one.table[1].seedAccuracy, 66.67);
    EXPECT_EQ(one.table[1].seedAccuracies, "");
}

TEST(Generation, ChildrenOfTheSecondPipeline) {
    std::vector<FormulaTable> five;
    for (char c : std::string("ABCDE"))
        five.push_back(numberedGroup(std::string(1, c), 12));
    // Five groups of 12 give 9 seeds each, 9^5 = 59049 children, ending with every group's index
    // 8. The Second pipeline sets no seed accuracy and no joined accuracies.
    const Children children = BuildChildren(Pipeline::Second, five);
    EXPECT_EQ(children.table.size(), 59049u);
    EXPECT_EQ(children.table.back().formula, "A8-B8-C8-D8-E8");
    EXPECT_DOUBLE_EQ(children.table.back().seedAccuracy, 0);
    EXPECT_EQ(children.table.back().seedAccuracies, "");
    // A single group gives no children in this pipeline.
    EXPECT_TRUE(BuildChildren(Pipeline::Second, {numberedGroup("A", 12)}).table.empty());
    EXPECT_EQ(ChildSeedCount(Pipeline::First, 2), 99);
    EXPECT_EQ(ChildSeedCount(Pipeline::Second, 4), 12);
}

TEST(Generation, ChildrenMadeInAnyOrderOrInParallelAreTheSame) {
    // Duplicates among the first K seeds and a group shorter than K: the combinations skip the
    // duplicates wherever a child is started from.
    std::vector<FormulaTable> groups{group({{"X", 50}, {"X", 60}, {"Y", 70}, {"W", 10}}),
                                     numberedGroup("B", 5),
                                     group({{"Z", 80}, {"V", 20}, {"Z", 30}, {"U", 66.67}})};
    for (const Pipeline pipeline : {Pipeline::First, Pipeline::Second}) {
        const Children serial = BuildChildren(pipeline, groups);
        ThreadPool pool(2);
        const Children parallel = BuildChildren(pipeline, groups, &pool);
        ASSERT_EQ(serial.table.size(), 3u * 5u * 3u);
        EXPECT_EQ(parallel.table, serial.table);
        EXPECT_EQ(parallel.seeds, serial.seeds);
        const std::optional<SeedCombinations> combinations = SeedCombinations::of(pipeline, groups);
        ASSERT_TRUE(combinations);
        // Walking backwards builds each record(n) on its own, out of order, and it must still
        // equal the serially built child.
        for (std::size_t n = serial.table.size(); n-- > 0;) {
            const FormulaRecord child = combinations->record(n);
            EXPECT_EQ(child, serial.table[n]) << n;
            // The text and the seed accuracies are the seeds' own, joined.
            const SeedChoice& seeds = serial.seeds[n];
            std::string text;
            std::string accuracies;
            for (std::size_t i = 0; i < groups.size(); ++i) {
                // seeds[i] indexes group i. Texts are joined with "-", and accuracies with "|"
                // through formatShortest.
                text += (i > 0 ? "-" : "") + groups[i][seeds[i]].formula.text();
                accuracies += (i > 0 ? "|" : "") + formatShortest(groups[i][seeds[i]].seedAccuracy);
            }
            EXPECT_EQ(child.formula, text);
            EXPECT_EQ(child.formula.size(), text.size());
            EXPECT_EQ(child.seedAccuracies, pipeline == Pipeline::First ? accuracies : "");
        }
    }
    // A seed text with a "-" does not split back into its seeds: the texts are compared whole.
    groups[1][0].formula = "B0-C";
    EXPECT_FALSE(SeedCombinations::of(Pipeline::First, groups));
    EXPECT_EQ(BuildChildren(Pipeline::First, groups).table.front().formula, "X-B0-C-Z");
}

TEST(Generation, JoinedAndOwnedTextsCompareByTheirText) {
    const auto pieces = std::make_shared<const TextPieces>(TextPieces{{"QHZ/3", "RH", "RH"}, '-'});
    // Picks pieces 0 and 1, joined with '-', to spell "QHZ/3-RH". Picks {0, 2} spell the same
    // text, because pieces 1 and 2 are both "RH".
    const JoinedText joined(pieces, {0, 1}, 2);
    const JoinedText copy = joined;
    EXPECT_EQ(copy, joined);
    EXPECT_EQ(joined, JoinedText("QHZ/3-RH"));
    EXPECT_EQ(JoinedText("QHZ/3-RH"), joined);
    EXPECT_EQ(JoinedText(pieces, {0, 2}, 2), joined); // other picks, same text
    EXPECT_NE(JoinedText(pieces, {1, 0}, 2), joined);
    EXPECT_NE(joined, "QHZ/3-R");
    EXPECT_NE(joined, "QHZ/3+RH");
    EXPECT_EQ(joined.text(), "QHZ/3-RH");
    std::ostringstream out;
    out << joined << '|' << JoinedText("SLH2");
    EXPECT_EQ(out.str(), "QHZ/3-RH|SLH2");
    // A default JoinedText and one made from an empty string are both empty and equal "".
    EXPECT_TRUE(JoinedText().empty());
    EXPECT_TRUE(JoinedText(std::string()).empty());
    EXPECT_EQ(JoinedText(), "");
    EXPECT_FALSE(joined.empty());
    // Records compare by their texts too, however they hold them.
    FormulaRecord a;
    a.formula = joined;
    FormulaRecord b;
    b.formula = "QHZ/3-RH";
    EXPECT_EQ(a, b);
    b.seedAccuracies = "50";
    EXPECT_NE(a, b);
}

} // namespace
} // namespace zorvane
