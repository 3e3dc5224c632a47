/*
 * Tests the parser of the draw results page and the check of its layout. Small helpers build pages
 * from cell and row text. ParseResultsPage gives rows of cells in column order, each with its
 * numbers joined by commas, its period in long form and, when valid, in display form; it gives
 * nothing when no row is found. One test holds the parser to what the exported row and cell
 * patterns find, and another feeds ResultsPageLayoutFault tables with a cell missing, moved or
 * from another day.
 */
#include "draws/ResultsPageSource.h"
#include "platform/Regex.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// Numbers go between single quotes and the period in short form, which the parser lengthens with a
// leading 20: 201211001 becomes 20201211001.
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
    // The expected size of two shows that the header row, which has no class, is not part of the
    // result.
    ASSERT_EQ(table->size(), 2u);
    ASSERT_EQ((*table)[0].size(), 2u);
    EXPECT_EQ((*table)[0][0].longPeriod, "20201211001");
    EXPECT_EQ((*table)[0][0].displayPeriod, "1211-001");
    EXPECT_EQ((*table)[0][0].numbers, "1,2,3,4,5");
    // An empty numbers attribute stays an empty string and does not drop the cell.
    EXPECT_EQ((*table)[0][1].numbers, "");
    ASSERT_EQ((*table)[1].size(), 1u) << "a line break inside a row still matches";
    EXPECT_EQ((*table)[1][0].numbers, "0,0,0,0,9");
}

TEST(ResultsPageParse, AMalformedPeriodGivesNoDisplayPeriod) {
    // Each period is malformed differently: a letter, one digit short, and day 32; all three keep
    // a long period but get an empty display period.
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
    // The path is appended to the base address: no date gives the directory of today's page, and a
    // date gives a file named yyyymmdd.html.
    const ResultsPageSite site{"http://127.0.0.1:8080/", {}};
    EXPECT_EQ(ResultsPageAddress(site, std::nullopt), "http://127.0.0.1:8080/award/zrvq/");
    EXPECT_EQ(ResultsPageAddress(site, DateTime{2020, 12, 10, 9, 0, 0}),
              "http://127.0.0.1:8080/award/zrvq/20201210.html");
}

namespace {

// A day's table in the site's layout: serial s in column (s-1)/40+1, row (s-1)%40+1.
std::string dayTable(const std::string& day = "201211") {
    std::string page = "<table>";
    for (int l = 1; l <= 40; ++l) {
        page += "<tr class=\"d\">";
        for (int k = 1; k <= 3; ++k) {
            char serial[8];
            // %03d pads the serial to three digits: column k = 2 and row l = 5 give 045.
            std::snprintf(serial, sizeof serial, "%03d", (k - 1) * 40 + l);
            page += cell("1 2 3 4 5", day + serial);
        }
        page += "</tr>\n";
    }
    return page + "</table>";
}

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

} // namespace

TEST(ResultsPageParse, FindsWhatTheRowAndCellPatternsFind) {
    // The expected table is rebuilt from the two patterns in dot-all mode, so a line break inside
    // a row still matches; the parser must give the same rows and cells for every page.
    const Regex rowPattern = Regex::compile(kResultsRowPattern, {.dotAll = true}).value();
    const Regex cellPattern = Regex::compile(kResultsCellPattern, {.dotAll = true}).value();
    const std::string open = "<td class=\"start\" data-win-number='";
    // Unclosed rows, nested row openings, a cell running into the next row, a cell opened twice,
    // and junk on both sides of a table probe where the parser and the patterns could part.
    const std::string pages[] = {
        dayTable(),
        "<tr class=a>" + cell("1 2 3 4 5", "201211001") + "</tr><tr class=b>unclosed",
        "<tr class=x><tr class=y>" + cell("1", "201211001") + "</tr></tr>",
        "<tr class=a>" + open + "1' data-period=\"2\"" + open + "3' data-period=\"4\">" + "</tr>",
        "<tr class=a>" + open + "1 2' data-period=\"5" + "</tr><tr class=b>\">" + "</tr>",
        "<tr class=a>" + open + open + "9' data-period=\"201211003\">" + "</tr>",
        "<tr class=a>" + open + "no middle</tr>" + "<tr class=b>" + cell("7", "201211002") +
            "</tr>",
        repeated("<tr class=x>", 50) + dayTable() + repeated("<tr class=x>" + open, 50),
        "<tr class=</tr>",
        "",
    };
    for (const std::string& page : pages) {
        std::vector<std::vector<std::pair<std::string, std::string>>> expected;
        const auto rows = rowPattern.findAll(page);
        for (const RegexMatch& row : rows.value()) {
            expected.emplace_back();
            const auto cells = cellPattern.findAll(row[1]);
            for (const RegexMatch& c : cells.value()) {
                std::string numbers = c[1];
                std::replace(numbers.begin(), numbers.end(), ' ', ',');
                // The pattern's second group is the short period, so the century prefix is added
                // to compare with the long form.
                expected.back().emplace_back(numbers, "20" + c[2]);
            }
        }
        const auto table = ParseResultsPage(page);
        std::vector<std::vector<std::pair<std::string, std::string>>> actual;
        if (table)
            for (const auto& row : *table) {
                actual.emplace_back();
                for (const ResultsPageCell& c : row)
                    actual.back().emplace_back(c.numbers, c.longPeriod);
            }
        EXPECT_EQ(actual, expected) << page.substr(0, 200);
    }
}

TEST(ResultsPageParse, JunkFragmentsDoNotHideTheTable) {
    // Fragments that never close, before the table and after it: the table is still found.
    const std::string page = repeated("<tr class=x>", 20'000) + dayTable() +
                             repeated("<tr class=x><td class=\"start\" data-win-number='", 20'000);
    const auto table = ParseResultsPage(page);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 40u);
    EXPECT_EQ((*table)[39][2].displayPeriod, "1211-120");
    EXPECT_FALSE(ResultsPageLayoutFault(*table));
}

TEST(ResultsPageLayout, CellsOffTheirPlaceAreFound) {
    struct Case {
        const char* what;
        std::string page;
        const char* fault; // "" for a page that follows the layout
    };
    // Removing serial 005 shifts the rest of column 1 up from row 5, so that place now holds
    // serial 045.
    std::string missingCell = dayTable();
    missingCell.erase(missingCell.find(cell("1 2 3 4 5", "201211005")),
                      cell("1 2 3 4 5", "201211005").size());
    std::string extraRow = dayTable();
    // A row inserted before the first row pushes every row down by one, so row 2 holds serial 001.
    extraRow.insert(extraRow.find("<tr"),
                    "<tr class=\"h\">" + cell("1 2 3 4 5", "201211001") + "</tr>");
    std::string otherDay = dayTable();
    // Serial 077 sits at column (77-1)/40+1 = 2 and row (77-1)%40+1 = 37.
    otherDay.replace(otherDay.find("201211077"), 9, "201210077");
    std::string notHeld = dayTable();
    // This blanks the numbers of serial 119, as for a draw not yet held; the layout check must not
    // count it as a fault.
    notHeld.replace(notHeld.find("'1 2 3 4 5' data-period=\"201211119"), 11, "''");
    const Case cases[] = {
        {"the layout", dayTable(), ""},
        {"a draw not yet held", notHeld, ""},
        {"one cell missing", missingCell,
         "column 1 row 5 holds 20201211045, the place of serial 005 of 20201211"},
        {"a row above the table", extraRow,
         "column 1 row 2 holds 20201211001, the place of serial 002 of 20201211"},
        {"a draw of another day", otherDay,
         "column 2 row 37 holds 20201210077, the place of serial 077 of 20201211"},
    };
    for (const Case& c : cases) {
        const auto table = ParseResultsPage(c.page);
        ASSERT_TRUE(table) << c.what;
        const std::optional<std::string> fault = ResultsPageLayoutFault(*table);
        if (std::string(c.fault).empty()) {
            EXPECT_FALSE(fault) << c.what << ": " << *fault;
        } else {
            ASSERT_TRUE(fault) << c.what;
            EXPECT_NE(fault->find(c.fault), std::string::npos) << c.what << ": " << *fault;
        }
    }
}
