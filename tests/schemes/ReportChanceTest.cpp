/*
 * Tests the chance texts: one line per scheme showing random baseline, hold-out accuracy and
 * chance probability, and an overview line naming the schemes whose hold-out accuracy beats the
 * baseline. The second test checks where ShowSchemeReport places them. On a scheme tab the line
 * goes right after the statistics' "最大连对" figure. On the overview tab the summary goes just before
 * the footer.
 */
#include "schemes/ReportChance.h"

#include "schemes/SchemeReport.h"

#include <gtest/gtest.h>

using namespace zorvane;

TEST(ReportChance, LineAndOverviewTexts) {
    // A baseline fraction of 0.33 prints as 33% and a probability of 0.87354 as 87.35%; a missing
    // accuracy prints "-" and a probability below 0.01% prints "<0.01%".
    EXPECT_EQ(ChanceLineText({0.33, 45.45, 0.87354}),
              "\\par#1对照：随机基准:33%  样本外正确率:45.45%  偶然概率:87.35%");
    EXPECT_EQ(ChanceLineText({0.125, std::nullopt, 0.00001}),
              "\\par#1对照：随机基准:12.5%  样本外正确率:-  偶然概率:<0.01%");

    // Only a hold-out accuracy above the baseline counts; an equal one does not.
    const std::vector<SchemeChance> schemes{
        {0.33, 40.0, 1}, {0.33, 33.0, 1}, {0.33, std::nullopt, 1}, {0.33, 20.0, 1}};
    EXPECT_TRUE(BeatsBaselineOutOfSample(schemes[0]));
    // Accuracy is in percent and the baseline a fraction, so 33.0 against 0.33 is equal and does
    // not count.
    EXPECT_FALSE(BeatsBaselineOutOfSample(schemes[1]));
    EXPECT_EQ(OverviewChanceText(schemes), "#1样本外超出随机基准：#7方案1#1\\par");
    // Schemes are numbered by list position from 1: here the first entry only equals the baseline,
    // so schemes 2 and 3 are named, joined with "、".
    EXPECT_EQ(OverviewChanceText({schemes[1], schemes[0], schemes[0]}),
              "#1样本外超出随机基准：#7方案2、方案3#1\\par");
    // At least one checked accuracy but none above the baseline gives "无"; no checked accuracy at
    // all gives an empty string.
    EXPECT_EQ(OverviewChanceText({schemes[3]}), "#1样本外超出随机基准：#7无#1\\par");
    EXPECT_EQ(OverviewChanceText({schemes[2]}), ""); // nothing checked: nothing to say
    EXPECT_EQ(OverviewChanceText({}), "");
}

TEST(ReportChance, ReportShowsTheLineAfterTheStatisticsAndTheOverviewBeforeItsFooter) {
    HistoryTables tables;
    tables.drawHistory.resize(52);
    tables.drawHistory[51].period = "1211052";
    SchemeTable schemes(2);
    schemes[0].formulaText = "RH";
    schemes[0].correctCount = 2;
    schemes[0].wrongCount = 1;
    ReportRequest request;
    request.formulaCount = 2;
    request.chasePeriods = 2;
    request.selectedTab = 1;

    // Without figures the report is what it always was.
    const std::string plain = ShowSchemeReport(schemes, tables, request)->reportText;
    request.chances = {{0.5, 70.0, 0.25}, {0.5, 40.0, 1}};
    const std::string withChance = ShowSchemeReport(schemes, tables, request)->reportText;
    const std::string line = ChanceLineText(request.chances[0]);
    const std::size_t at = plain.find("最大连对:0") + std::string("最大连对:0").size();
    // The expected text is the plain report with the chance line spliced in right after the
    // "最大连对:0" figure, so adding chances changes nothing else.
    EXPECT_EQ(withChance, plain.substr(0, at) + line + plain.substr(at));

    // Tab 0 is the overview, which ends with the beat-the-baseline summary followed by
    // OverviewFooter.
    request.selectedTab = 0;
    const std::string overview = ShowSchemeReport(schemes, tables, request)->reportText;
    EXPECT_TRUE(
        overview.ends_with("#1样本外超出随机基准：#7方案1#1\\par" + std::string(OverviewFooter())));
}
