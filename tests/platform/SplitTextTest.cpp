/*
 * Tests two splitters that return views into the text. SplitText keeps every part, including empty
 * ones. SplitList drops only the single empty part left by a trailing separator.
 */
#include "platform/SplitText.h"

#include <gtest/gtest.h>

using zorvane::SplitList;
using zorvane::SplitText;
using Parts = std::vector<std::string_view>;

TEST(SplitText, KeepsEveryPartEmptyOnesIncluded) {
    EXPECT_EQ(SplitText("1,2,3", ','), (Parts{"1", "2", "3"}));
    EXPECT_EQ(SplitText("a,,b,", ','), (Parts{"a", "", "b", ""}));
    // Empty text gives one empty part, not none.
    EXPECT_EQ(SplitText("", ','), (Parts{""}));
    EXPECT_EQ(SplitText("no separator", '|'), (Parts{"no separator"}));
}

TEST(SplitList, ATrailingSeparatorGivesNoEmptyPartButEmptyMiddlePartsStay) {
    const struct {
        const char* text;
        char separator;
        Parts parts;
    } cases[] = {
        {"QHZ/3-LH-", '-', {"QHZ/3", "LH"}},
        {"SLH4+", '+', {"SLH4"}},
        {"2,3|7,", '|', {"2,3", "7,"}},
        {"7,", ',', {"7"}},
        {"1,2||3", '|', {"1,2", "", "3"}},
        {"a,,", ',', {"a", ""}},
        {",", ',', {""}},
        {"", ',', {""}},
        {"1,2,3", ',', {"1", "2", "3"}},
    };
    // For "a,," the empty middle part stays and only the last is dropped; "," and "" each give one
    // empty part.
    for (const auto& c : cases)
        EXPECT_EQ(SplitList(c.text, c.separator), c.parts) << c.text;
}
