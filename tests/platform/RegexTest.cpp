/*
 * Tests Regex. compile returns either a pattern or an error text, and findAll returns every match
 * as a list of groups, with group 0 the whole match. The cases cover lazy groups, the dotAll
 * option, unset groups, empty matches, a one-megabyte subject and a backtracking limit.
 */
#include "platform/Regex.h"

#include <gtest/gtest.h>

using zorvane::Regex;

TEST(Regex, NonGreedyGroupsFindEveryMatch) {
    const auto re = Regex::compile("<b>(.*?)</b>", {});
    ASSERT_TRUE(re);
    const auto matches = re.value().findAll("<b>1</b> x <b></b><b>22</b>").value();
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0][0], "<b>1</b>");
    EXPECT_EQ(matches[0][1], "1");
    // The middle pair has nothing between its tags, so its group is empty.
    EXPECT_EQ(matches[1][1], "");
    EXPECT_EQ(matches[2][1], "22");
}

TEST(Regex, DotAllCrossesLineBreaks) {
    const std::string text = "<tr class=\"a\">\n<td>1</td>\n</tr>";
    // Without dotAll the dot does not cross the newline, so nothing matches.
    EXPECT_TRUE(Regex::compile("<tr class=(.*?)</tr>", {}).value().findAll(text).value().empty());
    const auto matches =
        Regex::compile("<tr class=(.*?)</tr>", {.dotAll = true}).value().findAll(text).value();
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0][1], "\"a\">\n<td>1</td>\n");
}

TEST(Regex, AnUnsetGroupAndEmptyMatchesDoNotStall) {
    const auto optional = Regex::compile("a(x)?b", {}).value().findAll("ab axb").value();
    ASSERT_EQ(optional.size(), 2u);
    // A group that took no part in the match reads as an empty string.
    EXPECT_EQ(optional[0][1], "");
    EXPECT_EQ(optional[1][1], "x");
    // The pattern matches empty before each of the three letters and once at the end, giving four
    // matches without looping on the same spot.
    EXPECT_EQ(Regex::compile("x*", {}).value().findAll("abc").value().size(), 4u);
}

TEST(Regex, ABadPatternIsAnError) {
    const auto re = Regex::compile("<tr (.*?", {});
    ASSERT_FALSE(re);
    // The error text names the offset where compiling failed.
    EXPECT_NE(re.error().find("offset"), std::string::npos);
}

TEST(Regex, AMegabytePageDoesNotExhaustTheStack) {
    std::string page = "<tr class=x>";
    page.append(1 << 20, 'y');
    page += "</tr>";
    const auto matches =
        Regex::compile("<tr class=(.*?)</tr>", {.dotAll = true}).value().findAll(page).value();
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0][1].size(), (1u << 20) + 2); // "x>" and the filler
}

TEST(Regex, AMatchLimitIsAnErrorWithTheEnginesText) {
    const auto re = Regex::compile("<td>(a+)+b</td>", {.matchLimit = 1000});
    ASSERT_TRUE(re);
    // The 40 a's with no b make the nested repeat backtrack past the limit of 1000. That fails the
    // whole call, even though the first cell matched.
    const std::string page = "<td>ab</td><td>" + std::string(40, 'a') + "</td><td>ab</td>";
    const auto matches = re.value().findAll(page);
    ASSERT_FALSE(matches); // not the first match alone
    EXPECT_NE(matches.error().find("limit"), std::string::npos) << matches.error();
}
