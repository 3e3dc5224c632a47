/*
 * Tests the RTF produced from report text. "#n" codes become \cfn colour commands, all forced to
 * \cf1 when multiColour is false, and non-ASCII text leaves as GBK escapes. A fixed header
 * declares the fonts and a nine-entry colour table. It also covers escaping of user formula text,
 * accuracy rounding and chase-window labels, and the statistics, scheme report and overview texts.
 * Finally it checks ShowSchemeReport's choice between the overview and a scheme tab.
 */
#include "formula/Verify.h"
#include "schemes/ReportText.h"

#include "schemes/SchemeReport.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {
// RenderReport's body, without the header, as plain UTF-8 again for readable expectations.
std::string body(std::string_view text, bool multiColour) {
    const std::string rtf = RenderReport(text, multiColour);
    // Fails the test unless the rendered text starts with the header; the header is then cut off
    // so expectations show only the body.
    EXPECT_EQ(rtf.rfind(ReportRtfHeader(), 0), 0u);
    return rtf.substr(ReportRtfHeader().size());
}
} // namespace

TEST(ReportText, RenderTurnsColourCodesIntoColourCommands) {
    EXPECT_EQ(body("#7ab#1cd#2", true), "\\cf7 ab\\cf1 cd\\cf2 ");
    EXPECT_EQ(body("#7ab#1cd#2", false), "\\cf1 ab\\cf1 cd\\cf1 ");
    // Text before the first "#" is dropped, so input without any code renders to an empty body.
    EXPECT_EQ(body("abc#1def", true), "\\cf1 def"); // the piece before the first "#" is dropped
    EXPECT_EQ(body("no codes", true), "");
    // Chinese text leaves as GBK escapes: 方 is B7 BD.
    EXPECT_EQ(body("#7方案1：#1第[#2", false),
              "\\cf1 \\'b7\\'bd\\'b0\\'b81\\'a3\\'ba\\cf1 \\'b5\\'da[\\cf1 ");
}

// The colour table opens with an empty entry before nine colours, so the \cf indices used by
// "#1".."#9" are 1 to 9.
TEST(ReportText, HeaderDeclaresFontsAndTheNineColours) {
    const std::string& h = ReportRtfHeader();
    EXPECT_EQ(h.rfind("{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl", 0),
              0u);
    EXPECT_NE(h.find("{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"), std::string::npos); // 宋体
    EXPECT_NE(h.find("{\\f1\\fnil\\fcharset134 \\'bf\\'ac\\'cc\\'e5;}"), std::string::npos); // 楷体
    EXPECT_NE(
        h.find(
            "{\\colortbl ;\\red0\\green0\\blue0;\\red128\\green0\\blue0;\\red144\\green0\\blue255;"
            "\\red0\\green0\\blue255;\\red0\\green181\\blue46;\\red0\\green96\\blue192;"
            "\\red255\\green0\\blue0;\\red128\\green160\\blue128;\\red255\\green255\\blue255;}"),
        std::string::npos);
    // The header ends in \cf1, \f0 and \fs18, so a body starts in colour 1, font 0, size 18 until
    // a code changes it.
    EXPECT_TRUE(h.ends_with("\\viewkind4\\uc1\\pard\\sl240\\slmult1\\cf1\\lang2052\\f0\\fs18 "));
}

TEST(ReportText, UserTextCannotStartCodesOrCommands) {
    Scheme s;
    s.formulaText = "QHZ/3#7{\\par}";
    const std::string stats = StatisticsBlock(s, {});
    // In the formula, "#" becomes \'23 and backslash and braces are escaped with a backslash, so
    // "#7" cannot start a colour and "{\par}" cannot act as RTF.
    EXPECT_NE(stats.find("使用QHZ/3\\'237\\{\\\\par\\}公式"), std::string::npos) << stats;
    // Rendering keeps the text as one piece: no colour command appears for the "#7".
    const std::string rendered = body(stats, true);
    EXPECT_EQ(rendered.find("\\cf7 {"), std::string::npos);
}

TEST(ReportText, AccuracyAndWindows) {
    // AccuracyPercent(correct, wrong) is correct/(correct+wrong) in percent with two decimals: 2/3
    // gives 66.67, 1/8 gives 12.5, and an empty total gives 0 instead of dividing by zero.
    EXPECT_EQ(AccuracyPercent(2, 1), 66.67);
    EXPECT_EQ(AccuracyPercent(0, 0), 0);
    EXPECT_EQ(AccuracyPercent(1, 7), 12.5);
    EXPECT_EQ(ReportNumber(AccuracyPercent(7, 3)), "70");
    // The label takes the period's last three digits and counts back chase-1 draws, zero-padded:
    // 1211101 over 3 gives 099-101.
    EXPECT_EQ(ChaseWindowLabel(1211121, 3), "119-121");
    EXPECT_EQ(ChaseWindowLabel(1211101, 3), "099-101");
    EXPECT_EQ(ChaseWindowLabel(1211052, 2), "051-052");
}

TEST(ReportText, SchemeReportVariants) {
    Scheme s;
    s.formulaText = "SQW/3+QCZ/4+RH";
    s.finishedLines = "L\\par";
    s.openHeader = OpenHeaderText("053-054", "定胆个位", "0,2,4,6,8");
    EXPECT_EQ(s.openHeader, "#1第[#2053-054#1]预测_#3定胆个位#1【#40,2,4,6,8#1】");
    s.correctCount = 2;
    s.wrongCount = 1;
    s.hitRun = 1;
    s.maxHitRun = 2;

    const std::string stats = StatisticsBlock(s, {});
    EXPECT_EQ(stats,
              "\\par#1统计：正确率:66.67%  正确数量:2  错误数量:1  当前连对:1  最大连对:2"
              "\\par#7\\b预测结果仅供参考  #4\\b0提示:以上结果使用SQW/3+QCZ/4+RH公式进行计算。"
              "\\par#7\\f1\\b\\fs26购彩有风险，投注需谨慎。\\b0\\par#4\\f0\\fs20提醒:"
              "因国家彩票中心停止网络销售，本工作室不提供网络注册地址及第三方注册方式。\\par");
    // Before a result exists the report is finished lines, open header, the waiting notice, then
    // the statistics block.
    EXPECT_EQ(SchemeReportText(s, {}), "L\\par" + s.openHeader + "#7等待开奖……\\par" + stats);

    // Profit options by position: show profit, a multiplier text printed as "投注1倍", and a notice
    // appended after the report.
    ReportOptions profit{true, "1", "公告"};
    s.totalProfit = -9.5;
    const std::string withProfit = SchemeReportText(s, profit);
    EXPECT_NE(withProfit.find(s.openHeader + "#5投注1倍 #7等待开奖……\\par"), std::string::npos);
    // The total profit is printed after the caution line; a negative total keeps its sign.
    EXPECT_NE(withProfit.find("谨慎。 \\b0\\f0\\fs20总盈利:-9.5元\\par#4"), std::string::npos);
    EXPECT_TRUE(withProfit.ends_with("方式。\\par公告"));

    s.openResult = "#2①#1开#8 \\strike#23\\strike0";
    // An open result replaces the waiting notice; it is found at 5 because the finished lines
    // "L\par" take five characters.
    EXPECT_EQ(SchemeReportText(s, profit).find(s.openHeader + s.openResult + "\\par\\par#1统计"),
              5u);
}

TEST(ReportText, OverviewLine) {
    Scheme s;
    s.openPrediction = "0,2,4,6,8";
    s.missedAttempts = 1;
    // From anchor period 1211052 and chase 2 the next window is 053-054; one missed attempt makes
    // this the second buy.
    EXPECT_EQ(OverviewLine(1, s, "定胆个位", 1211052, 2),
              "#7方案1：#1第[#2053-054]#1期预测_#3定胆个位#1【#40,2,4,6,8#1】 第#72#1次买\\par");
    EXPECT_EQ(OverviewFooter(), "\\par\\par#7\\f1\\b\\fs26购彩有风险，投注需谨慎。\\par#"
                                "4\\fs66\\f2\\b预测结果仅供参考\\b0\\f0\\fs18\\par");
}

// Tab 0 builds the overview with one line per scheme; tab 1 shows scheme 1 with its profit rows
// split on "|" and ",".
TEST(SchemeReport, TabsOverviewAndProfitTable) {
    HistoryTables tables;
    tables.drawHistory.resize(52);
    tables.drawHistory[51].period = "1211052";
    SchemeTable schemes(2);
    schemes[0].anchorRow = 52;
    schemes[0].openPrediction = "0,2,4,6,8";
    schemes[0].profitRows = "1211012,2,20元,30元,39元,9元,30%,方案1的收益明细表。|short,row|";
    ReportRequest request;
    request.playTypeName = "定胆个位";
    request.chasePeriods = 2;
    request.formulaCount = 2;

    const auto overview = ShowSchemeReport(schemes, tables, request);
    ASSERT_TRUE(overview);
    EXPECT_EQ(overview->reportText.rfind("#7方案1：#1第[#2053-054]", 0), 0u);
    EXPECT_NE(overview->reportText.find("#7方案2："), std::string::npos);
    EXPECT_FALSE(overview->schemeTab);

    request.selectedTab = 1;
    const auto tab = ShowSchemeReport(schemes, tables, request);
    ASSERT_TRUE(tab);
    // "short,row" has only two fields and is skipped rather than indexed.
    ASSERT_EQ(tab->profitTable.size(), 1u); // the short row is skipped
    EXPECT_EQ(tab->profitTable[0][6], "30%");
    EXPECT_EQ(tab->openPrediction, "0,2,4,6,8");

    request.selectedTab = 3;
    // A tab past the scheme count, a tab needing more formulas than formulaCount, or empty history
    // tables all give no report.
    EXPECT_FALSE(ShowSchemeReport(schemes, tables, request)); // no such scheme
    request.selectedTab = 2;
    request.formulaCount = 1;
    EXPECT_FALSE(ShowSchemeReport(schemes, tables, request)); // not enough formulas
    EXPECT_FALSE(ShowSchemeReport(schemes, HistoryTables{}, request));
}
