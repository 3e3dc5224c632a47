#include "draws/ResultsPageSource.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

std::string cell(const std::string& numbers, const std::string& period) {
    return "<td class=\"start\" data-win-number='" + numbers + "' data-period=\"" + period +
           "\">x</td>";
}

} // namespace

TEST(ResultsPageParse, RowsAndCellsInColumnOrder) {
    const std::string page = "<table><tr><th>head</th></tr>\n<tr class=\"d\">" +
                             cell("1 2 3 4 5", "201211001") + cell("", "201211041") +
                             "</tr>\n<tr class=\"d\">\n" + cell("0 0 0 0 9", "201211002") +
                             "\n</tr></table>";
    const auto table = ParseResultsPage(page);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 2u);
    ASSERT_EQ((*table)[0].size(), 2u);
    EXPECT_EQ((*table)[0][0].longPeriod, "20201211001");
    EXPECT_EQ((*table)[0][0].displayPeriod, "1211-001");
    EXPECT_EQ((*table)[0][0].numbers, "1,2,3,4,5");
    EXPECT_EQ((*table)[0][1].numbers, "");
    ASSERT_EQ((*table)[1].size(), 1u) << "a line break inside a row still matches";
    EXPECT_EQ((*table)[1][0].numbers, "0,0,0,0,9");
}

TEST(ResultsPageParse, AMalformedPeriodGivesNoDisplayPeriod) {
    const auto table =
        ParseResultsPage("<tr class=a>" + cell("1 2 3 4 5", "2012x1001") +
                         cell("1 2 3 4 5", "20121101") + cell("1 2 3 4 5", "201232001") + "</tr>");
    ASSERT_TRUE(table);
    for (const ResultsPageCell& c : (*table)[0])
        EXPECT_EQ(c.displayPeriod, "") << c.longPeriod;
}

TEST(ResultsPageParse, APageWithoutTableRowsIsNothing) {
    EXPECT_FALSE(ParseResultsPage("<html><body>维护中</body></html>"));
    EXPECT_FALSE(ParseResultsPage(""));
}

TEST(ResultsPageAddress, TodayAndEarlierDays) {
    const ResultsPageSite site{"http://127.0.0.1:8080/", {}};
    EXPECT_EQ(ResultsPageAddress(site, std::nullopt), "http://127.0.0.1:8080/award/zrvq/");
    EXPECT_EQ(ResultsPageAddress(site, DateTime{2020, 12, 10, 9, 0, 0}),
              "http://127.0.0.1:8080/award/zrvq/20201210.html");
}
