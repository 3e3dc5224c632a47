#include "schemes/ReportRuns.h"

#include "schemes/ReportText.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {
std::string plainText(const std::vector<ReportRun>& runs) {
    std::string text;
    for (const ReportRun& run : runs)
        text += run.text;
    return text;
}
} // namespace

TEST(ReportRuns, ReadsTheRenderedReportBackAsStyledText) {
    const std::string rtf = RenderReportDocument(
        "#7方案1：#1第[#2089\\par#7\\b\\strike错\\strike0\\b0 #4\\f1\\fs26尾", true);
    const std::vector<ReportRun> runs = ParseReportRuns(rtf);
    // The font and colour tables are not text; GBK escapes come back as UTF-8.
    EXPECT_EQ(plainText(runs), "方案1：第[089\n错尾");
    ASSERT_GE(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "方案1：");
    EXPECT_EQ(runs[0].style.colour, 7);
    EXPECT_EQ(runs[1].style.colour, 1);
    EXPECT_EQ(runs[2].style.colour, 2);
    const ReportRun& struck = runs[runs.size() - 2];
    EXPECT_EQ(struck.text, "错");
    EXPECT_TRUE(struck.style.bold);
    EXPECT_TRUE(struck.style.strike);
    const ReportRun& last = runs.back();
    EXPECT_EQ(last.text, "尾");
    EXPECT_EQ(last.style, (ReportStyle{4, false, false, 1, 26}));
}

TEST(ReportRuns, EscapedCharactersGroupsAndOddInput) {
    // A formula made safe by ReportLiteral shows as typed.
    EXPECT_EQ(plainText(ParseReportRuns(RenderReport("#1" + ReportLiteral("a#b\\c{d}"), true))),
              "a#b\\c{d}");
    // A group's style ends with the group.
    const auto grouped = ParseReportRuns("{\\rtf1 {\\b x}y}");
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_TRUE(grouped[0].style.bold);
    EXPECT_FALSE(grouped[1].style.bold);
    // Unknown words are skipped; a cut escape is dropped, what follows it and unbalanced braces
    // do not stop the text.
    EXPECT_EQ(plainText(ParseReportRuns("{\\rtf1\\unknown42 a\\'4")), "a4");
    EXPECT_EQ(plainText(ParseReportRuns("}}a{\\cf99999999999 b\\")), "ab");
    EXPECT_TRUE(ParseReportRuns("").empty());
}
