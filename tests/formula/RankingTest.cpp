#include "formula/Ranking.h"

#include "formula/Verify.h"
#include "platform/TextNumber.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zorvane {
namespace {

FormulaRecord rec(const std::string& formula, double accuracy = 0, int hitRun = 0) {
    FormulaRecord r;
    r.formula = formula;
    r.accuracy = accuracy;
    r.hitRun = hitRun;
    return r;
}

std::vector<std::string> formulas(const FormulaTable& table) {
    std::vector<std::string> out;
    for (const FormulaRecord& r : table)
        out.push_back(r.formula.text());
    return out;
}

TEST(Ranking, FinalOrderByAccuracyThenCurrentRunWithStableTies) {
    FormulaTable table{rec("a", 50, 9), rec("b", 66.67, 1), rec("c", 66.67, 4),
                       rec("d", 66.670000001, 1), rec("e", 70, 0)};
    OrderFormulas(table, false);
    // 66.67 and 66.670000001 are equal within 1e-7, so the current run decides among the three.
    EXPECT_EQ(formulas(table), (std::vector<std::string>{"e", "c", "d", "b", "a"}));
}

TEST(Ranking, LargeTablesOfVerifiedRecordsKeepTheirOrderWithinTies) {
    // Accuracies as verifications make them (whole hundredths), with many equal keys.
    FormulaTable table;
    for (int i = 0; i < 5000; ++i)
        table.push_back(rec(std::to_string(i), AccuracyPercent(i % 7, (i / 7) % 5), (i * 13) % 4));
    FormulaTable expected = table;
    std::stable_sort(
        expected.begin(), expected.end(), [](const FormulaRecord& a, const FormulaRecord& b) {
            return a.accuracy != b.accuracy ? a.accuracy > b.accuracy : a.hitRun > b.hitRun;
        });
    FormulaTable seeds = table;
    OrderFormulas(table, false);
    EXPECT_EQ(formulas(table), formulas(expected));
    // Seeds: the current run first (distinct signatures, so the thinning moves nothing).
    std::stable_sort(
        expected.begin(), expected.end(),
        [](const FormulaRecord& a, const FormulaRecord& b) { return a.hitRun > b.hitRun; });
    OrderSeeds(seeds);
    EXPECT_EQ(formulas(seeds), formulas(expected));
}

TEST(Ranking, SeedOrderByCurrentRunThenAccuracy) {
    FormulaTable group{rec("QHZ/5", 90, 1), rec("QCZ/5", 40, 3), rec("SQW/5", 80, 3)};
    OrderSeeds(group);
    EXPECT_EQ(formulas(group), (std::vector<std::string>{"SQW/5", "QCZ/5", "QHZ/5"}));
}

TEST(Ranking, SignatureOfAFormula) {
    EXPECT_EQ(FormulaSignature("QHZ/5+RH"), "QHZ/"); // count above 4: the first 4 characters
    EXPECT_EQ(FormulaSignature("QHZ/3+QCZ*7+LH"),
              "QHZ/+QCZ*");                                  // else with 4 characters from the 7th
    EXPECT_EQ(FormulaSignature("SLH2+QHZ/7+RH"), "SLHQHZ/"); // SLH: mid(6, 4); the 10th is 7
    EXPECT_EQ(FormulaSignature("SLH2+QHZ/3+RH"), "SLHQHZ/++RH"); // mid(11, 3) is "+RH"
    EXPECT_EQ(FormulaSignature("RH"), "RH+");
    EXPECT_EQ(FormulaSignature(""), "+");
}

TEST(Ranking, ThinningCopiesTheFirstNineDistinctSignaturesForward) {
    FormulaTable table{rec("QHZ/5+RH"), rec("QHZ/5+LH"), rec("QHZ/6+LH"), rec("QCZ/5+LH"),
                       rec("SQW/5+RH")};
    for (int i = 0; i < 10; ++i)
        table.push_back(rec("QCZ/2+RH" + std::to_string(i))); // signatures QCZ/+RH0, QCZ/+RH1, ...
    ThinBySignature(table);
    const std::vector<std::string> f = formulas(table);
    EXPECT_EQ(f[0], "QHZ/5+RH");
    EXPECT_EQ(f[1], "QCZ/5+LH"); // first new signature after the three QHZ/ records
    EXPECT_EQ(f[2], "SQW/5+RH");
    EXPECT_EQ(f[3], "QCZ/2+RH0");
    EXPECT_EQ(f[8], "QCZ/2+RH5");
    EXPECT_EQ(f[9], "QCZ/2+RH4"); // from position 10 on unchanged, copies stay in place too
    EXPECT_EQ(table.size(), 15u);
}

TEST(Ranking, ConditionsWithTolerance) {
    const auto passes = [](double accuracy, const std::string& op, const std::string& threshold) {
        FormulaRecord r = rec("x", accuracy);
        return PassesConditions(r, {{ConditionField::Accuracy, op, threshold, true}});
    };
    EXPECT_TRUE(passes(69.99999995, "≥", "70"));
    EXPECT_FALSE(passes(69.9999, "≥", "70"));
    EXPECT_FALSE(passes(70.00000005, "＞", "70"));
    EXPECT_TRUE(passes(70.001, "＞", "70"));
    EXPECT_TRUE(passes(70.00000005, "≤", "70"));
    EXPECT_TRUE(passes(69, "＜", "70"));
    EXPECT_TRUE(passes(70, "＝", "70.00000001"));
    EXPECT_FALSE(passes(70, "", "70"));   // an empty operator box: never
    EXPECT_FALSE(passes(70, ">=", "70")); // only the box's own texts count here
    EXPECT_TRUE(passes(0, "≥", "abc"));   // a threshold that is no number reads as 0

    FormulaRecord r = rec("x", 10);
    r.correctCount = 12;
    r.wrongCount = 4;
    EXPECT_TRUE(PassesConditions(r, {{ConditionField::Accuracy, "≥", "70", false},
                                     {ConditionField::CorrectCount, "≥", "10", true}}));
    EXPECT_FALSE(PassesConditions(r, {{ConditionField::WrongCount, "≤", "3", true}}));
    EXPECT_TRUE(PassesConditions(r, {}));
}

TEST(Ranking, ParsingConditions) {
    const std::optional<FormulaCondition> c = ParseCondition("正确率>=66.5");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->field, ConditionField::Accuracy);
    EXPECT_EQ(c->op, "≥");
    EXPECT_EQ(c->threshold, "66.5");
    EXPECT_EQ(ParseCondition("当前连对＞2")->field, ConditionField::HitRun);
    EXPECT_EQ(ParseCondition("错误数量≤3")->op, "≤");
    EXPECT_FALSE(ParseCondition("正确率"));
    EXPECT_FALSE(ParseCondition("命中≥3"));
    // The threshold is a number, nothing else.
    for (const char* bad :
         {"正确率≥abc", "正确率≥", "正确数量>=1x", "当前连对＞nan", "错误数量≤1e999"})
        EXPECT_FALSE(ParseCondition(bad)) << bad;
    EXPECT_EQ(ParseCondition("正确率≥-5")->threshold, "-5");
}

TEST(Ranking, ListRows) {
    FormulaTable table;
    for (int i = 0; i < 150; ++i)
        table.push_back(rec("f" + std::to_string(i), i % 2 ? 66.67 : 70, i));
    table[0].seedAccuracy = 53.33;
    table[0].seedAccuracies = "60|53.33";
    ListSettings settings;
    std::vector<FormulaListRow> rows = FillFormulaList(table, settings);
    ASSERT_EQ(rows.size(), 150u);
    EXPECT_EQ(rows[0].accuracy, "70%");
    EXPECT_EQ(rows[1].accuracy, "66.67%");
    EXPECT_EQ(rows[0].seedAccuracy, "53.33%");
    EXPECT_EQ(rows[0].seedAccuracies, "60|53.33%");
    EXPECT_EQ(rows[1].seedAccuracy, "0%");
    settings.onlyFirst100 = true;
    EXPECT_EQ(FillFormulaList(table, settings).size(), 100u);
    settings.conditions.push_back({ConditionField::Accuracy, "≥", "70", true});
    rows = FillFormulaList(table, settings);
    ASSERT_EQ(rows.size(), 75u);
    EXPECT_EQ(rows[1].position, 3); // column 0 is the record's table position
    // The list itself holds positions; a row's texts are made when it is asked for.
    const FormulaList list = SelectListedFormulas(table, settings);
    ASSERT_EQ(list.size(), 75u);
    EXPECT_EQ(list.positions[1], 3u);
    EXPECT_EQ(ListRowAt(table, list, 1), rows[1]);
}

} // namespace
} // namespace zorvane

namespace zorvane {
namespace {

TEST(Ranking, PercentTextIsTheShortestDecimal) {
    for (double value :
         {0.0, 70.0, 66.67, 66.7, 3.13, 100.0, 0.01, 12.5, 33.33, 0.1 + 0.2, 1e-9, 123456.78})
        EXPECT_EQ(PercentText(value), formatShortest(value) + "%") << value;
    EXPECT_EQ(PercentText(66.67), "66.67%");
    EXPECT_EQ(PercentText(70), "70%");
    EXPECT_EQ(PercentText(-2.5), "-2.5%");
}

} // namespace
} // namespace zorvane
